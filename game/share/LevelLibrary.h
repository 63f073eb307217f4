#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/share/SharedLevel.h"

namespace game {

// The player's own levels: scene files in the data dir's levels/ folder, each beside its proof
// (ID.json, ID.replay). A level file is a scene like a shipped one; its "userLevel" entry holds
// its title, its dog count and whether its proof wins it. Ids are made here, of lower-case
// letters, digits and '-', so no name read from a code or a file reaches outside the folder.
class LevelLibrary {
 public:
  struct Entry {
    std::string id;
    std::string title;
    bool proven = false;
  };

  explicit LevelLibrary(std::filesystem::path dataDir);

  static bool IsLevelId(std::string_view id);
  // At most kMaxTitle characters of letters, digits, blanks and "-_.,!?'", blanks trimmed:
  // titles are shown, never paths. Empty when nothing of `title` is a letter or digit.
  static std::optional<std::string> PlainName(std::string_view title);
  static bool IsNameCharacter(char c);
  static constexpr size_t kMaxTitle = 40;
  // PlainName, or "My level" when it gives none.
  static std::string CleanTitle(std::string_view title);

  // Adds a level under a fresh id; false with a message when it cannot be written.
  std::optional<std::string> Add(const SharedLevel& level, const std::string& title, bool proven,
                                 std::string& error);
  std::vector<Entry> List() const;
  // The saved level that is this one (the same scene and dog count), if there is one: a link
  // opened twice is saved once.
  std::optional<std::string> Find(const SharedLevel& level) const;
  // Reads a level; false with a message when the id names none or its files are broken.
  bool Load(const std::string& id, SharedLevel& level, Entry& entry, std::string& error) const;
  bool Rename(const std::string& id, const std::string& title, std::string& error);
  std::optional<std::string> Copy(const std::string& id, std::string& error);
  bool Remove(const std::string& id, std::string& error);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path SceneFile(const std::string& id) const;
  std::filesystem::path ProofFile(const std::string& id) const;
  std::string FreshId(const std::string& seed) const;
  bool Write(const std::string& id, const SharedLevel& level, const Entry& entry,
             std::string& error);

  std::filesystem::path folder_;
};

}  // namespace game
