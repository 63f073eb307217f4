#pragma once

namespace engine {

// Whether the internet can be reached: the platform's answer, asked when the game needs it.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsReachable() = 0;
};

// A fixed answer: offline runs, tests.
class FixedReachability : public Reachability {
 public:
  explicit FixedReachability(bool reachable) : reachable_(reachable) {}
  bool IsReachable() override { return reachable_; }
  void Set(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

// The machine's answer, implemented by each platform folder. On the desktop: a network
// interface other than the loopback is up and running with an address, and the routing table
// holds a default route (IPv4 or IPv6). In the browser: never reachable.
class SystemReachability : public Reachability {
 public:
  bool IsReachable() override;
};

}  // namespace engine
