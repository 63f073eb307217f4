// Opening addresses on the desktop: the opener is a child process, started without a shell.
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/net/UrlOpener.h"

extern char** environ;

namespace engine {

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

}  // namespace engine
