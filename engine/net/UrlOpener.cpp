/*
 * Open checks the address, then hands it to the virtual Launch. The recording opener replaces only
 * that last step, so it keeps the same check.
 */
#include "engine/net/UrlOpener.h"

#include "engine/log/Log.h"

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
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
  // refused as controls.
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

bool RecordingUrlOpener::Launch(const std::vector<std::string>& argv) {
  launches_.push_back(argv);
  if (argv.size() > 1) opened_.push_back(argv[1]);
  return true;
}

}  // namespace engine
