// The inkfall executable: plays windowed, or runs headless for tests, replays and dumps.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/platform/Host.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenefile/StateDump.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteStore.h"
#include "game/GameTypes.h"
#include "game/core/Vocabulary.h"
#include "game/editor/EditorSession.h"
#include "game/level/GameManager.h"
#include "game/share/LevelImport.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ProofRun.h"
#include "game/share/ShareCode.h"
#include "game/share/ShippedLevel.h"

namespace {

// Printed whole by --help on standard output, and after the complaint on standard error when an
// option is wrong. Several defaults named here are held as numbers further down (1/60 s, 60 frames
// past the replay, 1080x1920), so the two places have to change together.
const char* const kUsage = R"(usage: inkfall [options]
  --scene NAME|FILE.json   start in a scene (default: the first of content/build.json)
  --headless               run without a window at a fixed frame length (1/60 s)
  --frames N               stop after N frames (headless default: until the replay ends + 60)
  --replay FILE            feed input from a replay file (with or without a window)
  --record FILE            write this run's input as a replay file
  --dump FILE              write the scene state as JSON when the run ends
  --data-dir DIR           where the store and screenshots live
                           (default: $INKFALL_DATA_DIR, $XDG_DATA_HOME/inkfall or ~/.local/share/inkfall)
  --screenshot FRAME FILE  write a PNG of that frame (repeatable)
  --size WxH               output size in pixels (headless default 1080x1920)
  --seed N                 seed of the game's random generator
  --dev                    developer keys on: G saves a screenshot, Delete clears the progress
                           (also with INKFALL_DEV=1)
  --feed URL               promotion feed to read instead of the channel's (also $INKFALL_FEED_URL)
  --offline                no network: the game sees no internet (headless runs without --feed too)
  --export LEVEL           print the share code of a level (a number, or the id of one of yours)
  --import CODE            add the level of a share code (or a link holding one; - reads it from
                           the input) to your levels, after playing its proof
  --open-code CODE         start in the level of a share code; "Save to My levels" keeps it
                           (the browser's inkfall.html#level=CODE)
  --log-level LEVEL        error, warning (default), info or debug: the least severe lines shown
                           (also $INKFALL_LOG); each run's log is kept in DATA_DIR/logs/inkfall.log
  --version                the game's version
  --help                   this text
Content is looked for in $INKFALL_CONTENT_DIR, else beside the executable.
)";

// Frame counts and screenshot frames: about 190 days at 60 frames a second.
constexpr int64_t kMaxCount = 1'000'000'000;
// A side of the output: past this no renderer can make the surface.
constexpr int64_t kMaxPixels = 16384;

// What the command line asked for, with a value that stands for "not given" where later code must
// tell: -1 for frames, 0 for width and height, empty for the texts. Zero frames is thus a real
// request.
struct Options {
  bool headless = false;
  std::string scene;
  long frames = -1;
  std::string replay, record, dump, dataDir;
  std::multimap<long, std::string> screenshots;
  int width = 0, height = 0;
  uint32_t seed = 12345;
  bool dev = false;
  std::string feed;
  bool offline = false;
  std::string exportLevel, importCode, openCode;
  bool importGiven = false;
  std::string logLevel;
};

// Ends the process with status 2, while a run that fails returns 1 through Fail, so a script can
// tell a mistyped command from a failed one. As it never returns, the checks in Parse can go on
// below the call as if the value were good.
[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "inkfall: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

// Reads the arguments from left to right, and the first bad one ends the process. A repeated
// option overwrites its earlier value, except --screenshot, which collects. --help and --version
// act as soon as they are reached, so a mistake before them is reported instead.
Options Parse(int argc, char** argv) {
  Options o;
  auto need = [&](int& i, int count) {
    // With "inkfall --screenshot 5", argc is 3 and i is 1: 1 + 2 reaches argc, so the missing file
    // name is reported before argv is read past its values. Only the number of values is checked,
    // not their look, which lets --import take a lone "-".
    if (i + count >= argc)
      Usage(std::string(argv[i]) + " needs " + std::to_string(count) + " value(s)");
  };
  // Whole numbers from 0 to `max`; an option's value is quoted short in the complaint.
  auto number = [&](const char* text, const char* what, int64_t max = kMaxCount) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    // An empty text stops at its own start, and "12x" stops at the x: both are refused. A number
    // too big for long long comes back clamped, which is what the errno test is for.
    if (!end || end == text || *end || v < 0 || v > max || errno == ERANGE)
      Usage(std::string(what) + " must be a whole number from 0 to " + std::to_string(max) +
            ", got \"" + engine::Excerpt(text) + "\"");
    return v;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (a == "--version") {
      std::printf("inkfall %s\n", INKFALL_VERSION);
      std::exit(0);
    } else if (a == "--log-level") {
      need(i, 1);
      o.logLevel = argv[++i];
      // Checked here although it is kept as text: main later takes the value out of
      // ParseLogLevel's result without testing it.
      if (!engine::ParseLogLevel(o.logLevel))
        Usage("--log-level must be error, warning, info or debug, got \"" +
              engine::Excerpt(o.logLevel) + "\"");
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      need(i, 1);
      o.scene = argv[++i];
    } else if (a == "--frames") {
      need(i, 1);
      // The cast loses nothing even where long has 32 bits, since kMaxCount is below 2^31.
      o.frames = static_cast<long>(number(argv[++i], "--frames"));
    } else if (a == "--replay") {
      need(i, 1);
      o.replay = argv[++i];
    } else if (a == "--record") {
      need(i, 1);
      o.record = argv[++i];
    } else if (a == "--dump") {
      need(i, 1);
      o.dump = argv[++i];
    } else if (a == "--data-dir") {
      need(i, 1);
      o.dataDir = argv[++i];
    } else if (a == "--screenshot") {
      need(i, 2);
      // Both values are read by offset and i moves only afterwards, by two. The multimap lets one
      // frame be written to several files.
      const auto frame = static_cast<long>(number(argv[i + 1], "--screenshot FRAME"));
      o.screenshots.emplace(frame, argv[i + 2]);
      i += 2;
    } else if (a == "--size") {
      need(i, 1);
      const std::string size = argv[++i];
      const size_t x = size.find('x');
      if (x == std::string::npos) Usage("--size must look like 1080x1920");
      // Split at the first x, so "10x20x30" leaves "20x30" as the height, which number refuses, as
      // it does the empty side of "x20".
      const std::string w = size.substr(0, x), h = size.substr(x + 1);
      o.width = static_cast<int>(number(w.c_str(), "--size width", kMaxPixels));
      o.height = static_cast<int>(number(h.c_str(), "--size height", kMaxPixels));
      // number lets 0 through, but 0 means "no size given" in Options. Refusing it here keeps the
      // rule that width and height are both set or both 0, so later code may test the width alone.
      if (o.width <= 0 || o.height <= 0) Usage("--size must look like 1080x1920");
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--feed") {
      need(i, 1);
      o.feed = argv[++i];
    } else if (a == "--export") {
      need(i, 1);
      o.exportLevel = argv[++i];
    } else if (a == "--import") {
      need(i, 1);
      o.importCode = argv[++i];
      // A flag of its own, so that an empty code still goes to the import and does not start the
      // game.
      o.importGiven = true;
    } else if (a == "--open-code") {
      need(i, 1);
      o.openCode = argv[++i];
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--seed") {
      need(i, 1);
      // The limit is the largest uint32_t, passed explicitly because the default kMaxCount would
      // refuse most of the seeds that fit.
      o.seed = static_cast<uint32_t>(number(argv[++i], "--seed", int64_t{4294967295}));
    } else {
      Usage("unknown option \"" + engine::Excerpt(a) + "\"");
    }
  }
  return o;
}

// Returns the exit status so that callers can write "return Fail(...)", which leaves main normally
// and runs the destructors of what it has built so far.
int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall: %s\n", message.c_str());
  // Already on the terminal: the log file keeps it too.
  engine::Log::SetEcho(false);
  engine::Log::error(message);
  engine::Log::SetEcho(true);
  return 1;
}

// --export: the code on the standard output, nothing else.
int ExportLevel(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                const std::string& name) {
  game::SharedLevel level;
  std::string error;
  // The form of the name picks the source: an id of the player's library is loaded from the data
  // folder, anything else is looked up among the shipped levels. Only library levels have to be
  // proven here.
  if (!game::LevelLibrary::IsLevelId(name)) {
    if (!game::ShippedLevel::Read(contentDir, name, level, error)) return Fail(error);
  } else {
    game::LevelLibrary::Entry entry;
    if (!game::LevelLibrary(dataDir).Load(name, level, entry, error)) return Fail(error);
    if (!entry.proven)
      return Fail("level \"" + name + "\" is not proven yet: win it in test play first");
  }
  // Encode can throw, and main calls this function outside its own try block, so an exception let
  // out here would end the program without a message from Fail.
  try {
    std::printf("%s\n", game::ShareCode(contentDir).Encode(level).c_str());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}

// --import: checks and plays the level before anything is written.
int ImportLevel(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                std::string code) {
  if (code == "-") {
    code.clear();
    char buf[4096];
    size_t got = 0;
    // The size is tested after each read, so input without end stops soon after the limit: code
    // holds at most kMaxCodeChars + 4096 characters, and the chunk read once the limit is passed
    // is dropped.
    while ((got = std::fread(buf, 1, sizeof buf, stdin)) > 0 &&
           code.size() <= game::ShareCode::kMaxCodeChars)
      code.append(buf, got);
  }
  game::SharedLevel level;
  std::string message;
  bool alreadySaved = false;
  // Add fills message on both paths: the reason when it fails, the line for the player when it
  // succeeds.
  if (!game::LevelImport::Add(contentDir, dataDir, code, level, message, alreadySaved))
    return Fail(message);
  std::printf("%s\n", message.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so the time logged at the first frame covers option parsing,
  // engine setup and scene loading.
  const auto started = std::chrono::steady_clock::now();
  Options opt = Parse(argc, argv);
  using namespace engine;
  // The option wins over the environment, and a variable set to nothing counts as unset. From here
  // on opt.feed does not tell which of the two it came from.
  if (opt.feed.empty())
    if (const char* env = std::getenv("INKFALL_FEED_URL"); env && *env) opt.feed = env;
  // A wrong level in the environment only earns a warning, unlike a wrong --log-level, which ends
  // the run. The text waits here until the log file is open, so that the warning is kept there
  // too.
  std::string badLogEnv;
  if (opt.logLevel.empty())
    if (const char* env = std::getenv("INKFALL_LOG"); env && *env) {
      if (ParseLogLevel(env))
        opt.logLevel = env;
      else
        badLogEnv = Excerpt(env);
    }
  // Taking the value is valid because both sources have passed ParseLogLevel: the option in Parse,
  // the variable just above.
  if (!opt.logLevel.empty()) Log::SetLevel(*ParseLogLevel(opt.logLevel));

  {
    // Export and import finish before the log file, SDL and the engine are set up: they need only
    // the two folders, and they leave the earlier runs' logs where they are. Export wins if both
    // are given.
    const auto dataDir =
        opt.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(opt.dataDir);
    if (!opt.exportLevel.empty()) return ExportLevel(host::ContentDir(), dataDir, opt.exportLevel);
    if (opt.importGiven) return ImportLevel(host::ContentDir(), dataDir, opt.importCode);
  }

  EngineConfig cfg;
  cfg.randomSeed = opt.seed;
  cfg.contentDir = host::ContentDir();
  cfg.dataDir = opt.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(opt.dataDir);
  // Every run keeps its log for a bug report; the runs before it move aside.
  Log::OpenFile(
      cfg.dataDir / "logs" / "inkfall.log",
      std::string("inkfall ") + INKFALL_VERSION + ", content from " + cfg.contentDir.string());
  if (!badLogEnv.empty())
    Log::warning("INKFALL_LOG must be error, warning, info or debug, got \"" + badLogEnv +
                 "\": showing warnings and errors");
  // The form of exists that takes an error code does not throw: a folder that cannot be read gives
  // false and ends in the same message as a missing one.
  if (std::error_code ec; !std::filesystem::exists(cfg.contentDir / "build.json", ec))
    return Fail("no game content at " + cfg.contentDir.string() +
                " (no build.json there); set INKFALL_CONTENT_DIR to the content folder");

  SdlPlatform platform;  // before the engine: SDL outlives the backends it holds
  const char* devEnv = std::getenv("INKFALL_DEV");
  // Only the exact text "1" counts, so INKFALL_DEV=0 or an empty value leaves the developer tools
  // off unless --dev is given.
  cfg.developerTools = opt.dev || (devEnv && std::string(devEnv) == "1");
  // The key is set only when there is a feed, so its absence means that none was chosen for this
  // run.
  if (!opt.feed.empty()) cfg.launchSettings["feedUrl"] = opt.feed;
  cfg.launchSettings[game::LaunchSettings::Version] = INKFALL_VERSION;
  if (const double waited = host::SecondsWaitedBeforeStart(); waited > 0)
    cfg.launchSettings[game::LaunchSettings::WaitedBeforeStart] = std::to_string(waited);
  Engine engine(cfg);
  game::RegisterGameTypes(engine.types());
  engine.SetNet(host::CreateNet());
  engine.SetPictureDecoder(std::make_unique<SdlPictureDecoder>());
  // Play uses the machine's network and browser. Headless runs (tests, replays) stay offline
  // unless a feed is given to try, and never open a browser.
  const bool online = !opt.offline && (!opt.headless || !opt.feed.empty());
  if (online) engine.net().SetReachability(std::make_unique<SystemReachability>());
  if (!opt.headless) engine.net().SetUrlOpener(std::make_unique<UrlOpener>());
  engine.SetStore(SqliteStore::Open(cfg.dataDir / "progress.sqlite", host::PersistData));

  // Stays null in a headless run. In a window it holds the window's input until the frame loop is
  // set up, where it goes to the engine unless a replay takes that place.
  std::unique_ptr<SdlInputSource> live;
  if (opt.headless) {
    // Headless runs draw only when a picture is asked for: rules need no pixels.
    if (!opt.screenshots.empty()) {
      auto backend =
          SdlPlatform::CreateHeadless(opt.width ? opt.width : 1080, opt.height ? opt.height : 1920);
      if (!backend) return Fail("cannot start the headless renderer");
      engine.SetRenderBackend(std::move(backend));
    } else {
      // There is no backend to give a size, so the screen is set by hand. The replay's mapping
      // below and the size written into a recording both read it.
      engine.screen() = Screen{opt.width ? opt.width : 1080, opt.height ? opt.height : 1920};
      engine.render().drawWithoutBackend = false;
    }
  } else {
    SdlRenderBackend::WindowOptions wo;
    wo.icon = (cfg.contentDir / "icon.svg").string();
    if (opt.width) {
      wo.width = opt.width;
      wo.height = opt.height;
    }
    auto backend = SdlPlatform::CreateWindowed(wo);
    if (!backend)
      return Fail(
          "cannot open a window: no display could be opened (run with --headless, or name a "
          "display driver in SDL_VIDEODRIVER)");
    // Has to come before the backend is moved into the engine on the next line, which leaves this
    // pointer empty.
    live = SdlPlatform::CreateInput(*backend);
    engine.SetRenderBackend(std::move(backend));
    // The page's clipboard in the browser, the window system's on the desktop.
    if (auto page = host::CreateClipboard())
      engine.SetClipboard(std::move(page));
    else
      engine.SetClipboard(SdlPlatform::CreateClipboard());
    // The sound device opens after the first frame is shown (see the frame loop): opening it
    // can take a tenth of a second.
  }

  // Borrowed: the engine owns the source once it is handed over, and the frame loop leaves it in
  // place when this is set. It also serves as the flag for "a replay drives the game".
  ReplaySource* replay = nullptr;
  try {
    if (!opt.replay.empty()) {
      auto src = ReplaySource::FromFile(opt.replay);
      replay = src.get();
      // Comes after the backend or the headless screen is set up, so that engine.screen() already
      // has this run's size.
      src->SetScreenSize({engine.screen().width, engine.screen().height});
      src->SetWorldToScreen(Camera::MainWorldToScreen(engine));
      engine.SetInputSource(std::move(src));
    }
    const std::string first =
        !opt.scene.empty()
            ? opt.scene
            : (engine.buildList().empty() ? std::string() : engine.buildList().front());
    // Tested even when a share code is given, because a code that fails its check falls back to
    // this scene.
    if (first.empty()) return Fail("no scene given and content/build.json lists none");
    bool shared = false, proven = false;
    game::SharedLevel sharedLevel;
    if (!opt.openCode.empty()) {
      std::string message;
      // message is filled either way: it describes the level, or says why the code was refused. A
      // bad code does not end the run, unlike a bad --import.
      shared = game::LevelImport::Check(cfg.contentDir, opt.openCode, sharedLevel, proven, message);
      if (shared)
        Log::info("a shared level, " + message);
      else
        Log::error(message);  // the game starts as usual
    }
    if (shared) {
      // The level plays at once, over the player's levels, where leaving it returns; saving it
      // there is the player's choice.
      engine.LoadSceneNow(game::Scenes::MyLevels);
      game::EditorSession::Of(engine).BeginShared(sharedLevel, proven);
    } else {
      engine.LoadSceneNow(first);
    }
  } catch (const ContentError& e) {
    return Fail(e.what());
  }
  // Switched on after the scene is loaded and before the first frame, so the recording covers the
  // run from frame 0.
  if (!opt.record.empty()) engine.input().SetRecording(true);

  // Below zero means no limit, which only a windowed run keeps. A headless run must end by itself:
  // a replay whose last frame is 240 gives 300 frames, and without a replay it stops after 600,
  // ten seconds of game time.
  long frameLimit = opt.frames;
  if (frameLimit < 0 && opt.headless)
    frameLimit = replay ? static_cast<long>(replay->LastFrame()) + 60 : 600;

  // Called after a frame has run, with frames counted from 0 in both kinds of run. A picture that
  // cannot be written is logged and the run goes on with its exit status unchanged; a frame the
  // run never reaches writes nothing.
  auto shoot = [&](long frame) {
    auto [from, to] = opt.screenshots.equal_range(frame);
    for (auto it = from; it != to; ++it) {
      if (!engine.renderBackend() || !engine.renderBackend()->SaveScreenshot(it->second))
        Log::error("screenshot not written: " + it->second);
    }
  };

  if (opt.headless) {
    for (long f = 0; f < frameLimit; ++f) {
      // Game time moves by a fixed step however long the frame really took, so the outcome does
      // not depend on the machine's speed. The loop does not wait between frames.
      engine.Frame(1.0f / 60.0f);
      shoot(f);
      if (engine.quitRequested()) break;
    }
  } else {
    // Live input unless a replay drives the game; the window's quit events always count.
    if (!replay) engine.SetInputSource(std::move(live));
    // Without a replay, live has just been moved into the engine and is null, so the engine's
    // source is that same SdlInputSource and the cast holds. With a replay, live still owns it.
    SdlInputSource* liveSource =
        live ? live.get() : static_cast<SdlInputSource*>(engine.inputSource());
    // Started here and not at program start, so the first frame's length leaves out the setup and
    // loading time.
    auto last = std::chrono::steady_clock::now();
    std::vector<InputEvent> ignored;
    long f = 0;
    std::string shownScene;
    // One display frame per call; in the browser this never returns (see RunFrameLoop).
    host::RunFrameLoop([&] {
      if (frameLimit >= 0 && f >= frameLimit) return false;
      // The engine reads the replay, so nothing else would poll the window. Polling it here lets a
      // quit request be noticed; its other events are thrown away and never reach the game.
      if (replay && live) {
        ignored.clear();
        live->Poll(f, ignored);
      }
      if (liveSource && liveSource->quitRequested()) return false;
      const auto now = std::chrono::steady_clock::now();
      const float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      // Replays and recordings run at the fixed headless frame length, so a solution recorded
      // in the window plays back the same headless.
      engine.Frame(replay || !opt.record.empty() ? 1.0f / 60.0f : dt);
      // Compared after the frame because a frame can change the scene. shownScene starts empty, so
      // the first scene is announced as well.
      if (engine.activeSceneName() != shownScene) {
        shownScene = engine.activeSceneName();
        host::ScreenShown(shownScene, shownScene == game::Scenes::MainMenu);
      }
      engine.renderBackend()->Present();
      // The sound device opens once, after the first Present, and shown is read before that so the
      // log can tell the two delays apart.
      if (f == 0) {
        const auto shown = std::chrono::steady_clock::now();
        engine.SetAudioBackend(SdlPlatform::CreateAudio());
        const auto ms = [](auto d) {
          return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        Log::info("first frame shown " + ms(shown - started) + " ms after start; sound opened in " +
                  ms(std::chrono::steady_clock::now() - shown) + " ms");
      }
      shoot(f);
      ++f;
      // Escape and the back button belong to the scenes: each goes back one screen and the
      // main menu quits.
      return !engine.quitRequested();
    });
  }

  int exitCode = 0;
  if (!opt.record.empty()) {
    // A recorded solution says what it wins: the scenario tests expect exactly these stars.
    std::vector<std::string> notes;
    const auto* gm = engine.FindObjectOfType<game::GameManager>();
    // gm is null when the scene at the end of the run has no GameManager; that counts as not won,
    // and the replay is then written without a stars note.
    if (gm && gm->outcome().completed)
      notes.push_back("stars " + std::to_string(gm->outcome().stars));
    else
      Log::warning("the recorded run did not win a level: " + opt.record +
                   " has no \"# stars\" line");
    if (!WriteReplay(opt.record, {engine.screen().width, engine.screen().height},
                     engine.input().Recorded(), notes)) {
      // The run's input is lost: a recording session must not end as if it were saved.
      Log::error("cannot write the replay to " + opt.record + ": the recording is lost");
      // Remembered and not returned at once, so that a state dump asked for in the same run is
      // still written.
      exitCode = 1;
    }
  }
  if (!opt.dump.empty() && !WriteStateDump(engine, opt.dump)) return 1;
  return exitCode;
}
