/*
 * Turns the store's entries for one level into the look of its button, with the object's name as
 * the key. Start opens level 1, hides the stars and calls Refresh, which picks the open or locked
 * look and the number of stars. Update copies the caption's and stars' placement from the grid's
 * first button each frame, but does not read the lock again. A later change in the store therefore
 * shows only after another Refresh.
 */
#include "game/ui/LevelButton.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/devtools/DeveloperKeys.h"
#include "game/level/LevelExit.h"

namespace game {

void LevelButton::Reflect(engine::TypeBuilder<LevelButton>& t) {
  // The registered names UnLockLevels and LevelMenu differ from the C++ names Refresh and
  // OpenLevel; a lookup by name needs the registered ones.
  t.Field("Unlocked", &LevelButton::Unlocked)
      .Field("Locked", &LevelButton::Locked)
      .Field("ChapterColor", &LevelButton::ChapterColor)
      .Method("UnLockLevels", &LevelButton::Refresh)
      .Method("LevelMenu", &LevelButton::OpenLevel);
}

// Gives null past the last child, so callers test the result before using it.
engine::GameObject* LevelButton::Child(size_t index) const {
  const auto& children = gameObject().children();
  return index < children.size() ? children[index].get() : nullptr;
}

void LevelButton::Start() {
  engine::GameObject* stars = Child(1);
  if (stars) stars->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // Level 1 is always open, even right after the store was cleared.
  engine().store().SetInt(Keys::LevelOpen(1), 1);
  // Set once here; Refresh locks and unlocks through SetEnabled instead.
  if (auto* button = GetComponent<engine::Button>()) button->interactable = true;
  // Refresh leaves the stars untouched for a locked level or a count outside 0 to 3, so they start
  // hidden.
  if (stars)
    for (const auto& star : stars->children()) star->SetActive(false);
  Refresh();
}

void LevelButton::Refresh() {
  auto* image = GetComponent<engine::Image>();
  auto* button = GetComponent<engine::Button>();
  engine::GameObject* caption = Child(0);
  // Any stored value other than 1 counts as locked.
  if (engine().store().GetInt(name()) != 1) {
    if (image) {
      image->sprite = Locked;
      // At 0.6 toward white, a colour channel of 0 becomes 0.6 and a channel of 1 stays 1.
      image->color = engine::Color::Lerp(ChapterColor, engine::Color::White(), kLockedPale);
    }
    if (button) button->SetEnabled(false);
    if (caption) caption->SetActive(false);
    return;
  }
  if (caption) caption->SetActive(true);
  if (image) {
    image->sprite = Unlocked;
    image->color = ChapterColor;
  }
  if (button) button->SetEnabled(true);

  engine::GameObject* holder = Child(1);
  if (!holder) return;
  const auto& stars = holder->children();
  const int count = static_cast<int>(stars.size());
  int shown = -1;  // any value but 0 to 3 leaves the stars as they are
  // The button's name is its level's number; a button of another name shows no stars.
  const auto level = LevelNumber(name());
  switch (level ? engine().store().GetInt(Keys::Stars(*level)) : 0) {
    case 3:
      shown = count;
      break;
    case 2:
      // Counted from the number of star objects: with three of them, a stored 2 shows the first
      // two.
      shown = count - 1;
      break;
    case 1:
      shown = 1;
      break;
    case 0:
      shown = 0;
      break;
    default:
      break;
  }
  if (shown < 0) return;
  for (int i = 0; i < count; ++i) stars[static_cast<size_t>(i)]->SetActive(i < shown);
}

void LevelButton::OpenLevel() { LevelExit(engine()).To(name()); }

void LevelButton::Update() {
  engine::GameObject* caption = Child(0);
  auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  if (text) {
    // Written every frame, so the caption follows when the object is renamed.
    text->text = name();
    text->fontSize = 30;
    text->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  }
  // The first button of the grid sets the look of all others.
  engine::GameObject* grid = gameObject().parent();
  // This may be the button itself; the caption then takes its own values and the star tilt is
  // skipped below.
  const engine::GameObject* first =
      grid && !grid->children().empty() ? grid->children()[0].get() : nullptr;
  const auto* firstCaption =
      first && !first->children().empty() ? first->children()[0].get() : nullptr;
  const auto* firstText = firstCaption ? firstCaption->GetComponent<engine::Text>() : nullptr;
  if (text && firstText) {
    if (text->font() != firstText->font()) text->SetFont(firstText->font());
    auto* rect = caption->GetComponent<engine::RectTransform>();
    const auto* firstRect = firstCaption->GetComponent<engine::RectTransform>();
    if (rect && firstRect) rect->anchoredPosition = firstRect->anchoredPosition;
    caption->transform().SetLocalPosition(firstCaption->transform().localPosition());
  }
  engine::GameObject* holder = Child(1);
  const auto* firstHolder =
      first && first->children().size() > 1 ? first->children()[1].get() : nullptr;
  if (holder && firstHolder && holder != firstHolder) {
    const auto& mine = holder->children();
    const auto& model = firstHolder->children();
    // Stops at the shorter of the two star lists, so holders with different counts are fine.
    for (size_t i = 0; i < mine.size() && i < model.size(); ++i)
      mine[i]->transform().SetLocalRotation(model[i]->transform().localRotation());
  }
  // Empties the whole store, not just this level's entry. The look stays until the next Refresh,
  // and level 1 is written again by the next Start.
  if (DeveloperKeys::ResetPressed(engine())) engine().store().DeleteAll();
}

}  // namespace game
