/*
 * Builds small UI trees in an Engine held in memory and checks where elements land, what a pointer
 * press reaches and what is drawn. Pointer events go into the engine's input first, then the event
 * system processes them, so selection and clicks can be checked without running a frame; one test
 * does run frames, to check the order of UI and behaviours. Positions given to elements are in
 * canvas units with y upwards, while pointer points, screen rects and vertices are in output
 * pixels with y downwards. The expected numbers assume a 1080x1920 output, where one unit is one
 * pixel, unless a test changes the size.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/ScriptedPointer.h"

namespace engine {
namespace {

// A behaviour with a method the UI can call.
class ClickCounter : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  // Scene files wire a click by method name, so "Hit" here has to match the string in kClickScene.
  static void Reflect(TypeBuilder<ClickCounter>& t) { t.Method("Hit", &ClickCounter::Hit); }
};

// Records, in its Update, whether the UI held a selection: behaviours run after the UI.
class SelectionProbe : public Component {
 public:
  // One entry per Update, so the index is the number of the frame that was run.
  std::vector<bool> seen;
  void Update() override { seen.push_back(engine().ui().IsAnySelected()); }
  static void Reflect(TypeBuilder<SelectionProbe>&) {}
};

// GoogleTest constructs this anew for each test, so objects, selection and output size do not
// carry over from one test to the next.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Log::SetEcho(false);
    // The log is reached through static calls and outlives the fixture's engine; clearing it keeps
    // lines from an earlier test out of the checks on the log.
    Log::Clear();
    // Types have to be registered before a scene that names them is loaded, as kClickScene does
    // with "ClickCounter".
    engine.types().Register<ClickCounter>("ClickCounter");
    engine.types().Register<SelectionProbe>("SelectionProbe");
  }

  GameObject& MakeCanvas(int sortingOrder = 0) {
    GameObject& o = engine.CreateObject("Canvas");
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  // A rect at the canvas centre unless told otherwise.
  GameObject& Element(GameObject& parent, glm::vec2 size, glm::vec2 pos = {0, 0},
                      glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f},
                      glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = engine.CreateObject("Element", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // With both anchors at one point this is the element's size; with anchors apart it is added to
    // the span between them, so a negative value leaves a margin.
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    return o;
  }
  // Starts an input frame holding just this one event and lets the UI handle it at once.
  // BeginFrame has to come first, since ProcessPointer works on the frame's events.
  void Pointer(InputEvent::Kind kind, glm::vec2 p = {0, 0}) {
    engine.input().BeginFrame({InputEvent{kind, p}});
    engine.ui().ProcessPointer();
  }
  // Press and release arrive as two input frames at the same point, so the UI handles the press
  // before it sees the release.
  void Click(glm::vec2 p) {
    Pointer(InputEvent::Kind::Down, p);
    Pointer(InputEvent::Kind::Up, p);
  }
  // Rects are asked for right after this with no frame in between, so layout must follow the
  // current output size.
  void SetOutput(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
  }

  Engine engine;
};

TEST_F(UiTest, RectLayoutFollowsAnchorsPivotAndScaleAtTwoOutputSizes) {
  GameObject& canvas = MakeCanvas();
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, size, pos;
    PixelRect expected;  // at 1080x1920
  };
  // Expected rects flip y against the 1920 height. In the first case the canvas y range 20..120
  // becomes 1800..1900 on screen. In the stretched case the width is 1080 - 100 = 980, centred,
  // giving 50..1030. In the last, the bottom pivot sits at 960 + 40 = 1000, so y 1000..1050
  // becomes 870..920.
  const Case cases[] = {
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {200, 100},
       {10, 20},
       {{10, 1800}, {210, 1900}}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-100, -100},
       {0, 0},
       {{50, 50}, {1030, 1870}}},
      {"top-right, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {300, 150},
       {-20, -30},
       {{760, 30}, {1060, 180}}},
      {"centre, pivot bottom",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0},
       {100, 50},
       {0, 40},
       {{490, 870}, {590, 920}}},
  };
  // Kept in the same order as cases, so one index serves both, and the same elements are measured
  // again at the second output size.
  std::vector<RectTransform*> rts;
  for (const Case& c : cases)
    rts.push_back(Element(canvas, c.size, c.pos, c.anchorMin, c.anchorMax, c.pivot)
                      .GetComponent<RectTransform>());

  for (size_t i = 0; i < rts.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const PixelRect r = rts[i]->ScreenRect();
    EXPECT_FLOAT_EQ(r.min.x, cases[i].expected.min.x);
    EXPECT_FLOAT_EQ(r.min.y, cases[i].expected.min.y);
    EXPECT_FLOAT_EQ(r.max.x, cases[i].expected.max.x);
    EXPECT_FLOAT_EQ(r.max.y, cases[i].expected.max.y);
    EXPECT_TRUE(rts[i]->Contains(r.center()));
    EXPECT_FALSE(rts[i]->Contains(r.max + glm::vec2(1, 1)));
  }

  // 1080x960 is wider than 9:16: a 540x960 view with 270 px bars, half the reference scale.
  SetOutput(1080, 960);
  for (size_t i = 0; i < rts.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const PixelRect r = rts[i]->ScreenRect();
    // The bar offset applies to x alone, since the view fills the full height. The first case's
    // left edge becomes 270 + 10 * 0.5 = 275, and its bottom edge 1900 * 0.5 = 950.
    EXPECT_FLOAT_EQ(r.min.x, 270 + cases[i].expected.min.x * 0.5f);
    EXPECT_FLOAT_EQ(r.min.y, cases[i].expected.min.y * 0.5f);
    EXPECT_FLOAT_EQ(r.max.x, 270 + cases[i].expected.max.x * 0.5f);
    EXPECT_FLOAT_EQ(r.max.y, cases[i].expected.max.y * 0.5f);
  }
}

TEST_F(UiTest, ChildrenLayOutInTheirParentAndScaleAboutItsPivot) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = Element(canvas, {400, 400});  // canvas x 340..740, y 760..1160
  // A plain grouping object between them changes nothing.
  GameObject& group = engine.CreateObject("Group", &panel);
  // Anchored by its bottom centre to the panel's bottom centre, at canvas (540, 760), so it covers
  // x 490..590 and y 760..810.
  GameObject& child = Element(group, {100, 50}, {0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0});
  auto& rt = *child.GetComponent<RectTransform>();
  PixelRect r = rt.ScreenRect();
  EXPECT_FLOAT_EQ(r.min.x, 490);
  EXPECT_FLOAT_EQ(r.max.x, 590);
  EXPECT_FLOAT_EQ(r.min.y, 1920 - 810);
  EXPECT_FLOAT_EQ(r.max.y, 1920 - 760);

  // A scale tween on the panel shrinks the child towards the panel's centre (540, 960).
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // Distances from the panel's centre halve: the child's bottom goes from 200 below it to 100 (y
  // 860), its top from 150 to 75 (y 885), and its half-width from 50 to 25.
  r = rt.ScreenRect();
  EXPECT_FLOAT_EQ(r.min.x, 515);
  EXPECT_FLOAT_EQ(r.max.x, 565);
  EXPECT_FLOAT_EQ(r.min.y, 1920 - 885);
  EXPECT_FLOAT_EQ(r.max.y, 1920 - 860);

  // With no canvas above it there is nothing to lay out against, and the rect comes back empty.
  GameObject& loose = engine.CreateObject("NoCanvas");
  EXPECT_TRUE(loose.AddComponent<RectTransform>().ScreenRect().empty());
}

TEST_F(UiTest, PressOnButtonSelectsItAndPressElsewhereClears) {
  GameObject& canvas = MakeCanvas();
  GameObject& button = Element(canvas, {200, 200});  // screen 440..640, 860..1060
  button.AddComponent<Image>();
  button.AddComponent<Button>();
  // The label covers the button: its hits go to the button it belongs to.
  GameObject& label = Element(button, {200, 200});
  label.AddComponent<Text>().text = "Play";

  Click({540, 960});
  EXPECT_TRUE(engine.ui().IsAnySelected());
  EXPECT_EQ(engine.ui().currentSelectedGameObject(), &button);  // kept after the release

  // The press alone clears the selection; the release that follows only ends the gesture, so later
  // clicks start fresh.
  Pointer(InputEvent::Kind::Down, {100, 100});
  EXPECT_FALSE(engine.ui().IsAnySelected());
  Pointer(InputEvent::Kind::Up, {100, 100});

  // A press on a non-selectable graphic also clears; a see-through overlay does not block.
  Click({540, 960});
  // Added after the button under the same canvas and as large as the whole view, so it lies in
  // front of the button at every point.
  GameObject& glass = Element(canvas, {1080, 1920});
  glass.AddComponent<Image>().raycastTarget = false;
  Click({500, 900});
  EXPECT_EQ(engine.ui().currentSelectedGameObject(), &button);
  glass.GetComponent<Image>()->raycastTarget = true;
  // The glass now takes the hit, and neither it nor its canvas has a Button, so the press counts
  // as one on nothing selectable.
  Click({500, 900});
  EXPECT_FALSE(engine.ui().IsAnySelected());
}

TEST_F(UiTest, HitTestingGoesFrontToBackAcrossCanvases) {
  GameObject& top = MakeCanvas(5);
  GameObject& bottom = MakeCanvas(0);  // later in the scene, but sorted below
  GameObject& upper = Element(top, {200, 200});
  upper.AddComponent<Image>();
  upper.AddComponent<Button>();
  GameObject& lower = Element(bottom, {400, 400});
  lower.AddComponent<Image>();
  lower.AddComponent<Button>();

  Click({540, 960});
  EXPECT_EQ(engine.ui().currentSelectedGameObject(), &upper);
  // x = 690 is past the upper button's right edge at 640 but inside the lower one, which reaches
  // 740.
  Click({540 + 150, 960});  // only the lower one is there
  EXPECT_EQ(engine.ui().currentSelectedGameObject(), &lower);

  DrawList list;
  engine.ui().AppendDraw(list);
  // Two plain images at four vertices each, so the second canvas's image starts at index 4.
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 340);  // the lower canvas draws first
  EXPECT_FLOAT_EQ(list.vertices[4].position.x, 440);

  // Equal orders fall back to scene order, not to the order the canvases were switched on in.
  top.GetComponent<Canvas>()->sortingOrder = 0;
  // Switching the canvas off and on makes it the last one enabled. If ties went by that order it
  // would be in front; by scene order the canvas created second is, so the lower button takes the
  // click.
  top.SetActive(false);
  top.SetActive(true);
  Click({540, 960});
  EXPECT_EQ(engine.ui().currentSelectedGameObject(), &lower);
}

// Surviving roots come after the scene's own in every order: searches, drawing, hit tests.
TEST_F(UiTest, PersistentRootsComeLastInSearchesDrawingAndHitTests) {
  // Created first, so only the move to the surviving roots can place it after the scene's canvas.
  GameObject& kept = MakeCanvas();
  GameObject& keptButton = Element(kept, {400, 400});
  keptButton.AddComponent<Image>();
  keptButton.AddComponent<Button>();
  engine.DontDestroyOnLoad(kept);
  GameObject& scene = MakeCanvas();
  GameObject& sceneButton = Element(scene, {200, 200});
  sceneButton.AddComponent<Image>();
  sceneButton.AddComponent<Button>();

  const auto buttons = engine.FindObjectsOfType<Button>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(&buttons[0]->gameObject(), &sceneButton);
  EXPECT_LT(engine.ScenePlace(sceneButton), engine.ScenePlace(keptButton));
  DrawList list;
  engine.ui().AppendDraw(list);
  ASSERT_EQ(list.vertices.size(), 8u);
  // The scene's button is 200 wide and starts at 440; the kept one is 400 wide and would start at
  // 340.
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 440);  // the scene's canvas draws first
  Click({540, 960});
  EXPECT_EQ(engine.ui().currentSelectedGameObject(), &keptButton);  // drawn on top, hit first
}

TEST_F(UiTest, EngineSelectsBeforeBehavioursRun) {
  GameObject& canvas = MakeCanvas();
  GameObject& button = Element(canvas, {200, 200});
  button.AddComponent<Image>();
  button.AddComponent<Button>();
  auto& probe = engine.CreateObject("Probe").AddComponent<SelectionProbe>();
  auto input = std::make_unique<testsupport::ScriptedPointer>();
  // The engine takes ownership on the next line, so this reference is how the test keeps feeding
  // events to the source.
  testsupport::ScriptedPointer& pointer = *input;
  engine.SetInputSource(std::move(input));
  engine.RunFrames(1);
  for (const InputEvent& e : {InputEvent{InputEvent::Kind::Down, {540, 960}},
                              InputEvent{InputEvent::Kind::Up, {540, 960}},
                              InputEvent{InputEvent::Kind::Down, {50, 50}}}) {
    pointer.next = {e};
    engine.RunFrames(1);
  }
  // No event, press on the button, release, press on empty space. The selection shows in the same
  // frame as its press; if behaviours ran before the UI, the entries would lag by one frame:
  // false, false, true, true.
  EXPECT_EQ(probe.seen, (std::vector<bool>{false, true, true, false}));
}

// The click's target is found through the id "counter" and its method by name. The Play button
// sets only its size and ends up centred on the canvas, where the tests press it.
const char* const kClickScene = R"({"objects": [
  {"name": "Counter", "id": "counter", "components": [{"type": "ClickCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "counter"}, "method": "Hit"}]}]}]}]})";

TEST_F(UiTest, ClickCallsTheWiredMethodOnceOnReleaseOverTheButton) {
  engine.LoadSceneJson(Json::parse(kClickScene), "click", "click.json");
  auto& counter = *engine.FindObjectOfType<ClickCounter>();
  auto& button = *engine.FindObjectOfType<Button>();
  auto audio = std::make_unique<NullAudioBackend>();
  // Taken before the backend is moved into the engine, so the test can still read how many sounds
  // were played.
  NullAudioBackend& sounds = *audio;
  engine.SetAudioBackend(std::move(audio));
  button.clickSound = std::make_shared<AudioClip>("click", "click.wav");

  Pointer(InputEvent::Kind::Down, {540, 960});
  // The press only arms the button; the method and the sound wait for the release.
  EXPECT_EQ(counter.hits, 0);
  EXPECT_TRUE(button.IsPressed());
  Pointer(InputEvent::Kind::Up, {540, 960});
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(sounds.played(), 1);

  // Dragged off before the release: no click.
  Pointer(InputEvent::Kind::Down, {540, 960});
  Pointer(InputEvent::Kind::Move, {900, 100});
  Pointer(InputEvent::Kind::Move, {900, 100});
  // Leaving the button's rect already drops the pressed state, before the release arrives.
  EXPECT_FALSE(button.IsPressed());
  Pointer(InputEvent::Kind::Up, {900, 100});
  EXPECT_EQ(counter.hits, 1);

  // Pressed elsewhere and released over the button: no click either.
  Pointer(InputEvent::Kind::Down, {900, 100});
  Pointer(InputEvent::Kind::Move, {540, 960});
  Pointer(InputEvent::Kind::Up, {540, 960});
  EXPECT_EQ(counter.hits, 1);

  button.interactable = false;
  Click({540, 960});
  // A button that is not interactable gives no call, no selection and no sound, so both counts
  // stay at 1.
  EXPECT_EQ(counter.hits, 1);
  EXPECT_FALSE(engine.ui().IsAnySelected());
  EXPECT_EQ(sounds.played(), 1);
}

TEST_F(UiTest, ClickWiringToAnUnknownMethodIsAContentError) {
  std::string scene = kClickScene;
  // The search includes the quotes, so 5 characters are replaced: three letters and two quotes.
  // The result is still valid JSON, which leaves the unknown method as the only thing wrong.
  scene.replace(scene.find("\"Hit\""), 5, "\"Nope\"");
  // Caught by hand because the test looks inside the error: it must name the scene file and the
  // missing method.
  try {
    engine.LoadSceneJson(Json::parse(scene), "click", "click.json");
    FAIL() << "the scene loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "click.json");
    EXPECT_NE(e.reason().find("Nope"), std::string::npos) << e.what();
  }
}

TEST_F(UiTest, SliderValueStaysInItsRangeAndDrivesItsFill) {
  GameObject& canvas = MakeCanvas();
  GameObject& bar = Element(canvas, {400, 40});
  auto& slider = bar.AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  struct Case {
    float set;
    bool whole;
    float expected;
  };
  // Values outside 0..10 stop at the nearer end, 3.6 rounds to 4 when only whole numbers are
  // allowed, and NaN, which no comparison could clamp, gives the minimum.
  for (const Case& c : {Case{15, false, 10}, Case{-3, false, 0}, Case{2.5f, false, 2.5f},
                        Case{3.6f, true, 4}, Case{std::nanf(""), false, 0}}) {
    slider.wholeNumbers = c.whole;
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
  }
  slider.wholeNumbers = false;
  slider.SetValue(8);
  // No SetValue follows, so the clamp has to happen on reading: the 8 set before reads as 5, and 5
  // of 5 is 1 when normalised.
  slider.maxValue = 5;  // a narrower range clamps what is read
  EXPECT_FLOAT_EQ(slider.value(), 5);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);

  // A Filled image takes the normalised value; a plain fill rect stretches to it.
  GameObject& fill = Element(bar, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  auto& image = fill.AddComponent<Image>();
  image.type = Image::Type::Filled;
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.SetValue(1);
  // 1 in the range 0..5 is 0.2; in the plain case below, 4 of 5 puts the right anchor at 0.8.
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.2f);
  image.type = Image::Type::Simple;
  slider.SetValue(4);
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.8f);

  // Dragging an interactable slider sets the value from the pointer along its track.
  Pointer(InputEvent::Kind::Down, {540 - 100, 960});  // a quarter of the way along
  // The track spans x 340..740, so a press at 440 is 100 / 400 = 0.25 along it, and 0.25 * 5 =
  // 1.25. The bar has no Image of its own, but the fill's image, now 340..660, covers that point.
  EXPECT_FLOAT_EQ(slider.value(), 1.25f);
  EXPECT_EQ(engine.ui().currentSelected(), &slider);
}

TEST_F(UiTest, FillAmountDrawsThatPartOfTheImage) {
  GameObject& canvas = MakeCanvas();
  auto& image = Element(canvas, {400, 200}).AddComponent<Image>();  // 340..740, 860..1060
  image.type = Image::Type::Filled;
  // Starts from an empty list every time, so vertices from an earlier fill do not mix with the new
  // ones.
  auto draw = [&] {
    DrawList list;
    engine.ui().AppendDraw(list);
    return list;
  };

  image.SetFillAmount(0.5f);
  DrawList list = draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // Bounds are gathered over all vertices, so the check does not depend on the order the corners
  // are written in.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& v : list.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
    // The texture is cut along with the shape: a half fill shows the left half of the picture, not
    // the whole picture squeezed.
    EXPECT_LE(v.uv.x, 0.5f);
  }
  EXPECT_FLOAT_EQ(minX, 340);
  EXPECT_FLOAT_EQ(maxX, 540);
  EXPECT_FLOAT_EQ(minY, 860);
  EXPECT_FLOAT_EQ(maxY, 1060);

  image.fillOrigin = 1;  // from the right
  for (const auto& v : draw().vertices) EXPECT_GE(v.position.x, 540);

  // Amounts are held to 0..1: -1 draws nothing at all, and 3 reads back as 1.
  image.SetFillAmount(-1);
  EXPECT_TRUE(draw().vertices.empty());
  image.SetFillAmount(3);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);

  // A quarter pie from the top, clockwise: only the top-right quarter of the rect.
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillOrigin = 2;
  image.SetFillAmount(0.25f);
  list = draw();
  ASSERT_FALSE(list.vertices.empty());
  // The slice must run out to the rect's own corner at (740, 860), not stop at an arc inside it.
  bool reachesCorner = false;
  for (const auto& v : list.vertices) {
    EXPECT_GE(v.position.x, 540 - 1e-3f);
    EXPECT_LE(v.position.y, 960 + 1e-3f);
    reachesCorner |= std::abs(v.position.x - 740) < 1e-3f && std::abs(v.position.y - 860) < 1e-3f;
  }
  EXPECT_TRUE(reachesCorner);
}

TEST_F(UiTest, TextDrawsAsATextTextureAtTheShownSize) {
  engine.SetRenderBackend(std::make_unique<NullRenderBackend>());  // measures len * size / 2
  SetOutput(540, 960);
  GameObject& canvas = MakeCanvas();
  auto& text = Element(canvas, {400, 200}).AddComponent<Text>();
  text.text = "Level 12";
  text.fontSize = 40;
  text.color = {1, 0, 0, 1};
  text.alignment = Text::Alignment::MiddleCenter;

  DrawList list;
  engine.ui().AppendDraw(list);
  ASSERT_EQ(list.textures.size(), 1u);
  const TextureRequest& t = list.textures[0];
  EXPECT_EQ(t.kind, TextureRequest::Kind::Text);
  EXPECT_EQ(t.text, "Level 12");
  // The 40 unit font is requested at the size it is shown, 40 * 0.5 = 20.
  EXPECT_EQ(t.fontPixelSize, 20);  // half-size output
  EXPECT_EQ(t.fontPath, Text::kDefaultFont);
  ASSERT_EQ(list.vertices.size(), 4u);
  // 80 x 20 pixels centred in the rect (170..370, 430..530).
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 230);
  EXPECT_FLOAT_EQ(list.vertices[0].position.y, 470);
  EXPECT_FLOAT_EQ(list.vertices[2].position.x, 310);
  EXPECT_EQ(list.vertices[0].color, text.color);

  // An unknown name falls back to the default font and leaves a log line that quotes the name.
  text.SetFont("NoSuchFont");
  EXPECT_EQ(text.fontPath(), Text::kDefaultFont);
  ASSERT_FALSE(Log::Lines().empty());
  EXPECT_NE(Log::Lines().back().text.find("\"NoSuchFont\""), std::string::npos);
  text.SetFont("DejaVuSans");
  EXPECT_EQ(text.fontPath(), std::string(Text::kFontDir) + "/DejaVuSans.ttf");
}

// A canvas's minimum touch target: a small button answers a press near it, its look unchanged;
// a graphic that is no button does not grow, and a wide one keeps its own width.
TEST_F(UiTest, SmallButtonsTakePressesWithinTheCanvasTouchTarget) {
  // The button reaches 45 from its centre, and a 144 minimum extends that to 72. So 60 and 70 hit
  // and 80 misses, while (60, 60), about 85 away in a straight line, still hits because the grown
  // area is a square.
  const struct {
    float minimum;
    glm::vec2 press;  // from the 90 x 90 button's centre, reference pixels
    bool hits;
  } cases[] = {
      {0, {40, 0}, true},    {0, {60, 0}, false},   {144, {60, 0}, true},
      {144, {0, -70}, true}, {144, {80, 0}, false}, {144, {60, 60}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minimum << " at " << c.press.x << "," << c.press.y);
    // A separate engine per case keeps the earlier buttons from answering the press.
    Engine e;
    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().minimumTouchTarget = c.minimum;
    GameObject& button = e.CreateObject("Button", &canvas);
    button.AddComponent<RectTransform>().sizeDelta = {90, 90};
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    GameObject& label = e.CreateObject("Label", &canvas);
    auto& rt = label.AddComponent<RectTransform>();
    rt.sizeDelta = {90, 90};
    rt.anchoredPosition = {400, 0};
    label.AddComponent<Image>();
    const glm::vec2 centre{540, 960};
    EXPECT_EQ(e.ui().SelectableAt(centre + c.press) != nullptr, c.hits);
    // 60 from the label's centre is outside its own 45 but inside 72, so this would hit if plain
    // graphics grew too.
    EXPECT_EQ(e.ui().Raycast(centre + glm::vec2(400 + 60, 0)), nullptr) << "no growth off buttons";
  }
}

}  // namespace
}  // namespace engine
