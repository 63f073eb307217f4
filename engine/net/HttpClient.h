#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// HTTP GET pumped once per frame: no thread of its own and no call that waits on the network.
// Every request is capped in size and in time, follows at most a few redirects, speaks only http
// and https (redirects included) and verifies TLS certificates. Each platform folder implements
// it: libcurl's multi interface on the desktop, the page's fetch in the browser.
class HttpClient {
 public:
  struct Settings {
    float timeoutSeconds = 10.0f;  // whole request, connection included
    int maxRedirects = 3;
  };

  HttpClient() : HttpClient(Settings{}) {}
  explicit HttpClient(Settings settings);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url`; a body larger than maxBytes fails the request. An address that is not
  // http(s) gives a request that has already failed.
  HttpRequestPtr Get(const std::string& url, size_t maxBytes);
  // Moves the transfers on and finishes those that are over. Called once per frame.
  void Pump();
  size_t running() const { return transfers_.size(); }
  const Settings& settings() const { return settings_; }

 private:
  struct Transfer;
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  void Complete(Transfer& t, int curlCode);
  void Remove(size_t index);

  Settings settings_;
  void* multi_ = nullptr;  // CURLM*, made at the first request
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
