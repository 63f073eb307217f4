#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

// The My levels page: a row (RowTemplate) per level of the player's, from the data dir, with
// the stars its latest win stored; a paste of a share code; and a chooser of the game's open
// levels, one of which opens in the editor as a copy to start from.
class MyLevelsPage : public engine::Component {
 public:
  std::string RowTemplate;
  float RowHeight = 150;
  engine::Handle<engine::GameObject> List;
  engine::Handle<engine::Text> CopyLabel;  // "Level N", the level a copy is made of
  engine::Handle<engine::Text> Message;    // what the last paste or copy came to

  static constexpr int kMaxRows = 8;

  static void Reflect(engine::TypeBuilder<MyLevelsPage>& t);
  void Start() override;
  void Update() override;

  // The chooser steps through the open levels (wrapping); EditCopy opens the chosen one.
  void PreviousLevel() { Step(-1); }
  void NextLevel() { Step(1); }
  void EditCopy();
  // Adds the level of the code (or link) on the clipboard, as the command line's import does.
  void PasteCode();
  void Say(const std::string& message);
  int copyLevel() const { return copyLevel_; }
  // Names one of the player's levels: the page's prompt in the browser; on the desktop the
  // message line becomes the field (typed letters, backspace, Return keeps it).
  void BeginRename(const std::string& id);
  // Keeps `typed` as the level's name when the name rules leave something of it.
  void FinishRename(std::string typed);
  bool naming() const { return !naming_.empty(); }
  const std::string& field() const { return field_; }

 private:
  void ShowRows();
  void Step(int by);
  void ShowField();
  std::vector<int> OpenLevels() const;

  int copyLevel_ = 1;
  std::string naming_;  // the id of the level being named
  std::string field_, oldName_;
};

}  // namespace game
