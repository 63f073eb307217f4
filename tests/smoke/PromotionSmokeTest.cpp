// The promotion page in a real window under Xvfb, its feed and pictures served on 127.0.0.1 by
// the test itself (the sample feed of tools/promo, its addresses pointed at this server).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/platform/sdl/SdlImageFile.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/WebSkip.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PromotionSmoke, ThePageOpensWithItsPictureAndItsCloseButtonGrowsIn) {
  INKFALL_SKIP_UNDER_NODE("starts the game as a child process against a local HTTP server");
  const fs::path sample = fs::path(INKFALL_TEST_DIR) / ".." / "tools" / "promo" / "sample";
  testsupport::LocalHttpServer server;
  std::string feed = ReadFile(sample / "feed.xml");
  ASSERT_FALSE(feed.empty());
  const std::string base = "http://127.0.0.1:8765/";
  for (size_t at; (at = feed.find(base)) != std::string::npos;)
    feed.replace(at, base.size(), server.Url("/"));
  server.Set("/feed.xml", feed, "text/xml");
  for (const auto& f : fs::directory_iterator(sample))
    if (f.path().extension() == ".png")
      server.Set("/" + f.path().filename().string(), ReadFile(f.path()), "image/png");

  const fs::path dir =
      fs::temp_directory_path() / ("inkfall-smoke-promo-" + std::to_string(::getpid()));
  struct Tidy {
    fs::path dir;
    ~Tidy() {
      if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
  } tidy{dir};  // kept for a look when the test fails
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "page.png", dump = dir / "dump.json", replay = dir / "none.replay";
  // An empty replay gives the window fixed 1/60 s frames. The pictures arrive within a few
  // frames, the page shows 3 s (180 frames) later and its close button is full size 2.5 s after
  // that: frame 600 leaves the downloads more than four seconds of frames.
  std::ofstream(replay) << "inkfall-replay 1\nscreen 540 960\ncoords screen\n";
  const std::string cmd =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy flock /tmp/inkfall-xvfb.lock xvfb-run -a "
      "-s '-screen 0 1280x1024x24' '" +
      std::string(INKFALL_BINARY) + "' --data-dir '" + dir.string() +
      "' --log-level debug --size 540x960 --scene PromoDemo --feed '" + server.Url("/feed.xml") +
      "' --replay '" + replay.string() + "' --frames 600 --screenshot 598 '" + shot.string() +
      "' --dump '" + dump.string() + "' 2> '" + (dir / "stderr.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(dir / "stderr.txt");
  const std::string log = ReadFile(dir / "stderr.txt");
  EXPECT_NE(log.find("implement code"), std::string::npos) << log;
  EXPECT_EQ(log.find("promotion picture not loaded"), std::string::npos) << log;
  EXPECT_EQ(server.Hits("/feed.xml"), 1);
  EXPECT_EQ(server.Hits("/paper-sail.png"), 1);  // two entries share it: fetched once

  std::ifstream in(dump);
  ASSERT_TRUE(in);
  const nlohmann::json state = nlohmann::json::parse(in);
  bool pageShown = false;
  for (const auto& o : state["objects"])
    if (o["name"] == "PromotionPage") pageShown = o["active"].get<bool>();
  EXPECT_TRUE(pageShown);

  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadImageFile(shot, px, w, h));
  ASSERT_EQ(w, 540);
  auto at = [&](float fx, float fy) {
    return px[static_cast<size_t>(fy * h) * w + static_cast<size_t>(fx * w)];
  };
  auto r = [](uint32_t p) { return (p >> 24) & 0xFFu; };
  auto g = [](uint32_t p) { return (p >> 16) & 0xFFu; };
  auto b = [](uint32_t p) { return (p >> 8) & 0xFFu; };
  const uint32_t corner = at(0.02f, 0.02f), close = at(960.0f / 1080, 302.0f / 1920),
                 picture = at(0.5f, 0.45f);
  EXPECT_LT(r(corner) + g(corner) + b(corner), 3u * 110) << std::hex << corner;  // dimmed menu
  EXPECT_GT(r(close), 190u) << std::hex << close;  // the red close button at full size
  EXPECT_LT(g(close), 140u) << std::hex << close;
  EXPECT_FALSE(r(picture) > 200 && g(picture) < 60 && b(picture) > 200) << "a magenta picture";
}

}  // namespace
