// The browser's HTTP client: the page's fetch (web/net.js), with the desktop client's caps: a
// byte cap from the caller, 10 s in all, http and https only. The browser follows redirects
// itself (it cannot be held to three) and refuses any that leave http and https; TLS is its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/UrlOpener.h"

extern "C" {
int inkfall_fetch_start(const char* url, double maxBytes, double timeoutMs);
int inkfall_fetch_state(int id);
int inkfall_fetch_status(int id);
int inkfall_fetch_size(int id);
void inkfall_fetch_take(int id, char* body, char* error, int errorSize);
void inkfall_fetch_drop(int id);
}

namespace engine {

struct HttpClient::Transfer {
  int id = 0;
  std::weak_ptr<HttpRequest> request;
};

HttpClient::HttpClient(Settings settings) : settings_(settings) {}

HttpClient::~HttpClient() {
  while (!transfers_.empty()) Remove(transfers_.size() - 1);
}

HttpRequestPtr HttpClient::Get(const std::string& url, size_t maxBytes) {
  auto request = std::make_shared<HttpRequest>(url);
  if (!UrlOpener::IsWebAddress(url)) {
    request->Fail(0, "only http and https addresses are fetched");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->id = inkfall_fetch_start(url.c_str(), static_cast<double>(maxBytes),
                              static_cast<double>(settings_.timeoutSeconds) * 1000.0);
  t->request = request;
  transfers_.push_back(std::move(t));
  return request;
}

void HttpClient::Remove(size_t index) {
  inkfall_fetch_drop(transfers_[index]->id);
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void HttpClient::Complete(Transfer& t, int state) {
  auto request = t.request.lock();
  if (!request) return;
  std::string body(static_cast<size_t>(inkfall_fetch_size(t.id)), '\0');
  char error[256] = {};
  inkfall_fetch_take(t.id, body.data(), error, sizeof error);
  const long status = inkfall_fetch_status(t.id);
  if (state == 1)
    request->Finish(status, std::move(body));
  else
    request->Fail(status, error[0] ? error : "the request failed");
}

void HttpClient::Pump() {
  for (size_t i = transfers_.size(); i-- > 0;) {
    Transfer& t = *transfers_[i];
    // Nobody waits for this one any more (its routine ended with its object): stop it.
    if (t.request.expired()) {
      Remove(i);
      continue;
    }
    const int state = inkfall_fetch_state(t.id);
    if (state == 0) continue;
    Complete(t, state);
    Remove(i);
  }
}

}  // namespace engine
