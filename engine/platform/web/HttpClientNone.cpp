// The browser build has no HTTP client yet (libcurl is not built for the web): every request
// fails at once, so the promotion feed finds nothing there and the game goes on offline.
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/UrlOpener.h"

namespace engine {

struct HttpClient::Transfer {};

HttpClient::HttpClient(Settings settings) : settings_(settings) {}

HttpClient::~HttpClient() = default;

HttpRequestPtr HttpClient::Get(const std::string& url, size_t /*maxBytes*/) {
  auto request = std::make_shared<HttpRequest>(url);
  if (!UrlOpener::IsWebAddress(url))
    request->Fail(0, "only http and https addresses are fetched");
  else
    request->Fail(0, "no HTTP client in the browser build");
  return request;
}

void HttpClient::Pump() {}

}  // namespace engine
