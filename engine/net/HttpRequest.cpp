#include "engine/net/HttpRequest.h"

namespace engine {

WaitUntil HttpRequest::UntilDone() const {
  // The awaiting routine holds its own reference; the predicate only looks.
  return WaitUntil{[this] { return done(); }};
}

void HttpRequest::Finish(long status, std::string body) {
  status_ = status;
  body_ = std::move(body);
  error_.clear();
  state_ = State::Done;
}

void HttpRequest::Fail(long status, std::string error) {
  status_ = status;
  body_.clear();
  error_ = std::move(error);
  state_ = State::Failed;
}

}  // namespace engine
