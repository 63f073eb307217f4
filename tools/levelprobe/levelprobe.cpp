// Plays levels headless with many generated tries and prints per level the share that win and
// the stars they earn, so a level's difficulty is measured rather than guessed. The tries come
// in families, seeded:
//   random     straight lines, simple arcs and hooks between random points of a draw zone
//   straight   a line from the source (under the tap; above a dog) to the target
//   ramp       a slope right under the stream, falling towards the target
//   cup        a cup under the tap (or over the dog)
//   wall       an upright line between the source and the target
//   scribble   a zigzag around the source
//   two        two random lines, one after the other
//   careless   the level's own careless try (content/solutions/N.careless.replay), nudged
//   efficient  the level's own solution redrawn from its corners, nudged: how often a line
//              of the right idea also finds the third star
// The first six are what a person tries before thinking about the level.
//
//   levelprobe [--strokes N] [--seed S] [--jobs J] [--family F]... [--check] [--table]
//              (--all | LEVEL...)
//
// --family all plays every family; the default is random. The tries are played by J worker
// processes (default: the number of cores). With --check the exit status is 1 when a level's
// tries win more often than its place in the pack allows (CurveLimits.h): a water level's random
// tries, or any level's first tries (the six a person makes first, and the careless one).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/WaitingDog.h"
#include "game/level/GameManager.h"
#include "game/level/LevelFeedback.h"
#include "game/level/Stars.h"
#include "game/water/GlassFill.h"
#include "game/water/WaterTap.h"
#include "tools/levelprobe/CurveLimits.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The source tree's content, or $INKFALL_CONTENT_DIR's as the game would read it: a pack generated
// into another folder can be probed there.
engine::EngineConfig Config() {
  engine::EngineConfig config;
  if (const char* dir = std::getenv("INKFALL_CONTENT_DIR"); dir && *dir) config.contentDir = dir;
  return config;
}
constexpr int kFirstFrame = 20;
constexpr float kFingerPerFrame = 0.14f;  // an unhurried stroke, as the shipped solutions are drawn
constexpr int kWaterFrames = 60 * 45;     // lost water reloads long before this
constexpr int kDogFrames = 60 * 12;

struct Zone {
  glm::vec2 centre;
  glm::vec2 half;
};

struct Result {
  bool won = false;
  int stars = 0;
  bool water = false;
};

std::vector<Zone> DrawZones(const engine::Engine& e) {
  std::vector<Zone> out;
  e.ForEachObject([&](engine::GameObject& o) {
    if (!game::Names::IsDrawZone(o.name())) return;
    const auto* box = o.GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    const glm::vec3 scale = o.transform().lossyScale();
    out.push_back({glm::vec2(o.transform().position()) + box->offset(),
                   box->size() * glm::abs(glm::vec2(scale)) * 0.5f});
  });
  return out;
}

// One generated stroke: a straight line, an arc or a hook, kept inside one draw zone.
std::vector<glm::vec2> Stroke(const std::vector<Zone>& zones, std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float total = 0.0f;
  for (const Zone& z : zones) total += z.half.x * z.half.y;
  float pick = unit(rng) * total;
  const Zone* zone = &zones.back();
  for (const Zone& z : zones)
    if ((pick -= z.half.x * z.half.y) <= 0.0f) {
      zone = &z;
      break;
    }
  const glm::vec2 lo = zone->centre - zone->half * 0.97f, hi = zone->centre + zone->half * 0.97f;
  auto inside = [&](glm::vec2 p) { return glm::clamp(p, lo, hi); };
  auto anywhere = [&] {
    return glm::vec2(lo.x + (hi.x - lo.x) * unit(rng), lo.y + (hi.y - lo.y) * unit(rng));
  };
  const glm::vec2 a = anywhere();
  // Lengths a player reaches for: from a short dash to most of the screen's width.
  const float length = 0.8f + 6.2f * unit(rng) * unit(rng) + 1.0f * unit(rng);
  const float angle = 6.2831853f * unit(rng);
  const glm::vec2 b = inside(a + length * glm::vec2(std::cos(angle), std::sin(angle)));
  const int kind = static_cast<int>(unit(rng) * 3.0f);
  std::vector<glm::vec2> points;
  if (kind == 0) {
    points = {a, b};
  } else if (kind == 1) {  // an arc: a bulge to one side of the chord
    const glm::vec2 d = b - a;
    const glm::vec2 normal =
        glm::vec2(-d.y, d.x) * ((unit(rng) < 0.5f ? -1.0f : 1.0f) * (0.15f + 0.35f * unit(rng)));
    const glm::vec2 control = (a + b) * 0.5f + normal * 2.0f;
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      points.push_back(inside((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b));
    }
  } else {  // a hook: the line, then a short turn at its end
    const glm::vec2 d = glm::length(b - a) > 1e-3f ? glm::normalize(b - a) : glm::vec2(1, 0);
    const float turn = (unit(rng) < 0.5f ? -1.0f : 1.0f) * (1.0f + 1.0f * unit(rng));
    const glm::vec2 bend(d.x * std::cos(turn) - d.y * std::sin(turn),
                         d.x * std::sin(turn) + d.y * std::cos(turn));
    points = {a, b, inside(b + bend * (0.4f + 0.8f * unit(rng)))};
  }
  return points;
}

// Strokes drawn one after the other, each no earlier than its start frame (0: a second after
// the stroke before).
struct Try {
  std::vector<std::vector<glm::vec2>> strokes;
  std::vector<int> starts;
  void Add(std::vector<glm::vec2> stroke, int start = 0) {
    strokes.push_back(std::move(stroke));
    starts.push_back(start);
  }
};

const std::vector<std::string> kFamilies{"random",   "straight", "ramp",     "cup",      "wall",
                                         "scribble", "two",      "careless", "efficient"};
// The families a person tries first, before thinking about the level.
bool FirstIdea(const std::string& family) { return family != "random" && family != "efficient"; }

// Where the level's water or food comes from and where it must go, in the world.
struct Layout {
  std::vector<Zone> zones;
  glm::vec2 source{0.0f};
  glm::vec2 target{0.0f};
};

glm::vec2 IntoZones(const std::vector<Zone>& zones, glm::vec2 p) {
  glm::vec2 best = p;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Zone& z : zones) {
    const glm::vec2 q = glm::clamp(p, z.centre - z.half * 0.97f, z.centre + z.half * 0.97f);
    const float d = glm::distance(p, q);
    if (d < bestDistance) bestDistance = d, best = q;
  }
  return best;
}

Layout LayoutOf(engine::Engine& e) {
  Layout out;
  out.zones = DrawZones(e);
  glm::vec2 zoneTop(0.0f, -1e9f);
  for (const Zone& z : out.zones)
    if (z.centre.y + z.half.y > zoneTop.y) zoneTop = {z.centre.x, z.centre.y + z.half.y};
  const auto* tap = e.FindObjectOfType<game::WaterTap>();
  const auto* glass = e.FindObjectOfType<game::GlassFill>();
  const auto* dog = e.FindObjectOfType<game::WaitingDog>();
  if (tap) {
    const engine::GameObject* spout = tap->spout.get();
    out.source = glm::vec2((spout ? *spout : tap->gameObject()).transform().position()) -
                 glm::vec2(0.0f, 0.8f);
  } else {
    out.source = zoneTop - glm::vec2(0.0f, 0.6f);
  }
  if (glass) {
    out.target = glm::vec2(glass->gameObject().transform().position()) + glm::vec2(0.0f, 1.0f);
  } else if (dog) {
    out.target = glm::vec2(dog->gameObject().transform().position());
    if (!tap) out.source.x = out.target.x;  // food is dropped from above the dog
  }
  return out;
}

// The strokes of a replay file, kept to their corners (where the finger turns).
Try ReplayCorners(const std::filesystem::path& file) {
  Try out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int frame = 0;
    std::string event;
    glm::vec2 p;
    if (!(words >> frame >> event)) continue;
    if (event == "down" && words >> p.x >> p.y) out.Add({p}, frame);
    if (event == "move" && words >> p.x >> p.y && !out.strokes.empty()) {
      std::vector<glm::vec2>& s = out.strokes.back();
      if (s.size() >= 2) {
        const glm::vec2 a = s[s.size() - 2], b = s.back();
        const glm::vec2 u = b - a, v = p - b;
        const float cross = u.x * v.y - u.y * v.x, dot = u.x * v.x + u.y * v.y;
        if (std::abs(cross) < 0.02f * glm::length(u) * glm::length(v) && dot > 0.0f)
          s.back() = p;
        else
          s.push_back(p);
      } else {
        s.push_back(p);
      }
    }
  }
  return out;
}

Try FamilyTry(const std::string& family, const std::string& level, const Layout& l,
              std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto jitter = [&](float r) {
    return glm::vec2(r * (2 * unit(rng) - 1), r * (2 * unit(rng) - 1));
  };
  auto in = [&](glm::vec2 p) { return IntoZones(l.zones, p); };
  const glm::vec2 s = l.source, t = l.target;
  const float toward = t.x >= s.x ? 1.0f : -1.0f;
  Try out;
  if (family == "random") {
    out.Add(Stroke(l.zones, rng));
  } else if (family == "two") {
    out.Add(Stroke(l.zones, rng));
    out.Add(Stroke(l.zones, rng));
  } else if (family == "straight") {
    out.Add({in(s + jitter(0.4f)), in(t + jitter(0.4f))});
  } else if (family == "ramp") {
    const glm::vec2 top = s - glm::vec2(0.0f, 0.5f + 1.5f * unit(rng)) + jitter(0.3f);
    const float length = 2.0f + 3.0f * unit(rng);
    const float slope = 0.15f + 0.5f * unit(rng);
    const glm::vec2 d = glm::normalize(glm::vec2(toward, -slope));
    out.Add({in(top - d * 0.6f), in(top + d * length)});
  } else if (family == "cup") {
    const glm::vec2 c = s - glm::vec2(0.0f, 1.0f + 2.0f * unit(rng)) + jitter(0.3f);
    const float w = 0.6f + 0.8f * unit(rng), h = 0.5f + 0.7f * unit(rng);
    out.Add({in(c + glm::vec2(-w, h)), in(c + glm::vec2(-w * 0.8f, 0.0f)),
             in(c + glm::vec2(w * 0.8f, 0.0f)), in(c + glm::vec2(w, h))});
  } else if (family == "wall") {
    const glm::vec2 m = s + (t - s) * (0.3f + 0.5f * unit(rng)) + jitter(0.4f);
    const float h = 1.0f + 2.0f * unit(rng);
    out.Add({in(m + glm::vec2(0.0f, h * 0.5f)), in(m - glm::vec2(0.0f, h * 0.5f))});
  } else if (family == "scribble") {
    const glm::vec2 c = s + (t - s) * unit(rng) + jitter(0.6f);
    std::vector<glm::vec2> z;
    for (int i = 0; i < 8; ++i)
      z.push_back(in(c + glm::vec2(-1.0f + 0.28f * i, (i % 2 ? 0.4f : -0.4f)) + jitter(0.2f)));
    out.Add(z);
  } else {
    const std::filesystem::path dir = Config().contentDir / "solutions";
    Try own = ReplayCorners(dir / (level + (family == "careless" ? ".careless" : "") + ".replay"));
    for (auto& stroke : own.strokes)
      for (glm::vec2& p : stroke) p = in(p + jitter(family == "careless" ? 0.15f : 0.1f));
    out = own;
  }
  return out;
}

std::string ReplayText(const Try& plan) {
  std::ostringstream out;
  out << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  int frame = kFirstFrame;
  for (size_t k = 0; k < plan.strokes.size(); ++k) {
    const auto& stroke = plan.strokes[k];
    if (stroke.empty()) continue;
    frame = std::max(frame, plan.starts[k]);
    out << frame << " down " << stroke[0].x << ' ' << stroke[0].y << '\n';
    for (size_t i = 1; i < stroke.size(); ++i) {
      const glm::vec2 a = stroke[i - 1], b = stroke[i];
      const int moves =
          std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / kFingerPerFrame)));
      for (int k = 1; k <= moves; ++k) {
        const glm::vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(moves));
        out << ++frame << " move " << p.x << ' ' << p.y << '\n';
      }
    }
    out << frame + 2 << " up\n";
    frame += 62;  // a second to watch the line land before the next one
  }
  return out.str();
}

uint32_t StrokeSeed(uint32_t seed, int level, int family, int index) {
  // The random family keeps the seeds it always had.
  std::seed_seq mix =
      family == 0 ? std::seed_seq{seed, static_cast<uint32_t>(level), static_cast<uint32_t>(index)}
                  : std::seed_seq{seed, static_cast<uint32_t>(level), static_cast<uint32_t>(index),
                                  static_cast<uint32_t>(family)};
  uint32_t out = 0;
  mix.generate(&out, &out + 1);
  return out;
}

Result PlayOne(const std::string& level, int family, uint32_t seed, int index) {
  engine::Log::Clear();
  engine::Engine e(Config());
  game::RegisterGameTypes(e.types());
  e.SetStore(std::make_unique<engine::MemoryStore>());
  e.LoadSceneNow(level);
  Result r;
  const Layout layout = LayoutOf(e);
  const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
  if (layout.zones.empty() || !gm) return r;
  std::mt19937 rng(StrokeSeed(seed, std::stoi(level), family, index));
  const Try strokes = FamilyTry(kFamilies[static_cast<size_t>(family)], level, layout, rng);
  if (strokes.strokes.empty()) return r;
  auto replay = engine::ReplaySource::FromText(ReplayText(strokes), "probe");
  replay->SetScreenSize({e.screen().width, e.screen().height});
  replay->SetWorldToScreen(engine::Camera::MainWorldToScreen(e));
  e.SetInputSource(std::move(replay));
  e.Frame(kFrame);
  r.water = !gm->taps.empty();
  const engine::Handle<game::LevelFeedback> feedback = e.FindObjectOfType<game::LevelFeedback>();
  const int frames =
      (r.water ? kWaterFrames : kDogFrames) + 62 * static_cast<int>(strokes.strokes.size());
  for (int f = 1; f < frames; ++f) {
    e.Frame(kFrame);
    if (!gm) break;  // the lost water reloaded the level
    if (gm->outcome().completed) {
      r.won = true;
      r.stars = game::StarsForInk(gm->inkGauge ? gm->inkGauge->value() : 0.0f);
      break;
    }
    if (feedback && feedback->stuck()) break;
  }
  return r;
}

struct Task {
  std::string level;
  int family;
  int index;
};

// Plays every task whose number falls to this worker and writes one line per stroke.
void Worker(const std::vector<Task>& tasks, int worker, int workers, uint32_t seed, int fd) {
  engine::Log::SetEcho(false);
  std::string out;
  for (size_t i = static_cast<size_t>(worker); i < tasks.size();
       i += static_cast<size_t>(workers)) {
    const Result r = PlayOne(tasks[i].level, tasks[i].family, seed, tasks[i].index);
    out += std::to_string(i) + ' ' + (r.water ? "1 " : "0 ") + (r.won ? "1 " : "0 ") +
           std::to_string(r.stars) + '\n';
  }
  for (size_t done = 0; done < out.size();) {
    const ssize_t n = write(fd, out.data() + done, out.size() - done);
    if (n <= 0) _exit(2);
    done += static_cast<size_t>(n);
  }
}

struct Tally {
  bool water = false;
  int strokes = 0;
  int wins = 0;
  int stars[4] = {0, 0, 0, 0};
};

int Usage() {
  std::cerr << "usage: levelprobe [--strokes N] [--seed S] [--jobs J] [--family F]... [--check] "
               "[--table] (--all | LEVEL...)\nfamilies: all";
  for (const auto& f : kFamilies) std::cerr << ' ' << f;
  std::cerr << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int strokes = 200;
  uint32_t seed = 1;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool all = false, check = false, table = false;
  std::vector<std::string> levels;
  std::vector<int> families;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto number = [&]() -> long {
      if (i + 1 >= argc) return -1;
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      return *end ? -1 : v;
    };
    if (a == "--strokes") {
      strokes = static_cast<int>(number());
      if (strokes < 1) return Usage();
    } else if (a == "--seed") {
      const long v = number();
      if (v < 0) return Usage();
      seed = static_cast<uint32_t>(v);
    } else if (a == "--jobs") {
      jobs = static_cast<int>(number());
      if (jobs < 1) return Usage();
    } else if (a == "--family") {
      if (i + 1 >= argc) return Usage();
      const std::string f = argv[++i];
      const auto at = std::find(kFamilies.begin(), kFamilies.end(), f);
      if (f == "all") {
        for (size_t k = 0; k < kFamilies.size(); ++k) families.push_back(static_cast<int>(k));
      } else if (at != kFamilies.end()) {
        families.push_back(static_cast<int>(at - kFamilies.begin()));
      } else {
        std::cerr << "levelprobe: \"" << f << "\" is no family of tries\n";
        return Usage();
      }
    } else if (a == "--all") {
      all = true;
    } else if (a == "--check") {
      check = true;
    } else if (a == "--table") {
      table = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (game::LevelNumber(a)) {
      levels.push_back(a);
    } else {
      std::cerr << "levelprobe: \"" << a << "\" is no level number\n";
      return Usage();
    }
  }
  // The build order gives the water levels' places on the curve, so it is read in any case.
  std::vector<std::string> build;
  try {
    engine::Engine e(Config());
    for (const auto& name : e.buildList())
      if (game::LevelNumber(name)) build.push_back(name);
  } catch (const std::exception& error) {
    std::cerr << "levelprobe: " << error.what() << '\n';
    return 1;
  }
  if (all) levels = build;
  if (levels.empty()) return Usage();

  if (families.empty()) families.push_back(0);
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  std::vector<Task> tasks;
  for (const auto& level : levels)
    for (int family : families)
      for (int k = 0; k < strokes; ++k) tasks.push_back({level, family, k});
  jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));

  std::vector<std::pair<pid_t, int>> children;
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("levelprobe: pipe");
      return 1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("levelprobe: fork");
      return 1;
    }
    if (pid == 0) {
      close(fds[0]);
      try {
        Worker(tasks, w, jobs, seed, fds[1]);
      } catch (const std::exception& error) {
        std::cerr << "levelprobe: " << error.what() << '\n';
        _exit(1);
      }
      close(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    children.emplace_back(pid, fds[0]);
  }

  std::map<std::pair<std::string, int>, Tally> tally;
  bool failed = false;
  for (const auto& [pid, fd] : children) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    std::istringstream lines(text);
    size_t i;
    int water, won, stars;
    while (lines >> i >> water >> won >> stars) {
      if (i >= tasks.size() || stars < 0 || stars > 3) continue;
      Tally& t = tally[{tasks[i].level, tasks[i].family}];
      t.water = water != 0;
      ++t.strokes;
      if (won) {
        ++t.wins;
        ++t.stars[stars];
      }
    }
  }
  if (failed) {
    std::cerr << "levelprobe: a worker failed\n";
    return 1;
  }

  // The limits follow each level's place in the build order, water and dog levels alike.
  auto limits = [&](const std::string& level) {
    const auto at = std::find(build.begin(), build.end(), level);
    if (at == build.end()) return levelprobe::CurveLimits{};
    return levelprobe::CurveLimitsAt(static_cast<int>(at - build.begin()) + 1,
                                     static_cast<int>(build.size()));
  };

  auto limitOf = [&](const std::string& level, const std::string& family, bool water) {
    if (family == "random") return water ? limits(level).random : -1;
    return FirstIdea(family) ? limits(level).firstIdeas : -1;
  };
  bool over = false;
  if (table) {
    // The README's table: a row a level, a column a family, each cell the share won and the
    // mean stars of the wins; the limits of the level's place first.
    std::printf("| level | kind | limits: random, first ideas |");
    for (int family : families)
      std::printf(" %s |", kFamilies[static_cast<size_t>(family)].c_str());
    std::printf("\n|---|---|---|");
    for (size_t k = 0; k < families.size(); ++k) std::printf("---|");
    std::printf("\n");
    for (const auto& level : levels) {
      const bool water = tally[{level, families.front()}].water;
      const auto l = limits(level);
      auto bound = [](int v) { return v < 0 ? std::string("-") : std::to_string(v); };
      std::printf("| %s | %s | %s, %s |", level.c_str(), water ? "water" : "dog",
                  water ? bound(l.random).c_str() : "-", bound(l.firstIdeas).c_str());
      for (int family : families) {
        const Tally& t = tally[{level, family}];
        const std::string& name = kFamilies[static_cast<size_t>(family)];
        const double share = t.strokes ? 100.0 * t.wins / t.strokes : 0.0;
        const int max = limitOf(level, name, t.water);
        const bool beyond = max >= 0 && share > max;
        over = over || beyond;
        if (t.wins == 0) {
          std::printf(" 0 |");
          continue;
        }
        const double stars = (t.stars[1] + 2.0 * t.stars[2] + 3.0 * t.stars[3]) / t.wins;
        std::printf(" %s%.0f (%.1f)%s |", beyond ? "**" : "", share, stars, beyond ? "**" : "");
      }
      std::printf("\n");
    }
    std::printf(
        "\n(%d tries a level and family, seed %u; each cell: %% won (mean stars of the "
        "wins); bold: over the limit)\n",
        strokes, seed);
    return check && over ? 1 : 0;
  }
  std::printf("%d tries a level and family, seed %u, %d workers\n\n", strokes, seed, jobs);
  std::printf("level  kind  family     tries  wins  win %%   3*   2*   1*   0*  limit\n");
  for (const auto& level : levels) {
    for (int family : families) {
      const Tally& t = tally[{level, family}];
      const std::string& name = kFamilies[static_cast<size_t>(family)];
      const double share = t.strokes ? 100.0 * t.wins / t.strokes : 0.0;
      const int max = limitOf(level, name, t.water);
      char bound[24] = "-";
      if (max >= 0) {
        std::snprintf(bound, sizeof bound, "%d %%%s", max, share > max ? " OVER" : "");
        over = over || share > max;
      }
      std::printf("%-6s %-5s %-9s %6d %5d %6.1f %4d %4d %4d %4d  %s\n", level.c_str(),
                  t.water ? "water" : "dog", name.c_str(), t.strokes, t.wins, share, t.stars[3],
                  t.stars[2], t.stars[1], t.stars[0], bound);
    }
  }
  return check && over ? 1 : 0;
}
