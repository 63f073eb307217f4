#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/time/Routine.h"

namespace engine {

// One HTTP GET as the code that asked for it sees it. The client fills it in while the
// transfer runs; a routine waits for it with `co_await request->UntilDone()`. Dropping the last
// reference to a running request cancels its transfer.
class HttpRequest {
 public:
  enum class State { Running, Done, Failed };

  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  State state() const { return state_; }
  bool done() const { return state_ != State::Running; }
  // Finished with a 2xx answer, within the caps.
  bool ok() const { return state_ == State::Done; }
  long status() const { return status_; }  // HTTP status of the last answer, 0 if none
  const std::string& body() const { return body_; }
  const std::string& error() const { return error_; }  // why it failed; empty when ok

  // For `co_await` in a routine: resumes in the first frame after the request has finished.
  WaitUntil UntilDone() const;

  // Set by the client.
  void Finish(long status, std::string body);
  void Fail(long status, std::string error);

 private:
  std::string url_;
  State state_ = State::Running;
  long status_ = 0;
  std::string body_;
  std::string error_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace engine
