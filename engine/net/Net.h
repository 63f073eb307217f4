#pragma once
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"

namespace engine {

// The network service: HTTP transfers pumped once per frame, the reachability answer and the
// URL opener. An engine starts offline (never reachable, links recorded instead of opened);
// the app puts the machine's own answer and opener in.
class Net {
 public:
  Net();
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  HttpClient& http() { return *http_; }
  Reachability& reachability() { return *reachability_; }
  UrlOpener& urlOpener() { return *opener_; }
  void SetHttpClient(std::unique_ptr<HttpClient> http) { http_ = std::move(http); }
  void SetReachability(std::unique_ptr<Reachability> r) { reachability_ = std::move(r); }
  void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }

  // Advances transfers; called once per frame.
  void Pump() { http_->Pump(); }

 private:
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
