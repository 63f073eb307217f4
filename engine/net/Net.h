#pragma once

namespace engine {

// HTTP GET, reachability and the URL opener. (Being built.)
class Net {
 public:
  virtual ~Net() = default;
  // Advances transfers; called once per frame.
  virtual void Pump() {}
};

}  // namespace engine
