#pragma once
// A throw-away content folder for one test: scenes, templates and build lists the test writes,
// optionally beside links to the game's real assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/support/TempDir.h"

namespace testsupport {

class TempContent {
 public:
  // `label` and the test name tell whose folder it is; FreshTempDir keeps runs apart.
  explicit TempContent(const std::string& label) {
    dir =
        FreshTempDir(label + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
  }
  ~TempContent() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes a file relative to the folder, making its parent folders.
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = dir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void Scene(const std::string& name, const std::string& json) const {
    Write("scenes/" + name + ".json", json);
  }
  // Links folders of the game's real content (replacing any written so far).
  void LinkRealContent(std::initializer_list<const char*> folders) const {
    const std::filesystem::path real = INKFALL_CONTENT_DIR;
    for (const char* sub : folders) {
      std::filesystem::remove_all(dir / sub);
      std::filesystem::create_directory_symlink(real / sub, dir / sub);
    }
  }

  std::filesystem::path dir;
};

}  // namespace testsupport
