// The URL opener: a launcher that never goes through a shell, for web addresses only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/UrlOpener.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebSkip.h"

using namespace engine;

namespace {

// Runs the real launcher on harmless programs instead of a browser.
class ProgramLauncher : public UrlOpener {
 public:
  bool Run(const std::vector<std::string>& argv) { return Launch(argv); }
};

TEST(UrlOpenerTest, LaunchesWithoutAShell) {
  INKFALL_SKIP_UNDER_NODE("starts programs: the browser build opens a tab instead");
  Log::SetEcho(false);
  Log::Clear();
  ProgramLauncher launcher;
  EXPECT_TRUE(launcher.Run({"true"}));
  // A shell would run the second command; an argument vector passes it as one argument.
  const auto markerDir = testsupport::FreshTempDir("no-shell");
  ASSERT_FALSE(markerDir.empty());
  const auto marker = markerDir / "marker";
  EXPECT_TRUE(launcher.Run({"true", "https://x.example/;touch " + marker.string()}));
  EXPECT_FALSE(launcher.Run({"inkfall-no-such-program"}));
  EXPECT_EQ(Log::Lines().size(), 1u);
  ::usleep(100000);
  EXPECT_FALSE(std::filesystem::exists(marker));
  std::filesystem::remove_all(markerDir);
}

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool web;
  } cases[] = {
      {"https://inkfall.example.org/privacy", true},
      {"http://example.org", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTPS://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
  Log::SetEcho(false);
  RecordingUrlOpener rec;
  EXPECT_FALSE(rec.Open("file:///etc/passwd"));
  EXPECT_TRUE(rec.launches().empty());
  EXPECT_TRUE(rec.Open("https://example.org"));
  EXPECT_EQ(rec.launches().size(), 1u);
}

}  // namespace
