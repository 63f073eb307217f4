#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the desktop's browser (in the browser build: a new tab). Only http and
// https addresses are opened, and the opener (xdg-open) is started with an argument vector, never
// through a shell, so an address can never run a command.
class UrlOpener {
 public:
  UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;
  virtual ~UrlOpener();
  // False (with a log line) for an address that is not http(s) or when nothing could start.
  bool Open(std::string_view url);
  // "http://..." or "https://..." with something after the scheme and no control characters.
  static bool IsWebAddress(std::string_view url);

 protected:
  // Starts argv[0] with the given arguments; true when the process started.
  virtual bool Launch(const std::vector<std::string>& argv);

 private:
  void ReapFinished();
  std::vector<int> children_;  // openers started and not yet reaped
};

// Keeps the addresses instead of opening them (tests, headless runs).
class RecordingUrlOpener : public UrlOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::vector<std::string>>& launches() const { return launches_; }

 protected:
  bool Launch(const std::vector<std::string>& argv) override;

 private:
  std::vector<std::string> opened_;
  std::vector<std::vector<std::string>> launches_;
};

}  // namespace engine
