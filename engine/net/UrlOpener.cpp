#include "engine/net/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

bool UrlOpener::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // blanks, controls
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::warning("not opening \"" + std::string(url) + "\": only http and https addresses");
    return false;
  }
  return Launch({"xdg-open", std::string(url)});
}

bool UrlOpener::Launch(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    Log::warning(std::string("could not start ") + argv[0] + ": " + std::strerror(rc));
    return false;
  }
  // Never wait here: some desktops keep xdg-open running as long as the browser.
  children_.push_back(pid);
  ReapFinished();
  return true;
}

void UrlOpener::ReapFinished() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

UrlOpener::~UrlOpener() { ReapFinished(); }

bool RecordingUrlOpener::Launch(const std::vector<std::string>& argv) {
  launches_.push_back(argv);
  if (argv.size() > 1) opened_.push_back(argv[1]);
  return true;
}

}  // namespace engine
