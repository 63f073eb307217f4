// The desktop's HTTP client: libcurl's multi interface, pumped by the frame loop.
#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "engine/net/HttpClient.h"
#include "engine/net/UrlOpener.h"

namespace engine {

// One request in flight. libcurl holds raw pointers to it and to its error buffer, so it must keep
// its address until its easy handle is cleaned up.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  // Weak, so a caller that drops its request cancels the transfer at the next Pump.
  std::weak_ptr<HttpRequest> request;
  std::string body;
  size_t maxBytes = 0;
  bool tooBig = false;
  char error[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient(Settings settings) : settings_(settings) {}

// Easy handles leave the multi handle before it is cleaned up, the order libcurl requires.
HttpClient::~HttpClient() {
  while (!transfers_.empty()) Remove(transfers_.size() - 1);
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The cap is inclusive: with maxBytes 10 and 8 bytes held, a chunk of 2 is kept and a chunk of 3
// ends the transfer.
size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.body.size() + n > t.maxBytes) {
    t.tooBig = true;
    return 0;  // ends the transfer with a write error
  }
  t.body.append(data, n);
  return n;
}

// Returns at once, never null: a request that cannot start comes back already failed, any other
// moves only while Pump is called.
HttpRequestPtr HttpClient::Get(const std::string& url, size_t maxBytes) {
  auto request = std::make_shared<HttpRequest>(url);
  if (!UrlOpener::IsWebAddress(url)) {
    request->Fail(0, "only http and https addresses are fetched");
    return request;
  }
  if (!multi_) multi_ = curl_multi_init();
  CURL* easy = curl_easy_init();
  if (!multi_ || !easy) {
    if (easy) curl_easy_cleanup(easy);
    request->Fail(0, "the HTTP library could not start");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->request = request;
  t->maxBytes = maxBytes;
  // At least 1 ms, because libcurl reads 0 as no timeout: 0.0004 s would round to 0.
  const long timeoutMs = std::max(1L, std::lround(settings_.timeoutSeconds * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Stops a reply whose declared length is over the cap; OnBody counts the bytes when no length
  // was declared.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The loopback is never sent through a proxy: a local feed stays on this machine.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Inkfall/1.0");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Fail(0, "the HTTP library refused the request");
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

// Cleans up the easy handle before the erase frees the buffers it points to. Later transfers move
// down one index.
void HttpClient::Remove(size_t index) {
  Transfer& t = *transfers_[index];
  if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Settles the request from the transfer's outcome; the caller removes the transfer afterwards, as
// its body may have been moved out.
void HttpClient::Complete(Transfer& t, int curlCode) {
  auto request = t.request.lock();
  if (!request) return;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  const auto code = static_cast<CURLcode>(curlCode);
  // Tested first, since OnBody's refusal reaches here as a plain write error and would hide the
  // real reason.
  if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
    request->Fail(status, "larger than " + std::to_string(t.maxBytes) + " bytes");
  } else if (code != CURLE_OK) {
    request->Fail(status, t.error[0] ? std::string(t.error) : curl_easy_strerror(code));
  } else if (status < 200 || status >= 300) {
    request->Fail(status, "HTTP status " + std::to_string(status));
  } else {
    request->Finish(status, std::move(t.body));
  }
}

// Runs on the caller's thread without waiting for the network, and requests are settled inside
// this call. The sweep goes backwards so that Remove shifts only entries already checked.
void HttpClient::Pump() {
  if (!multi_ || transfers_.empty()) return;
  // Nobody waits for these any more (their routine ended with its object): stop them.
  for (size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i]->request.expired()) Remove(i);
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == transfers_.end()) continue;
    // The result is read before Remove, because taking the handle out of the multi handle
    // invalidates msg.
    Complete(**it, msg->data.result);
    Remove(static_cast<size_t>(it - transfers_.begin()));
  }
}

}  // namespace engine
