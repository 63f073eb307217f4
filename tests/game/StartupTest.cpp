// The start-up manager, the promotion feed and its views, against a feed served on 127.0.0.1.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/ui/Image.h"
#include "game/core/Vocabulary.h"
#include "game/startup/AdManager.h"
#include "game/startup/MenuAdPage.h"
#include "game/startup/PromotionFeedReader.h"
#include "game/startup/ShowInGameIcon.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"
#include "tests/support/WebSkip.h"

using namespace engine;
using game::AdManager;
using game::MenuAdPage;
using testsupport::LocalHttpServer;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A small PNG of one colour.
std::string Png(int w, int h, uint8_t r) {
  // The picture is encoded straight into a string of 65,536 bytes, which it must fit. The 0 passed
  // to the save call keeps the stream open, so that its position can be read as the encoded length
  // before it is closed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, 90, 160, 255));
  std::string out(1 << 16, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  IMG_SavePNG_RW(s, rw, 0);
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// A start-up scene with the manager and the feed reader on one object, a main menu with the
// promotion page and an icon, and level 1.
struct Content : testsupport::TempContent {
  // The argument is raw JSON, spliced in after the AdManager's type. It must be a list of members
  // without outer braces and without a comma at the end. The default hands over to the menu with
  // no hold.
  explicit Content(const std::string& startup = R"("NextSceneToload":"MainMenu","timetoload":0)")
      : testsupport::TempContent("startup") {
    Write("build.json", R"({"scenes":["Startup","MainMenu","1"]})");
    // These addresses are compared but not fetched: tests that read a feed replace them through
    // the feedUrl launch setting. The storePackageId is what marks a feed entry as the game's own.
    Write("config.json", R"({"promotionFeeds":{"Harrowmoor":"https://one.example/feed.xml",
        "Quenby":"https://two.example/feed.xml","Lintwhistle":"https://three.example/feed.xml"},
        "storePackageId":"org.example.inkfall"})");
    // The name matters more than the drawing: tests recognise a picture that could not be loaded
    // by the asset name promo_placeholder.
    Write("sprites/promo_placeholder.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    Scene("Startup", R"({"objects":[{"name":"Boot","components":[
        {"type":"AdManager",)" +
                         startup + R"(},{"type":"XMLReader"}]}]})");
    // The page finds its picture and close button through the ids "pic" and "close", so these must
    // match the refs in MenuAdPage. The icon stands beside the page and not under it, so hiding
    // the page leaves the icon alone.
    Scene(
        "MainMenu",
        R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"},{"type":"MenuPromotionStarter"}],"children":[
        {"name":"Page","id":"page","components":[{"type":"RectTransform"},
          {"type":"MenuAdPage","MenuAdImg":{"ref":"pic","component":"Image"},"CloseBtn":{"ref":"close"}}],
         "children":[
          {"name":"Picture","id":"pic","components":[{"type":"RectTransform"},{"type":"Image"}]},
          {"name":"CloseBtn","id":"close","components":[{"type":"RectTransform"}]}]},
        {"name":"Icon","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"ShowInGameIcon"}]}]}]})");
    Scene("1", R"({"objects":[{"name":"Level"}]})");
  }
};

// The server is declared before the engine and so outlives it, which lets requests still under way
// at the end of a test meet a live server. The pointer in opened belongs to the engine's network
// part and is good until the next Make.
class StartupTest : public ::testing::Test {
 protected:
  // Replaces any engine from before, so pointers taken from an earlier one no longer hold. The
  // network parts are swapped in before a scene is loaded, because the start-up objects may ask
  // for them as soon as they exist. Reachability is fixed by the test and links are recorded, but
  // the HTTP client is a real one.
  void Make(const Content& content, bool online, float timeoutSeconds = 10.0f,
            std::map<std::string, std::string> launch = {}) {
    EngineConfig cfg;
    cfg.contentDir = content.dir;
    cfg.launchSettings = std::move(launch);
    e = std::make_unique<testsupport::ContentEngine>(cfg);
    e->net().SetReachability(std::make_unique<FixedReachability>(online));
    e->net().SetHttpClient(std::make_unique<HttpClient>(HttpClient::Settings{timeoutSeconds, 3}));
    auto opener = std::make_unique<RecordingUrlOpener>();
    // The raw pointer has to be taken before the move hands the opener to the engine; afterwards
    // the local variable is empty.
    opened = opener.get();
    e->net().SetUrlOpener(std::move(opener));
    e->SetPictureDecoder(std::make_unique<SdlPictureDecoder>());
  }
  // Starts the run in the start-up scene with the feed address served locally.
  void Boot(const Content& content, bool online = true, float timeoutSeconds = 10.0f) {
    // The feedUrl launch setting wins over the channel's address from config.json, which is what
    // sends the reader to the local server. No frame has run when this returns, so a test can
    // still change objects before answers are handled.
    Make(content, online, timeoutSeconds, {{"feedUrl", server.Url("/feed.xml")}});
    e->LoadSceneNow("Startup");
  }
  static long Preemptions() {
    // Counts the involuntary context switches of the calling thread, not of the process, so other
    // busy threads do not disturb the measurement. The struct starts zeroed, so a failed call
    // yields 0.
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nivcsw;
  }
  // Frames until `done` holds, at most `seconds` of wall time; notes the longest frame. A frame
  // during which the system took the processor away says nothing about waiting on the network
  // (that would be a voluntary switch), so it is not counted.
  template <class F>
  bool RunUntil(F done, float seconds = 5.0f) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    // The condition is checked before the clock, so a result that arrives in the last frame still
    // counts. The limit is wall time while the game moves a sixtieth per round, so game timers of
    // several seconds can run out well inside it.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      const long preempted = Preemptions();
      const auto t0 = std::chrono::steady_clock::now();
      e->Frame(kFrame);
      const float took =
          std::chrono::duration<float>(std::chrono::steady_clock::now() - t0).count();
      if (Preemptions() == preempted) longestFrame = std::max(longestFrame, took);
      if (server.Waiting() > 0) ++framesWhileServerWaited;
      // The short sleep gives the local server and the running requests time to work; without it
      // the loop would race through game time while answers are still on their way.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void RunSeconds(float s) {
    // Adding one half rounds to the nearest frame: 0.1 s gives 6 frames and 0.25 s gives 15, even
    // if the division lands just below the whole number. It does not sleep, so it suits game
    // timers and not waits for the network.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) e->Frame(kFrame);
  }
  // Dereferences without a check, so a scene with the manager must have been loaded first. The
  // reference belongs to the current engine.
  AdManager& Ads() { return *AdManager::Instance(*e); }
  bool PageShown() {
    // Before the menu is loaded there is no page, and that counts as not shown, so tests may ask
    // on any screen.
    MenuAdPage* p = MenuAdPage::Instance(*e);
    return p && p->gameObject().activeSelf();
  }
  void Feed(const std::string& gameData) { server.Set("/feed.xml", gameData, "text/xml"); }
  // Pictures /p1.png ... /pN.png.
  void Pictures(int n) {
    // The red value is 20 times the number, so the pictures differ in colour. That fits a byte up
    // to 12, which gives 240; 13 would give 260 and wrap to 4.
    for (int i = 1; i <= n; ++i)
      server.Set("/p" + std::to_string(i) + ".png", Png(8, 8, static_cast<uint8_t>(20 * i)),
                 "image/png");
  }
  std::string P(int i) { return server.Url("/p" + std::to_string(i) + ".png"); }

  testsupport::QuietLog quiet;
  LocalHttpServer server;
  std::unique_ptr<testsupport::ContentEngine> e;
  RecordingUrlOpener* opened = nullptr;
  float longestFrame = 0;
  int framesWhileServerWaited = 0;  // frames that ended while an answer was still held back
};

// ------------------------------------------------------------------ start-up

TEST_F(StartupTest, HandsOverAfterItsDelayOnlineAndAtOnceOffline) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  for (bool online : {true, false}) {
    Content content(R"("NextSceneToload":"MainMenu","timetoload":2.5)");
    Make(content, online);
    e->LoadSceneNow("Startup");
    int frames = 0;
    // The cap of 400 frames, about 6.7 s, ends the loop if the hand-over never comes, and the
    // scene check after it then fails.
    while (e->activeSceneName() == "Startup" && frames < 400) {
      e->Frame(kFrame);
      ++frames;
    }
    EXPECT_EQ(e->activeSceneName(), "MainMenu") << online;
    // Online: the load starts 2.5 s after the first frame and applies a frame later.
    if (online) {
      // The delay is 150 frames long, so these two bounds accept about 151 to 153 frames: not
      // early, and at most a few frames late.
      EXPECT_GT(frames * kFrame, 2.5f);
      EXPECT_LT(frames * kFrame, 2.5f + 4 * kFrame);
    } else {
      EXPECT_LE(frames, 3);
    }
    // The menu is the active scene by now, so the manager has outlived the scene it was created
    // in. It also answers to "AdManager", although the scene calls its object "Boot".
    EXPECT_EQ(Ads().name(), "AdManager");
    EXPECT_TRUE(Ads().gameObject().activeInHierarchy());
  }
}

// The browser's download counts as held: what is left of the 2.5 s, none after a slow one;
// a value that is no number changes nothing.
TEST_F(StartupTest, TheTimeThePageTookToLoadCountsAsHeld) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  const struct {
    // The hold is 2.5 less the time waited, but not below 0: 1.5 leaves 1.0 and 6.0 leaves
    // nothing. "nan" is listed beside "soon" because number parsers commonly accept it, and
    // comparisons with it are false, which could upset the countdown.
    const char* waited;
    float hold;
  } cases[] = {{"1.5", 1.0f}, {"2.4", 0.1f}, {"6.0", 0.0f}, {"nan", 2.5f}, {"soon", 2.5f}};
  for (const auto& c : cases) {
    Content content(R"("NextSceneToload":"MainMenu","timetoload":2.5)");
    Make(content, true, 10.0f, {{game::LaunchSettings::WaitedBeforeStart, c.waited}});
    e->LoadSceneNow("Startup");
    int frames = 0;
    while (e->activeSceneName() == "Startup" && frames < 400) {
      e->Frame(kFrame);
      ++frames;
    }
    EXPECT_EQ(e->activeSceneName(), "MainMenu") << c.waited;
    // At least, not more than: with a hold of 0 the lower bound must not ask for any extra time.
    EXPECT_GE(frames * kFrame, c.hold) << c.waited;
    EXPECT_LT(frames * kFrame, c.hold + 4 * kFrame) << c.waited;
  }
}

TEST_F(StartupTest, WithoutTheMenuSceneTheFirstLevelFollows) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Content content(R"("NextSceneToload":"MainMenu","timetoload":0)");
  // build.json still lists the menu, so it is the missing scene file that has to trigger the
  // fallback.
  std::filesystem::remove(content.dir / "scenes/MainMenu.json");
  Make(content, false);
  e->LoadSceneNow("Startup");
  RunSeconds(0.1f);
  EXPECT_EQ(e->activeSceneName(), "1");
  EXPECT_TRUE(Log::Contains("start-up: no scene \"MainMenu\", loading \"1\" instead"));
}

TEST_F(StartupTest, OneManagerForTheWholeRun) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Content content;
  Make(content, false);
  e->LoadSceneNow("Startup");
  RunSeconds(0.1f);
  AdManager* first = AdManager::Instance(*e);
  ASSERT_NE(first, nullptr);
  // Set by hand as a witness: a manager rebuilt by the second visit would have the flag back at
  // false.
  first->iconsLoaded = true;
  e->LoadSceneNow("Startup");  // the game comes back to the start-up scene
  RunSeconds(0.1f);
  EXPECT_EQ(AdManager::Instance(*e), first);
  // The scene brings its own manager again on the second load, so a count of 1 means that the
  // newcomer has gone and the first one stayed.
  EXPECT_EQ(e->FindObjectsOfType<AdManager>().size(), 1u);
  EXPECT_TRUE(first->iconsLoaded);
  // Offline and with no hold, a working second manager would have left for the menu well within
  // the 0.1 s just run.
  EXPECT_EQ(e->activeSceneName(), "Startup");  // the second one's hand-over never ran
}

TEST_F(StartupTest, MarkMenuLoadedWritesOneLineOnce) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Content content;
  Make(content, false);
  e->LoadSceneNow("Startup");
  e->Frame(kFrame);
  // Two calls before the second is up must share one result. The flag is still off after 0.9 s and
  // on after 1.1 s, and the log has a single line; a timer for each call would write two.
  Ads().MarkMenuLoaded(1.0f, true);
  Ads().MarkMenuLoaded(1.0f, true);
  RunSeconds(0.9f);
  EXPECT_FALSE(Ads().menuLoaded);
  RunSeconds(0.2f);
  EXPECT_TRUE(Ads().menuLoaded);
  EXPECT_EQ(Log::Count("-------- CallToOpenMenuScene IsFromXml=True"), 1);
}

TEST_F(StartupTest, TheChannelChoosesTheFeed) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  struct Case {
    std::string channel;
    std::map<std::string, std::string> launch;
    std::string feed;
  };
  // The channel is spliced in as JSON, so it is either a quoted name or a bare number. Numbers
  // count from 0 in the order of config.json: 2 picks the third address, while 7 is out of range.
  // The last case shows that a launch setting beats the channel.
  const Case cases[] = {
      {R"("Harrowmoor")", {}, "https://one.example/feed.xml"},
      {R"("Quenby")", {}, "https://two.example/feed.xml"},
      {"2", {}, "https://three.example/feed.xml"},
      {"7", {}, "https://scene.example/own.xml"},  // no such channel: the scene's address stays
      {R"("Quenby")", {{"feedUrl", "http://127.0.0.1:9/feed.xml"}}, "http://127.0.0.1:9/feed.xml"},
  };
  for (const auto& c : cases) {
    Content content(
        R"("NextSceneToload":"MainMenu","timetoload":9,"AllCommonUrl":"https://scene.example/own.xml","channelName":)" +
        c.channel);
    Make(content, false, 10.0f, c.launch);
    e->LoadSceneNow("Startup");
    // Read straight after the load with no frame run, so the address has to be settled while the
    // scene is being loaded.
    EXPECT_EQ(Ads().feedUrl, c.feed) << c.channel;
  }
}

// ------------------------------------------------------------------ feed

TEST_F(StartupTest, NumberedAttributesPairByPosition) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  // Picture 3 is served but left out of the feed, so the count of requests for it further down
  // shows that the reader does not make up addresses to fill the gap.
  Pictures(4);
  Feed(R"(<GameData><moregames mgImgLink1=")" + P(1) + R"(" mgImgLink2=")" + P(2) +
       R"(" mgImgLink4=")" + P(4) +
       R"(" mgLinkto1="https://a.example/1" mgLinkto2="https://a.example/2"
       mgLinkto3="https://a.example/3" mgLinkto4="https://a.example/4"/><iconpromo/></GameData>)");
  Content content;
  Boot(content);
  // The page exists only once the menu is loaded, so the condition tests for it before reading its
  // flag.
  ASSERT_TRUE(RunUntil(
      [&] { return MenuAdPage::Instance(*e) && MenuAdPage::Instance(*e)->portraitLoaded; }));
  EXPECT_EQ(Ads().portraitPromotions.PictureAddresses(),
            (std::vector<std::string>{P(1), P(2), P(4)}));
  // Gaps close before pairing: the third picture is number 4 but takes link 3, and link 4 is
  // dropped because there is no fourth picture to hold it.
  EXPECT_EQ(Ads().portraitPromotions.Links(),
            (std::vector<std::string>{"https://a.example/1", "https://a.example/2",
                                      "https://a.example/3"}));
  ASSERT_EQ(Ads().portraitPromotions.Pictures().size(), 3u);
  for (const auto& s : Ads().portraitPromotions.Pictures()) {
    ASSERT_TRUE(s && s->picture());
    EXPECT_EQ(s->picture()->size(), glm::ivec2(8, 8));
  }
  EXPECT_EQ(server.Hits("/p3.png"), 0);
  EXPECT_TRUE(Log::Contains("implement code"));
  // One line for the moregames section and one for iconpromo, even though the second has no
  // pictures.
  EXPECT_EQ(Log::Count("---------- ReadingXmlData ------------"), 2);
  EXPECT_FALSE(Ads().iconsLoaded);  // a section without pictures never completes
}

TEST_F(StartupTest, TwelvePicturesGiveTen) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(12);
  for (int i = 1; i <= 12; ++i) {  // each answer takes 40 ms: a frame that waited would show it
    LocalHttpServer::Route r;
    r.body = Png(8, 8, static_cast<uint8_t>(20 * i));
    r.contentType = "image/png";
    r.delayMs = 40;
    server.Set("/p" + std::to_string(i) + ".png", r);
  }
  std::string attrs;
  for (int i = 1; i <= 12; ++i)
    attrs += " iconimg" + std::to_string(i) + "=\"" + P(i) + "\" iconLinkto" + std::to_string(i) +
             "=\"https://b.example/" + std::to_string(i) + "\"";
  Feed("<GameData><iconpromo" + attrs + "/></GameData>");
  Content content;
  Boot(content);
  ASSERT_TRUE(RunUntil([&] { return Ads().iconsLoaded; }));
  // Entries beyond the tenth are left out before any download: links end at number 10 and the
  // server sees one request for the feed plus ten for pictures.
  EXPECT_EQ(Ads().iconPromotions.Pictures().size(), 10u);
  EXPECT_EQ(Ads().iconPromotions.Links().back(), "https://b.example/10");
  EXPECT_EQ(server.TotalHits(), 1 + 10);
  EXPECT_EQ(server.Hits("/p11.png"), 0);
  // The feed was read while requests ran: frames went on while the server held its answers
  // back, so no frame waited for the network. (The longest frame is noted, not judged.)
  RecordProperty("longest_frame_us", static_cast<int>(longestFrame * 1e6f));
  // Counts frames that finished while the server was still holding an answer. A game that blocked
  // on a request could hardly collect several of these.
  EXPECT_GT(framesWhileServerWaited, 3);
}

// Pictures decoded past the budget show the stand-in: a feed of many large pictures cannot
// take the game's memory. (Each is also kept at most at the page's size: PictureDecoderTest.)
TEST_F(StartupTest, PicturesPastTheBudgetShowTheStandIn) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(4);
  std::string attrs;
  for (int i = 1; i <= 4; ++i)
    attrs += " iconimg" + std::to_string(i) + "=\"" + P(i) + "\" iconLinkto" + std::to_string(i) +
             "=\"https://b.example/" + std::to_string(i) + "\"";
  Feed("<GameData><iconpromo" + attrs + "/></GameData>");
  Content content;
  Boot(content);
  // Two pictures of 8 x 8 pixels at 4 bytes each, 512 bytes in all. Boot has run no frame yet, so
  // the budget is in place before the first picture is handled.
  e->FindObjectOfType<game::PromotionFeedReader>()->pictureBudgetBytes = 2 * 8 * 8 * 4;
  ASSERT_TRUE(RunUntil([&] { return Ads().iconsLoaded; }));
  const auto pictures = Ads().iconPromotions.Pictures();
  ASSERT_EQ(pictures.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(pictures[i]);
    // An entry past the budget still gets a sprite, only without a decoded picture behind it. The
    // list therefore stays as long as the feed, and positions still match the links.
    EXPECT_EQ(pictures[i]->picture() != nullptr, i < 2);
  }
  EXPECT_EQ(server.Hits("/p4.png"), 1);  // fetched, then refused before decoding
  int warned = 0;
  // The comparison adds 1 for a matching line and 0 for others. Two warnings are due, one for each
  // of the pictures 3 and 4.
  for (const auto& line : Log::Lines())
    warned += line.text.find("spent the budget") != line.text.npos;
  EXPECT_EQ(warned, 2);
}

TEST_F(StartupTest, ARepeatedAddressIsFetchedOnce) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(2);
  Feed(
      R"(<GameData><moregames mgImgLink1=")" + P(1) + R"(" mgImgLink2=")" + P(2) +
      R"(" mgImgLink3=")" + P(1) +
      R"(" mgLinkto1="https://a.example/1" mgLinkto2="https://a.example/2" mgLinkto3="https://a.example/3"/></GameData>)");
  Content content;
  Boot(content);
  ASSERT_TRUE(RunUntil(
      [&] { return MenuAdPage::Instance(*e) && MenuAdPage::Instance(*e)->portraitLoaded; }));
  // Three entries name two addresses. The test adds up the hits of both, so a second fetch of the
  // repeated one would make it 3.
  EXPECT_EQ(server.Hits("/p1.png") + server.Hits("/p2.png"), 2);
  ASSERT_EQ(Ads().portraitPromotions.Pictures().size(), 3u);
  EXPECT_EQ(Ads().portraitPromotions.Pictures()[2],
            Ads().portraitPromotions.Pictures()[0]);  // the same picture object
  EXPECT_NE(Ads().portraitPromotions.Pictures()[1], Ads().portraitPromotions.Pictures()[0]);
}

TEST_F(StartupTest, LandscapeReadsItsOwnSection) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(2);
  Feed(R"(<GameData><moregames mgImgLink1=")" + P(1) + R"(" mgLinkto1="https://a.example/1"/>
       <landscapepromo landscImgLink1=")" +
       P(2) + R"(" landLinkto1="https://l.example/1"/>
       <iconpromo iconimg1=")" +
       P(1) + R"(" iconLinkto1="https://i.example/1"/></GameData>)");
  // With IsPortrait false the moregames section is passed over although the feed fills it, so the
  // portrait list must stay empty. The icons are read in either orientation.
  Content content(R"("NextSceneToload":"MainMenu","timetoload":0,"IsPortrait":false)");
  Boot(content);
  // Icons and landscape pictures finish independently, so the wait asks for both before the lists
  // are compared.
  ASSERT_TRUE(RunUntil([&] {
    return Ads().iconsLoaded && MenuAdPage::Instance(*e) &&
           MenuAdPage::Instance(*e)->landscapeLoaded;
  }));
  EXPECT_TRUE(Ads().portraitPromotions.PictureAddresses().empty());
  EXPECT_EQ(Ads().landscapePromotions.Links(), std::vector<std::string>{"https://l.example/1"});
  EXPECT_EQ(Ads().iconPromotions.Links(), std::vector<std::string>{"https://i.example/1"});
  // One header for the landscape section, one for the icons; both are debug lines.
  int headers = 0;
  for (const auto& l : Log::Lines())
    if (l.text == "---------- ReadingXmlData ------------") {
      ++headers;
      EXPECT_EQ(l.level, LogLevel::Debug);
    }
  EXPECT_EQ(headers, 2);
  // The page shows the landscape entry 3 s after the landscape pictures are in.
  ASSERT_TRUE(RunUntil([&] { return PageShown(); }));
  EXPECT_EQ(MenuAdPage::Instance(*e)->shownLink(), "https://l.example/1");
}

TEST_F(StartupTest, TheGamesOwnEntryLeavesFiveSecondsAfterTheLastPicture) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(3);
  // The second link carries the id that config.json gives as storePackageId, which makes it the
  // game's own entry.
  Feed(
      R"(<GameData><moregames mgImgLink1=")" + P(1) + R"(" mgImgLink2=")" + P(2) +
      R"(" mgImgLink3=")" + P(3) +
      R"(" mgLinkto1="https://a.example/1" mgLinkto2="https://store.example/details?id=org.example.inkfall"
       mgLinkto3="https://a.example/3"/></GameData>)");
  Content content;
  Boot(content);
  ASSERT_TRUE(RunUntil(
      [&] { return MenuAdPage::Instance(*e) && MenuAdPage::Instance(*e)->portraitLoaded; }));
  // The two runs bracket the moment: at 4.9 s the entry is still there, at 5.1 s it is gone.
  RunSeconds(4.9f);
  EXPECT_EQ(Ads().portraitPromotions.Links().size(), 3u);
  RunSeconds(0.2f);
  EXPECT_EQ(Ads().portraitPromotions.Links(),
            (std::vector<std::string>{"https://a.example/1", "https://a.example/3"}));
  // Address, picture and link leave together, so the later entry moves up whole: position 1 now
  // holds picture 3 with link 3.
  EXPECT_EQ(Ads().portraitPromotions.PictureAddresses(), (std::vector<std::string>{P(1), P(3)}));
  ASSERT_EQ(Ads().portraitPromotions.Pictures().size(), 2u);
  EXPECT_EQ(Ads().portraitPromotions.Pictures()[1]->AssetName(), "promotion " + P(3));
  // Three lines for three entries: removing the second while walking the list must not make the
  // walk skip the third.
  EXPECT_EQ(Log::Count("checking"), 3);
  EXPECT_EQ(Log::Count("+++++++++++++++++++++++"), 3);
}

TEST_F(StartupTest, PicturesInBeforeTheMenuOpenThePageOnceOnTheMenu) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(2);
  Feed(R"(<GameData><moregames mgImgLink1=")" + P(1) + R"(" mgImgLink2=")" + P(2) +
       R"(" mgLinkto1="https://a.example/1" mgLinkto2="https://a.example/2"/></GameData>)");
  // The long hold keeps the run on the start-up scene until the pictures are in, so that the
  // pictures come first and the menu second. The test then loads the menu itself.
  Content content(R"("NextSceneToload":"MainMenu","timetoload":1000)");
  Boot(content);
  ASSERT_TRUE(RunUntil([&] { return Ads().FullScreenPicturesReady(); }));
  RunSeconds(0.1f);
  EXPECT_FALSE(Ads().promotionOpened());  // the splash has no page to open
  e->LoadSceneNow("MainMenu");
  // The 3 s count from the arrival on the menu and not from the pictures: the page is hidden at
  // 2.9 s and shown at 3.1 s.
  RunSeconds(2.9f);
  EXPECT_FALSE(PageShown());
  RunSeconds(0.2f);
  EXPECT_TRUE(PageShown());
  e->LoadSceneNow("MainMenu");  // back on the menu later: once per run is enough
  // Four seconds are longer than the 3 s delay, so a second opening would have shown by now.
  RunSeconds(4.0f);
  EXPECT_FALSE(PageShown());
}

TEST_F(StartupTest, FeedsThatGoWrong) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  LocalHttpServer::Route big;
  // The 300 KiB of blanks keep the markup well formed, so the size alone has to be the reason for
  // the error.
  big.body =
      "<GameData><moregames mgImgLink1=\"x\"/>" + std::string(300 * 1024, ' ') + "</GameData>";
  server.Set("/big.xml", big);
  LocalHttpServer::Route slow;
  slow.body = "<GameData></GameData>";
  // The answer arrives in small steps with pauses, so no single pause reaches the 0.5 s limit used
  // below; the limit has to apply to the request as a whole.
  slow.trickleMs = 100;
  server.Set("/slow.xml", slow);
  LocalHttpServer::Route loop;
  loop.status = 302;
  loop.location = "/loop.xml";
  server.Set("/loop.xml", loop);
  // Copies the 302 answer and changes the target: here the redirect leaves http for a local file,
  // which must end in an error like the endless loop.
  LocalHttpServer::Route toFile = loop;
  toFile.location = "file:///etc/passwd";
  server.Set("/file.xml", toFile);
  // The next two do arrive, and part ways after that: text that does not parse is logged as an
  // error, while good markup with another root element merely gets a debug line.
  server.Set("/broken.xml", "no markup at all", "text/xml");
  server.Set("/other.xml", "<Other><moregames mgImgLink1=\"x\"/></Other>", "text/xml");
  struct Case {
    const char* path;
    const char* line;
    LogLevel level;
  };
  const Case cases[] = {
      {"/missing.xml", "---------- error DoSomething", LogLevel::Debug},
      {"/big.xml", "---------- error DoSomething", LogLevel::Debug},
      {"/slow.xml", "---------- error DoSomething", LogLevel::Debug},
      {"/loop.xml", "---------- error DoSomething", LogLevel::Debug},
      {"/file.xml", "---------- error DoSomething", LogLevel::Debug},
      {"/broken.xml", "----------------Error loading :\n", LogLevel::Error},
      {"/other.xml", "implement code", LogLevel::Debug},
  };
  for (const auto& c : cases) {
    // The cases share expected lines, so a line left from the case before would satisfy the wait
    // at once.
    Log::Clear();
    Content content;
    Make(content, true, 0.5f, {{"feedUrl", server.Url(c.path)}});
    e->LoadSceneNow("Startup");
    ASSERT_TRUE(RunUntil(
        [&] {
          // Compares the start of the line, because the text after it can differ from case to
          // case; the level must match too.
          for (const auto& l : Log::Lines())
            if (l.text.starts_with(c.line) && l.level == c.level) return true;
          return false;
        },
        3.0f))
        << c.path;
    // The extra 0.2 s gives a late effect the chance to show before the lists, the log and the
    // page are checked.
    RunSeconds(0.2f);
    EXPECT_TRUE(Ads().portraitPromotions.PictureAddresses().empty()) << c.path;
    EXPECT_FALSE(Log::Contains("---------- ReadingXmlData")) << c.path;
    EXPECT_FALSE(PageShown()) << c.path;
  }
}

// Scene data and dumps see each section as its three lists; links fill the first entries.
TEST(PromotionFields, SceneListsBecomeEntriesAndReadBackTheSame) {
  // Needs no server or scene: the manager is built from JSON, and the fields are then read back
  // through the type's field table.
  testsupport::ContentEngine engine;
  const Json boot = Json::parse(R"({"name":"Boot","components":[{"type":"AdManager",
      "NextSceneToload":"","MgImgLinkList":["p1","p2","p3"],"MgLinkToList":["l1","l2"],
      "IconToList":["i1"]}]})");
  auto* ads = engine.InstantiateJson(boot, "boot.json", nullptr).GetComponent<AdManager>();
  ASSERT_NE(ads, nullptr);
  const game::PromotionList& portrait = ads->portraitPromotions;
  // Three addresses and two links make three entries. Links go to the first entries in order, so
  // entry 1 has l2 and entry 2, counted from 0, has none.
  ASSERT_EQ(portrait.entries.size(), 3u);
  EXPECT_EQ(portrait.LinkedCount(), 2u);
  EXPECT_EQ(portrait.entries[1].pictureAddress, "p2");
  EXPECT_EQ(*portrait.entries[1].link, "l2");
  EXPECT_FALSE(portrait.HasLink(2));
  EXPECT_EQ(ads->iconPromotions.entries.size(), 1u);  // a link without a picture address yet
  const TypeInfo& type = TypeOf<AdManager>(engine);
  // Reading back must not pad: the link list has two items again, not three with an empty one. The
  // picture list does have one place per entry although nothing was loaded, and an unused list
  // comes back as an empty array.
  EXPECT_EQ(type.FindField("MgImgLinkList")->write(*ads), Json::parse(R"(["p1","p2","p3"])"));
  EXPECT_EQ(type.FindField("MgLinkToList")->write(*ads), Json::parse(R"(["l1","l2"])"));
  EXPECT_EQ(type.FindField("MgImgList")->write(*ads).size(), 3u);
  EXPECT_EQ(type.FindField("LandToList")->write(*ads), Json::array());
}

TEST_F(StartupTest, AMissingSectionKeepsItsLists) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Feed("<GameData><moregames/></GameData>");
  Content content;
  Boot(content);
  // Done before the first frame, so the link is in the list when the feed is read.
  Ads().iconPromotions.SetLinks({"https://kept.example/"});  // no "iconpromo" section: these stay
  // The header line is written for the absent icon section as well, so a count of 2 says that both
  // were handled, not that both were present.
  ASSERT_TRUE(RunUntil([&] { return Log::Count("---------- ReadingXmlData ------------") == 2; }));
  RunSeconds(0.5f);
  // An empty section: lists emptied, no completion.
  EXPECT_TRUE(Ads().portraitPromotions.PictureAddresses().empty());
  EXPECT_FALSE(MenuAdPage::Instance(*e)->portraitLoaded);
  EXPECT_FALSE(Ads().iconsLoaded);
  EXPECT_EQ(Ads().iconPromotions.Links(), std::vector<std::string>{"https://kept.example/"});
}

TEST_F(StartupTest, OfflineMakesNoRequest) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  // The feed is ready to be served, so a count of 0 requests means that none was sent, not that
  // there was nothing to fetch.
  Feed("<GameData/>");
  Content content;
  Boot(content, false);
  RunSeconds(0.5f);
  EXPECT_TRUE(Log::Contains("No Internet Connection to get XML data"));
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_EQ(e->activeSceneName(), "MainMenu");
}

TEST_F(StartupTest, HostilePicturesAndLinks) {
  INKFALL_SKIP_UNDER_NODE("serves its feeds from a local HTTP server");
  Pictures(1);
  std::string huge = "\x89PNG\r\n\x1a\n";
  // The length of 21 is needed because the text contains zero bytes, and a string built without it
  // would end at the first one. The file has a header and no real picture data, so the size must
  // be refused from the header alone.
  huge +=
      std::string("\0\0\0\x0dIHDR\0\0\xc3\x50\0\0\xc3\x50\x08\x06\0\0\0", 21);  // 50,000 x 50,000
  huge += std::string(64, '\0');
  server.Set("/huge.png", huge, "image/png");
  server.Set("/page.html", "<html>not a picture</html>", "text/html");
  // Four pictures fail in four ways: too large, wrong type, not found and a forbidden scheme. The
  // last raw string needs its X delimiter, because alert(1) followed by a quote would end a plain
  // one.
  Feed(R"(<GameData><iconpromo iconimg1=")" + server.Url("/huge.png") + R"(" iconimg2=")" +
       server.Url("/page.html") + R"(" iconimg3=")" + server.Url("/none.png") +
       R"X(" iconimg4="file:///etc/passwd"
       iconLinkto1="javascript:alert(1)" iconLinkto2="file:///etc/passwd" iconLinkto3="https://ok.example/"
       iconLinkto4="https://ok.example/4"/></GameData>)X");
  Content content;
  Boot(content);
  // A failed picture counts as finished. If it did not, one bad address would keep the icons from
  // ever being ready.
  ASSERT_TRUE(RunUntil([&] { return Ads().iconsLoaded; }));
  ASSERT_EQ(Ads().iconPromotions.Pictures().size(), 4u);
  for (const auto& s : Ads().iconPromotions.Pictures()) {
    ASSERT_TRUE(s);
    EXPECT_EQ(s->AssetName(), "promo_placeholder");  // a visible stand-in for each
  }
  EXPECT_TRUE(Log::Contains("promotion picture not loaded from " + server.Url("/huge.png") +
                            ": picture of 50000 x 50000 pixels is larger than 4096 x 4096"));
  EXPECT_TRUE(Log::Contains("promotion picture not loaded from " + server.Url("/page.html") +
                            ": not a PNG, JPEG or WebP picture"));
  EXPECT_TRUE(Log::Contains("promotion picture not loaded from " + server.Url("/none.png") +
                            ": HTTP status 404"));
  EXPECT_TRUE(
      Log::Contains("promotion picture not loaded from file:///etc/passwd: only http and https "
                    "addresses are fetched"));
  // Links that are not web addresses are never opened.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd"}) {
    // Goes straight to the opener, past the page and the icon, so the refusal has to come from the
    // opener itself and protects both callers.
    e->net().urlOpener().Open(link);
    EXPECT_TRUE(
        Log::Contains(std::string("not opening \"") + link + "\": only http and https addresses"));
  }
  EXPECT_TRUE(opened->opened().empty());
}

// ------------------------------------------------------------------ views

class PromotionViewTest : public StartupTest {
 protected:
  // Offline, so no feed overwrites the entries put in by hand. The start-up scene must run first,
  // since it creates the manager that holds them. The entries have a link but no address and no
  // picture, and links differ by host: a.example for the page, i.example for icons.
  void Open(size_t entries, bool iconsReady = true) {
    Make(content, false);
    e->LoadSceneNow("Startup");
    RunSeconds(0.1f);  // hands over to the menu at once
    for (size_t i = 0; i < entries; ++i) {
      Ads().portraitPromotions.entries.push_back(
          {"", nullptr, "https://a.example/" + std::to_string(i)});
      Ads().iconPromotions.entries.push_back(
          {"", nullptr, "https://i.example/" + std::to_string(i)});
    }
    Ads().iconsLoaded = iconsReady;
  }
  // Returns the button's object, whose scale the tests read; closing the page is a separate method
  // on MenuAdPage.
  GameObject& Close() { return *MenuAdPage::Instance(*e)->closeButton; }
  Content content;
};

TEST_F(PromotionViewTest, EveryEntryCanBeShownTheLastIncluded) {
  Open(3);
  std::set<std::string> shown;
  // Sixty tries make a miss very unlikely: with an even random pick among three, the chance that
  // one entry never comes up is about 3 * (2/3)^60, less than one in ten billion. A range that
  // stops one short would leave out the last entry each time.
  for (int i = 0; i < 60; ++i) {
    Ads().OpenPromotionSoon();
    RunSeconds(0.25f);
    ASSERT_TRUE(PageShown());
    shown.insert(MenuAdPage::Instance(*e)->shownLink());
    // The page has to be closed before the next round, or the check that it is shown would pass on
    // the old opening.
    MenuAdPage::Instance(*e)->Close();
  }
  EXPECT_EQ(shown, (std::set<std::string>{"https://a.example/0", "https://a.example/1",
                                          "https://a.example/2"}));
}

TEST_F(PromotionViewTest, NoEntriesNoPageAndNoIcon) {
  Open(0);
  Ads().OpenPromotionLater();
  // Longer than the 3 s delay of the later opening, so the page had its chance and stayed away for
  // want of entries.
  RunSeconds(3.5f);
  EXPECT_FALSE(PageShown());
  EXPECT_FALSE(e->Find("Icon"));  // hidden itself
}

TEST_F(PromotionViewTest, TheCloseButtonGrowsInOnlyTheFirstTime) {
  Open(1);
  Ads().OpenPromotionSoon();
  // The opening comes a short while after the call: not yet at 0.1 s, but by 0.25 s. The growth is
  // timed from the showing, not from the call.
  RunSeconds(0.1f);
  EXPECT_FALSE(PageShown());
  RunSeconds(0.15f);
  ASSERT_TRUE(PageShown());
  EXPECT_EQ(Close().transform().localScale().x, 0.0f);
  RunSeconds(1.9f);
  EXPECT_EQ(Close().transform().localScale().x, 0.0f);  // grows from 2 s after showing
  RunSeconds(0.3f);
  // A sine ease-in follows 1 - cos(t * pi / 2), which is about 0.29 at half time where an even
  // growth would be at 0.5. The upper bound therefore tells the two apart near the middle.
  const float mid = Close().transform().localScale().x;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 0.5f);  // sine ease-in: slow at first
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Close().transform().localScale().x, 1.0f);
  MenuAdPage::Instance(*e)->OpenLink();
  EXPECT_EQ(opened->opened(), std::vector<std::string>{"https://a.example/0"});
  MenuAdPage::Instance(*e)->Close();
  EXPECT_FALSE(PageShown());
  // Same page, second opening: the button must be at full size within the 0.25 s, with neither the
  // wait nor the growth again.
  Ads().OpenPromotionSoon();
  RunSeconds(0.25f);
  ASSERT_TRUE(PageShown());
  EXPECT_FLOAT_EQ(Close().transform().localScale().x, 1.0f);  // at once the second time
}

TEST_F(PromotionViewTest, IconsWaitForTheirPictures) {
  Open(1, false);
  EXPECT_FALSE(e->Find("Icon"));  // before the icons are in, it hides itself
  Ads().iconsLoaded = true;
  // An icon that has hidden itself is not brought back by the flag alone. Loading the menu again
  // makes a new icon, which finds the pictures ready.
  e->LoadSceneNow("MainMenu");
  e->Frame(kFrame);
  GameObject* icon = e->Find("Icon");
  ASSERT_TRUE(icon);
  auto* view = icon->GetComponent<game::ShowInGameIcon>();
  EXPECT_EQ(view->link(), "https://i.example/0");
  EXPECT_TRUE(Log::Contains("https://i.example/0"));
  // The entry was made with no picture, so the icon falls back to the placeholder and still keeps
  // its link.
  EXPECT_EQ(icon->GetComponent<Image>()->sprite->AssetName(), "promo_placeholder");
  view->OnButtonClick();
  EXPECT_EQ(opened->opened(), std::vector<std::string>{"https://i.example/0"});
}

}  // namespace

namespace {

// The shipped start-up scene and page template, as the game loads them.
TEST(StartupContentTest, TheShippedSceneHandsOverAndThePageTemplateLoads) {
  // Declared before the engine so that it is destroyed after it and still covers what the engine
  // logs while shutting down.
  const testsupport::QuietLog quiet;
  testsupport::ContentEngine e;
  // Must stop the test here, since front() on an empty list is undefined.
  ASSERT_FALSE(e.buildList().empty());
  EXPECT_EQ(e.buildList().front(), "Startup");
  e.LoadSceneNow("Startup");
  e.Frame(kFrame);
  ASSERT_TRUE(AdManager::Instance(e));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // address begins with https.
  EXPECT_EQ(AdManager::Instance(e)->feedUrl.rfind("https://", 0), 0u);
  // Offline there is no hold, so five more frames are ample; the bound keeps a failed hand-over
  // from looping forever.
  for (int i = 0; i < 5 && e.activeSceneName() == "Startup"; ++i) e.Frame(kFrame);  // offline
  EXPECT_EQ(e.activeSceneName(), e.SceneExists("MainMenu") ? "MainMenu" : "1");
  ASSERT_TRUE(e.Instantiate("PromotionPage"));
  // The page hides itself on creation, yet it must still be reachable through Instance, because
  // the manager opens it later.
  MenuAdPage* page = MenuAdPage::Instance(e);
  ASSERT_TRUE(page && page->image && page->closeButton);
  EXPECT_FALSE(page->gameObject().activeSelf());
  // The scale of 0 is the starting point of the close button's first growth.
  EXPECT_EQ(page->closeButton->transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(Log::Count("No Internet Connection to get XML data"), 1);
  EXPECT_FALSE(e.net().reachability().IsReachable());
  EXPECT_TRUE(AdManager::Instance(e)->portraitPromotions.entries.empty()) << "no feed was read";
}

}  // namespace
