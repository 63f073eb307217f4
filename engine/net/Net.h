#pragma once

namespace engine {

// The network service: pumped once per frame. HTTP transfers and reachability join it with the
// promotion feed; the URL opener is UrlOpener.
class Net {
 public:
  virtual ~Net() = default;
  // Advances transfers; called once per frame.
  virtual void Pump() {}
};

}  // namespace engine
