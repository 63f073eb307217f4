#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

// Fills the level grid from the build list, one button per level scene in build order, and
// lays the buttons out in pages of Columns x Rows side by side; the grid slides from page to
// page (arrow buttons, a sideways swipe, the Left and Right keys). It opens on the page of the
// newest open level. A grid that already holds buttons in its scene data is only laid out.
// The levels come in chapters (ChapterSizes levels each, in grid order): each button wears its
// chapter's colour, and the page's heading shows a tag, in that colour, for each chapter on it.
class LevelPages : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Grid;  // the level buttons' parent (with LevelCounter)
  std::string ButtonTemplate;               // copied once per level
  int32_t Columns = 3;
  int32_t Rows = 4;
  glm::vec2 Cell{300.0f, 300.0f};  // reference pixels from button to button
  float PageWidth = 1080.0f;
  float SlideTime = 0.25f;       // seconds for the slide to most of the way
  float SwipeDistance = 150.0f;  // reference pixels of a sideways swipe
  engine::Handle<engine::GameObject> Previous;
  engine::Handle<engine::GameObject> Next;
  engine::Handle<engine::Text> PageText;   // "2 / 3"
  engine::Handle<engine::Text> PageTitle;  // the chapters of the page shown, by name
  // Tags over the grid, one a chapter of the page shown, each with a Text child: as many as a
  // page can hold chapters; the spare ones are hidden.
  engine::Handle<engine::GameObject> Headings;
  std::vector<std::string> ChapterNames;
  std::vector<int32_t> ChapterSizes;              // levels in each chapter
  std::vector<engine::Color> ChapterColors;       // one a chapter
  engine::Color OtherColor{0.23f, 0.56f, 0.85f};  // levels past the chapters
  int32_t page = 0;

  static void Reflect(engine::TypeBuilder<LevelPages>& t);

  void Start() override;
  void Update() override;

  void NextPage();
  void PreviousPage();
  int32_t PageCount() const;
  // The page on which the button at sibling index i stands.
  int32_t PageOf(int32_t index) const;
  // The chapter of the button at sibling index i; -1 past the chapters.
  int32_t ChapterOf(int32_t index) const;
  // The chapters with a level on page p, in order.
  std::vector<int32_t> ChaptersOn(int32_t p) const;
  engine::Color ColorOf(int32_t chapter) const;

 private:
  void Build();
  void Layout();
  void Colour();
  void ShowPage();
  int32_t PerPage() const;
  std::optional<glm::vec2> swipeFrom_;  // where the finger went down, screen pixels
};

}  // namespace game
