/*
 * Builds, places and colours the level buttons at Start, then slides the whole grid sideways to
 * bring one page into view. Build must come first, because Layout and Colour walk the grid's
 * children, and the sibling index alone decides a button's page, cell and chapter. A page turn
 * changes page at once and calls ShowPage for the arrows, title, tags and counter. Update reads
 * the input and eases the grid toward the offset that page asks for.
 */
#include "game/ui/LevelPages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Vocabulary.h"
#include "game/ui/LevelButton.h"

namespace game {

void LevelPages::Reflect(engine::TypeBuilder<LevelPages>& t) {
  t.Field("Grid", &LevelPages::Grid)
      .Field("ButtonTemplate", &LevelPages::ButtonTemplate)
      .Field("Columns", &LevelPages::Columns)
      .Field("Rows", &LevelPages::Rows)
      .Field("Cell", &LevelPages::Cell)
      .Field("PageWidth", &LevelPages::PageWidth)
      .Field("SlideTime", &LevelPages::SlideTime)
      .Field("SwipeDistance", &LevelPages::SwipeDistance)
      .Field("Previous", &LevelPages::Previous)
      .Field("Next", &LevelPages::Next)
      .Field("PageText", &LevelPages::PageText)
      .Field("PageTitle", &LevelPages::PageTitle)
      .Field("Headings", &LevelPages::Headings)
      .Field("ChapterNames", &LevelPages::ChapterNames)
      .Field("ChapterSizes", &LevelPages::ChapterSizes)
      .Field("ChapterColors", &LevelPages::ChapterColors)
      .Field("OtherColor", &LevelPages::OtherColor)
      .Field("page", &LevelPages::page)
      .Method("NextPage", &LevelPages::NextPage)
      .Method("PreviousPage", &LevelPages::PreviousPage);
}

// At least 1 even when Columns or Rows is 0 or negative, since other methods divide by it.
int32_t LevelPages::PerPage() const { return std::max(1, Columns) * std::max(1, Rows); }

int32_t LevelPages::PageOf(int32_t index) const { return index / PerPage(); }

int32_t LevelPages::PageCount() const {
  const auto buttons = Grid ? static_cast<int32_t>(Grid->children().size()) : 0;
  // Rounds up: 25 buttons at 12 a page give (25 + 11) / 12 = 3. An empty grid still counts as one
  // page.
  return std::max(1, (buttons + PerPage() - 1) / PerPage());
}

int32_t LevelPages::ChapterOf(int32_t index) const {
  int32_t first = 0;
  for (size_t c = 0; c < ChapterSizes.size(); ++c) {
    // first becomes the index just past chapter c. With sizes 10 and 15, index 9 is in chapter 0,
    // index 10 in chapter 1, and index 25 gives -1. A negative size counts as 0.
    first += std::max(0, ChapterSizes[c]);
    if (index < first) return static_cast<int32_t>(c);
  }
  return -1;
}

std::vector<int32_t> LevelPages::ChaptersOn(int32_t p) const {
  std::vector<int32_t> out;
  const auto buttons = Grid ? static_cast<int32_t>(Grid->children().size()) : 0;
  for (int32_t i = p * PerPage(); i < std::min(buttons, (p + 1) * PerPage()); ++i) {
    const int32_t c = ChapterOf(i);
    // Chapter numbers never fall as the index rises, so comparing with the last one is enough to
    // avoid duplicates.
    if (c >= 0 && (out.empty() || out.back() != c)) out.push_back(c);
  }
  return out;
}

engine::Color LevelPages::ColorOf(int32_t chapter) const {
  // OtherColor serves both for -1 and for a chapter that has no colour in the list.
  return chapter >= 0 && chapter < static_cast<int32_t>(ChapterColors.size())
             ? ChapterColors[static_cast<size_t>(chapter)]
             : OtherColor;
}

void LevelPages::Build() {
  if (!Grid || !Grid->children().empty() || ButtonTemplate.empty()) return;
  for (const std::string& scene : engine().buildList()) {
    // Scenes whose name is not a level number get no button.
    if (!LevelNumber(scene)) continue;
    engine::GameObject* button = engine().Instantiate(ButtonTemplate, Grid.get());
    if (!button) return;
    // Named before its first frame: the button reads its level from its name.
    button->SetName(scene);
  }
}

void LevelPages::Layout() {
  if (!Grid) return;
  const auto& buttons = Grid->children();
  const int32_t columns = std::max(1, Columns), rows = std::max(1, Rows);
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* rect = buttons[i]->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const auto index = static_cast<int32_t>(i);
    // With the default sizes, index 13 is on page 1 in place 1: column 0 and row 1.5 give x = 1080
    // and y = 450. Columns and rows are counted from the page's middle.
    const int32_t onPage = index % PerPage();
    const float column =
        static_cast<float>(onPage % columns) - static_cast<float>(columns - 1) / 2.0f;
    const float row = static_cast<float>(rows - 1) / 2.0f - static_cast<float>(onPage / columns);
    rect->anchoredPosition = {static_cast<float>(PageOf(index)) * PageWidth + column * Cell.x,
                              row * Cell.y};
  }
}

void LevelPages::Colour() {
  if (!Grid) return;
  const auto& buttons = Grid->children();
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* button = buttons[i]->GetComponent<LevelButton>();
    if (!button) continue;
    button->ChapterColor = ColorOf(ChapterOf(static_cast<int32_t>(i)));
    // The button applies ChapterColor only in Refresh, so setting the field alone would not show.
    button->Refresh();
  }
}

void LevelPages::Start() {
  Build();
  Layout();
  Colour();
  // Open on the page of the newest level the player has reached.
  int32_t newest = 0;
  if (Grid) {
    const auto& buttons = Grid->children();
    // The last open button in the grid wins, even if locked ones stand before it; with none open,
    // the first page is used.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (engine().store().GetInt(buttons[i]->name()) == 1) newest = static_cast<int32_t>(i);
  }
  page = std::clamp(PageOf(newest), 0, PageCount() - 1);
  // Put in place directly, so the menu opens without a slide; page 2 at the default width means x
  // = -2160.
  if (auto* rect = Grid ? Grid->GetComponent<engine::RectTransform>() : nullptr)
    rect->anchoredPosition.x = -static_cast<float>(page) * PageWidth;
  ShowPage();
}

void LevelPages::ShowPage() {
  if (Previous) Previous->SetActive(page > 0);
  if (Next) Next->SetActive(page < PageCount() - 1);
  const std::vector<int32_t> chapters = ChaptersOn(page);
  // Tests only the upper bound, because ChaptersOn never returns -1. A chapter without a name
  // gives an empty string, which the title skips.
  auto nameOf = [&](int32_t c) {
    return c < static_cast<int32_t>(ChapterNames.size()) ? ChapterNames[static_cast<size_t>(c)]
                                                         : std::string();
  };
  if (PageTitle) {
    std::string title;
    for (const int32_t c : chapters) {
      if (nameOf(c).empty()) continue;
      if (!title.empty()) title += ", ";
      title += nameOf(c);
    }
    PageTitle->text = title;
  }
  if (Headings) {
    // Side by side across the heading's width, in the order of the chapters' levels, each as
    // wide as its name needs (no narrower than a short name's).
    const auto* row = Headings->GetComponent<engine::RectTransform>();
    const float width = row ? row->sizeDelta.x : PageWidth;
    const float gap = 20.0f;
    const auto& tags = Headings->children();
    // Chapters beyond the number of tag objects get no tag.
    const size_t shown = std::min(chapters.size(), tags.size());
    std::vector<float> weight(shown);
    float total = 0.0f;
    // Names of 4 and 12 characters weigh 8 and 12, so a width of 1000 splits into slots of 400 and
    // 600, centred at -300 and 200.
    for (size_t i = 0; i < shown; ++i)
      total += weight[i] = static_cast<float>(std::max<size_t>(8, nameOf(chapters[i]).size()));
    float left = -width / 2.0f;
    for (size_t i = 0; i < tags.size(); ++i) {
      engine::GameObject& tag = *tags[i];
      const bool used = i < shown && !nameOf(chapters[i]).empty();
      tag.SetActive(used);
      // Leaves before the division below, so a page without chapters, where total is 0, never
      // divides by it.
      if (i >= shown) continue;
      const float slot = width * weight[i] / total;
      if (auto* rect = tag.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.x = left + slot / 2.0f;
        // A single tag would otherwise fill the row: at width 1000 it is cut from 980 to 600 and
        // stays centred in its slot.
        rect->sizeDelta.x = std::min(slot - gap, 0.6f * width);
      }
      // Moved on before the test for a name, so an unnamed chapter still keeps its empty slot.
      left += slot;
      if (!used) continue;
      if (auto* image = tag.GetComponent<engine::Image>()) image->color = ColorOf(chapters[i]);
      auto* label =
          tag.children().empty() ? nullptr : tag.children()[0]->GetComponent<engine::Text>();
      if (label) label->text = nameOf(chapters[i]);
    }
  }
  if (PageText) {
    PageText->text = std::to_string(page + 1) + " / " + std::to_string(PageCount());
    PageText->gameObject().SetActive(PageCount() > 1);
  }
}

void LevelPages::NextPage() {
  // This check and the one in PreviousPage keep page between 0 and PageCount() - 1, so keys and
  // swipes at either end do nothing.
  if (page >= PageCount() - 1) return;
  ++page;
  ShowPage();
}

void LevelPages::PreviousPage() {
  if (page <= 0) return;
  --page;
  ShowPage();
}

void LevelPages::Update() {
  const engine::Input& input = engine().input();
  if (input.GetKeyDown(engine::Key::Right)) NextPage();
  if (input.GetKeyDown(engine::Key::Left)) PreviousPage();
  // A sideways swipe turns the page: a finger that went mostly sideways, far enough.
  if (input.GetMouseButtonDown()) swipeFrom_ = input.mousePosition();
  // Without a remembered press there is nothing to measure, so the release is ignored.
  if (input.GetMouseButtonUp() && swipeFrom_) {
    const glm::vec2 d = input.mousePosition() - *swipeFrom_;
    // Turns reference pixels into screen pixels: 150 at a PageWidth of 1080 is 75 on a screen 540
    // wide.
    const float far = SwipeDistance * static_cast<float>(engine().screen().width) / PageWidth;
    // A move of 100 across and 60 down does not count, as 100 is less than twice 60.
    if (std::abs(d.x) > far && std::abs(d.x) > 2.0f * std::abs(d.y)) {
      // A finger going left pulls the next page in from the right.
      if (d.x < 0.0f)
        NextPage();
      else
        PreviousPage();
    }
    swipeFrom_.reset();
  }
  auto* rect = Grid ? Grid->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const float target = -static_cast<float>(page) * PageWidth;
  // Eases in: most of the way in SlideTime, snapped once within a pixel.
  const float k =
      SlideTime > 0.0f ? 1.0f - std::exp(-3.0f * engine().time().deltaTime / SlideTime) : 1.0f;
  float& x = rect->anchoredPosition.x;
  // Closes a share of the remaining gap that depends on the frame's time, about 95 percent over
  // one SlideTime; a SlideTime of 0 jumps at once.
  x += (target - x) * k;
  // Easing alone only creeps nearer, so the last half unit is closed here.
  if (std::abs(target - x) < 0.5f) x = target;
}

}  // namespace game
