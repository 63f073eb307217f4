/*
 * Gathers a built-in level from the content folder in steps that can each refuse: the spelling of
 * the number, the build list, the scene file, then the replay. The result grows in a local value
 * and is moved to the caller only at the end, so a failed read leaves `out` as it was.
 */
#include "game/share/ShippedLevel.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "game/core/Vocabulary.h"
#include "game/level/DogsDataAsset.h"

namespace game {

bool ShippedLevel::Read(const std::filesystem::path& contentDir, const std::string& number,
                        SharedLevel& out, std::string& error) {
  const auto level = LevelNumber(number);
  // Printing the number back and comparing admits one spelling per level: "07", if it parses as 7,
  // prints as "7" and is refused. This comes before the text becomes part of a file path.
  if (!level || std::to_string(*level) != number) {
    error = "\"" + engine::Excerpt(number) + "\" is not a level number";
    return false;
  }
  try {
    const auto build = engine::ReadJsonFile(contentDir / "build.json");
    const auto& scenes = build.at("scenes");
    if (std::find(scenes.begin(), scenes.end(), number) == scenes.end()) {
      error = "the game has no level " + number;
      return false;
    }
    SharedLevel read;
    read.scene = engine::ReadJsonFile(contentDir / "scenes" / (number + ".json"));
    std::ifstream in(contentDir / "solutions" / (number + ".replay"));
    if (!in) {
      error = "level " + number + " has no solution";
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    read.proof = text.str();
    engine::Resources resources(contentDir);
    std::string why;
    // Dog levels need their count; water levels have 0 in the list.
    if (auto dogs = resources.Get<DogsDataAsset>("DogsData", why))
      read.dogs = dogs->CountFor(*level).value_or(0);
    out = std::move(read);
    return true;
  } catch (const engine::ContentError& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = std::string("content/build.json: ") + e.what();
  }
  // Both handlers arrive here with `error` already set.
  return false;
}

}  // namespace game
