/*
 * Swaps descriptor 2 for /dev/null and restores it from a saved duplicate.
 */
#include "engine/platform/sdl/StderrMute.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

StderrMute::StderrMute() {
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (quiet < 0) return;
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ >= 0) ::dup2(quiet, STDERR_FILENO);
  ::close(quiet);
}

StderrMute::~StderrMute() {
  if (saved_ < 0) return;
  // Flush before restoring, or text buffered while muted would reach the real stderr.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace engine
