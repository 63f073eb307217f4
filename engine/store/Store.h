#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// Persistent integers under string keys. A key never written reads as 0.
class Store {
 public:
  virtual ~Store() = default;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key and value, sorted by key (for state dumps).
  virtual std::map<std::string, int> All() const = 0;
  // Writes that could not reach their file yet (a lock held elsewhere, a full disk) are kept
  // and tried again at the next write; this is one more try, which never waits on a lock.
  // True when nothing is left waiting.
  virtual bool RetryPending() { return true; }
  virtual bool HasPending() const { return false; }
};

// For tests and for runs that must not touch the player's progress.
class MemoryStore : public Store {
 public:
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  std::map<std::string, int> All() const override { return values_; }

 private:
  std::map<std::string, int> values_;
};

}  // namespace engine
