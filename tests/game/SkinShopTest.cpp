// The skin shop: selection marks, the one-by-one reveal of a page, the tab bar, and the chosen
// skins showing in the levels (pencil cursor, plant decoration, water colour).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/skins/PencilStock.h"
#include "game/ui/ButtonManager.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/FindObject.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

// Objects are named "0" to count - 1, with a comma before each but the first, so a count of 0
// yields an empty string and still a valid empty children list. Marks reads the two children by
// position, so Overlay must stay child 0 and Mark child 1.
std::string Items(int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out +=
        std::string(i ? "," : "") + R"({"name":")" + std::to_string(i) +
        R"(","components":[{"type":"ButtonManager"}],"children":[{"name":"Overlay"},{"name":"Mark","active":false}]})";
  return out;
}

// The tab bar of the shop: plant, water colour and pencil tabs, each holding its page (child 0)
// and two more children shown only while the tab is selected. The pencil page has 12 items.
std::string ShopScene() {
  // One flag drives the whole tab: the image's alpha and the active state of the page, Label and
  // Dot. The page's name is the tab's name plus "Page", which is how the tests find it.
  auto tab = [](const char* name, const char* stock, int items, bool selected) {
    const std::string on = selected ? "true" : "false";
    return std::string(R"({"name":")") + name + R"(","components":[{"type":"Image","color":)" +
           (selected ? "[1,1,1,1]" : "[1,1,1,0]") + R"(},{"type":"ButtonManager"}],"children":[
             {"name":")" +
           name + R"(Page","active":)" + on + R"(,"components":[{"type":")" + stock +
           R"("}],"children":[)" + Items(items) + R"(]},
             {"name":"Label","active":)" +
           on + R"(},{"name":"Dot","active":)" + on + R"(}]})";
  };
  // Pencil starts selected, so its page is active from the load and its reveal begins without a
  // click; the other two pages start inactive.
  return R"({"objects":[{"name":"TabBar","children":[)" + tab("Plant", "PlantStock", 6, false) +
         "," + tab("Water", "WaterStock", 6, false) + "," + tab("Pencil", "PencilStock", 12, true) +
         "]}]}";
}

struct Content : testsupport::TempContent {
  Content() : testsupport::TempContent("shop") {
    // The scenes below name sprites such as pencil_3 without writing them, so the real asset
    // folders are linked into the temporary one.
    LinkRealContent({"sprites", "templates", "sounds", "materials"});
    Write("build.json", R"({"scenes":["Shop","1"]})");
    Scene("Shop", ShopScene());
    // A level scene with the HUD's skin readers: pencil cursor, plant decoration, one drop.
    Scene("1", R"({"objects":[
        {"name":"PencilSprite","components":[{"type":"SpriteRenderer","sprite":"pencil_0"},
          {"type":"PencilManagerScript","Pencil":["pencil_0","pencil_1","pencil_2","pencil_3","pencil_4","pencil_5"]}]},
        {"name":"Plant","components":[{"type":"SpriteRenderer","sprite":"plant_0"},
          {"type":"PlantManagerScript","Plant":["plant_0","plant_1","plant_2","plant_3","plant_4","plant_5"]}]}]})");
  }
};

// Members are destroyed in reverse order, so the engine goes before the content folder it was
// opened on, and the log guard goes last.
class SkinShopTest : public ::testing::Test {
 protected:
  void SetUp() override { e = std::make_unique<testsupport::ContentEngine>(content.dir); }
  void Open(const std::string& scene) { e->Open(scene); }
  void Frames(int n) { e->RunFrames(n); }
  GameObject* Any(const std::string& name) const { return testsupport::FindNamed(*e, name); }
  // A failed ASSERT here leaves this helper, not the test that called it; the method's name in the
  // message tells which call was refused.
  void Call(GameObject& o, const std::string& method) {
    ASSERT_TRUE(o.GetComponent<game::ButtonManager>()->CallMethod(method)) << method;
  }
  // Per item of a page: "M" marked, "-" not, lower case while the item is still hidden.
  static std::string Marks(const GameObject& page) {
    std::string out;
    for (const auto& item : page.children()) {
      EXPECT_FALSE(item->children()[0]->activeSelf()) << "overlay of item " << item->name();
      // Two facts go into one letter: the mark picks M or -, and a hidden item turns these into m
      // or a full stop. So "--.....m...." reads as items 0 and 1 shown, the rest hidden, and item
      // 7 marked while hidden.
      char c = item->children()[1]->activeSelf() ? 'M' : '-';
      if (!item->activeSelf()) c = c == 'M' ? 'm' : '.';
      out += c;
    }
    return out;
  }
  testsupport::QuietLog quiet;
  Content content;
  std::unique_ptr<testsupport::ContentEngine> e;
};

TEST_F(SkinShopTest, SelectingMovesTheMarkAndTheNextLevelShowsTheSkin) {
  Open("Shop");
  GameObject& page = *Any("PencilPage");
  // Twelve items a tenth of a second apart need about 1.1 s; 80 frames of a sixtieth are 1.33 s,
  // so no item is hidden when the marks are read.
  Frames(80);
  EXPECT_EQ(Marks(page), "M-----------") << "empty store: item 0";
  Call(*page.children()[3], "PencilSelect");
  EXPECT_EQ(e->store().GetInt("Pencil"), 3);
  EXPECT_EQ(Marks(page), "---M--------");
  // A click must select and not toggle: a repeat has to leave both the mark and the stored number
  // at 3.
  Call(*page.children()[3], "PencilSelect");
  EXPECT_EQ(Marks(page), "---M--------") << "the selected item clicked again";
  EXPECT_EQ(e->store().GetInt("Pencil"), 3);

  // Plant is written straight to the store, without the shop, to show that the level takes its
  // skins from there; the number is the index in the sprite list, so 4 gives plant_4.
  e->store().SetInt("Plant", 4);
  Open("1");
  EXPECT_EQ(e->Find("PencilSprite")->GetComponent<SpriteRenderer>()->sprite->AssetName(),
            "pencil_3");
  EXPECT_EQ(e->Find("Plant")->GetComponent<SpriteRenderer>()->sprite->AssetName(), "plant_4");
}

TEST_F(SkinShopTest, RevealShowsOneItemEveryTenthOfASecondOnce) {
  Open("Shop");
  GameObject& page = *Any("PencilPage");
  // A time of -1 means not seen yet. An item that never appears keeps it and fails the rising
  // check below, because -1 is not greater than the time before it.
  std::vector<float> shownAt(12, -1.0f);
  for (int f = 0; f < 90; ++f) {
    for (size_t i = 0; i < 12; ++i)
      if (shownAt[i] < 0 && page.children()[i]->activeSelf()) shownAt[i] = e->time().time;
    e->Frame(1.0f / 60.0f);
  }
  for (size_t i = 1; i < 12; ++i) EXPECT_GT(shownAt[i], shownAt[i - 1]) << i;
  // Twelve items have eleven gaps of 0.1 s, hence 1.1 s, give or take one frame.
  EXPECT_NEAR(shownAt[11] - shownAt[0], 1.1f, 1.0f / 60.0f);
  EXPECT_FALSE(page.GetComponent<game::PencilStock>()->IsInvoking("Enab")) << "the repetition ends";

  // Away to the water tab and back: every item at once, no second reveal.
  Call(*Any("Water"), "WaterMenu");
  Frames(2);
  Call(*Any("Pencil"), "PencilMenu");
  // One frame is enough to tell the cases apart: a second reveal would still have hidden items
  // here, shown as full stops.
  e->Frame(1.0f / 60.0f);
  EXPECT_EQ(Marks(page), "M-----------");
}

TEST_F(SkinShopTest, ClickDuringTheRevealRefreshesHiddenItemsToo) {
  e->store().SetInt("Pencil", 7);
  Open("Shop");
  GameObject& page = *Any("PencilPage");
  Frames(10);
  // Ten frames are about 0.17 s, time for the items due at 0 and 0.1 s but not for the third. Item
  // 7 already carries its mark though it is still hidden.
  EXPECT_EQ(Marks(page), "--.....m....");
  Call(*page.children()[1], "PencilSelect");
  EXPECT_EQ(Marks(page), "-M..........");
  Frames(80);
  EXPECT_EQ(Marks(page), "-M----------");
}

TEST_F(SkinShopTest, TabShowsItselfAndHidesTheOthers) {
  const struct {
    const char* tab;
    const char* method;
  } cases[] = {{"Plant", "PlantMenu"}, {"Water", "WaterMenu"}, {"Pencil", "PencilMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Opening the shop again for each case puts the Pencil tab back as the selected one, so the
    // last case also covers a click on the tab that is already open.
    Open("Shop");
    Call(*Any(c.tab), c.method);
    for (const char* tab : {"Plant", "Water", "Pencil"}) {
      GameObject& t = *Any(tab);
      const bool selected = std::string(tab) == c.tab;
      EXPECT_EQ(t.GetComponent<Image>()->color.a, selected ? 1.0f : 0.0f) << tab;
      // Red stays at 1 for both states, so a tab is hidden by its alpha and not by darkening its
      // colour.
      EXPECT_EQ(t.GetComponent<Image>()->color.r, 1.0f) << tab;
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.children()[static_cast<size_t>(i)]->activeSelf(), selected) << tab << i;
    }
  }
}

// The shipped menu: every page marks item 0 with an empty store, and a chosen water colour
// tints every drop and its trail.
TEST_F(SkinShopTest, ShippedShopAndWaterColour) {
  // This replaces the engine from SetUp with one on the shipped content, so the small Shop scene
  // above plays no part here.
  e = std::make_unique<testsupport::ContentEngine>();
  Open("MainMenu");
  Call(*Any("ShopOpener"), "Shop");
  for (const auto& [tab, method] : {std::pair{"PlantTab", "PlantMenu"},
                                    {"WaterTab", "WaterMenu"},
                                    {"PencilTab", "PencilMenu"}}) {
    Call(*Any(tab), method);
    // Six items need about 0.5 s to appear, and 40 frames are 0.67 s.
    Frames(40);
    GameObject& page = *Any(tab)->children()[0];
    EXPECT_EQ(Marks(page), "M-----") << tab;
  }
  Call(*Any("WaterPage")->children()[4], "WaterSelect");
  EXPECT_EQ(e->store().GetInt("Water"), 4);
  // No frame runs between creating the drop and reading its colours, so the tint has to be in
  // place as soon as Instantiate returns.
  GameObject* drop = e->Instantiate("DynamicParticle");
  ASSERT_TRUE(drop);
  const Color tint = drop->GetComponent<SpriteRenderer>()->color;
  const Color trail = drop->GetComponent<TrailRenderer>()->startColor;
  EXPECT_GT(tint.b, tint.g) << "colour 4 is a violet";
  EXPECT_GT(tint.r, tint.g);
  EXPECT_GT(trail.b, trail.g);
  EXPECT_EQ(drop->GetComponent<TrailRenderer>()->endColor.a, 0.0f);
}

}  // namespace
