// Plays levels headless with many generated strokes, as players who have not thought about the
// level yet might draw them: straight lines, simple arcs and hooks between random points of the
// level's draw zones, seeded. Prints per level the share of strokes that win and the stars
// they earn, so a level's difficulty is measured rather than guessed.
//
//   levelprobe [--strokes N] [--seed S] [--jobs J] [--check] (--all | LEVEL...)
//
// The strokes are played by J worker processes (default: the number of cores). With --check
// the exit status is 1 when a water level wins more often than its place on the curve allows.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "game/level/GameManager.h"
#include "game/level/LevelFeedback.h"
#include "game/level/Stars.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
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

std::string ReplayText(const std::vector<glm::vec2>& stroke) {
  std::ostringstream out;
  out << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  int frame = kFirstFrame;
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
  return out.str();
}

uint32_t StrokeSeed(uint32_t seed, int level, int index) {
  std::seed_seq mix{seed, static_cast<uint32_t>(level), static_cast<uint32_t>(index)};
  uint32_t out = 0;
  mix.generate(&out, &out + 1);
  return out;
}

Result PlayOne(const std::string& level, uint32_t seed, int index) {
  engine::Log::Clear();
  engine::Engine e;
  game::RegisterGameTypes(e.types());
  e.SetStore(std::make_unique<engine::MemoryStore>());
  e.LoadSceneNow(level);
  Result r;
  const std::vector<Zone> zones = DrawZones(e);
  const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
  if (zones.empty() || !gm) return r;
  std::mt19937 rng(StrokeSeed(seed, std::stoi(level), index));
  auto replay = engine::ReplaySource::FromText(ReplayText(Stroke(zones, rng)), "probe");
  replay->SetScreenSize({e.screen().width, e.screen().height});
  replay->SetWorldToScreen(engine::Camera::MainWorldToScreen(e));
  e.SetInputSource(std::move(replay));
  e.Frame(kFrame);
  r.water = !gm->taps.empty();
  const engine::Handle<game::LevelFeedback> feedback = e.FindObjectOfType<game::LevelFeedback>();
  const int frames = r.water ? kWaterFrames : kDogFrames;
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
  int index;
};

// Plays every task whose number falls to this worker and writes one line per stroke.
void Worker(const std::vector<Task>& tasks, int worker, int workers, uint32_t seed, int fd) {
  engine::Log::SetEcho(false);
  std::string out;
  for (size_t i = static_cast<size_t>(worker); i < tasks.size();
       i += static_cast<size_t>(workers)) {
    const Result r = PlayOne(tasks[i].level, seed, tasks[i].index);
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
  std::cerr
      << "usage: levelprobe [--strokes N] [--seed S] [--jobs J] [--check] (--all | LEVEL...)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int strokes = 200;
  uint32_t seed = 1;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool all = false, check = false;
  std::vector<std::string> levels;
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
    } else if (a == "--all") {
      all = true;
    } else if (a == "--check") {
      check = true;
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
    engine::Engine e;
    for (const auto& name : e.buildList())
      if (game::LevelNumber(name)) build.push_back(name);
  } catch (const std::exception& error) {
    std::cerr << "levelprobe: " << error.what() << '\n';
    return 1;
  }
  if (all) levels = build;
  if (levels.empty()) return Usage();

  std::vector<Task> tasks;
  for (const auto& level : levels)
    for (int k = 0; k < strokes; ++k) tasks.push_back({level, k});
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

  std::map<std::string, Tally> tally;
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
      Tally& t = tally[tasks[i].level];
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

  // Places on the curve: the water levels of the build order, counted from the first.
  std::vector<std::string> water;
  for (const auto& level : build) {
    const auto it = tally.find(level);
    if (it != tally.end() ? it->second.water : true) water.push_back(level);
  }
  // Dog levels probed alone are told apart by their own results; unprobed ones count as water.
  water.erase(
      std::remove_if(water.begin(), water.end(),
                     [&](const std::string& l) { return tally.count(l) && !tally[l].water; }),
      water.end());
  auto limit = [&](const std::string& level) -> int {
    const auto at = std::find(water.begin(), water.end(), level);
    if (at == water.end()) return -1;
    const int place = static_cast<int>(at - water.begin()) + 1;
    const int count = static_cast<int>(water.size());
    if (place > count - 8 && count >= 8) return 3;
    if (place >= 6) return 10;
    if (place <= 3) return 30;
    return -1;
  };

  std::printf("%d strokes a level, seed %u, %d workers\n\n", strokes, seed, jobs);
  std::printf("level  kind   strokes  wins  win %%   3*   2*   1*   0*  limit\n");
  bool over = false;
  for (const auto& level : levels) {
    const Tally& t = tally[level];
    const double share = t.strokes ? 100.0 * t.wins / t.strokes : 0.0;
    const int max = t.water ? limit(level) : -1;
    char bound[16] = "-";
    if (max >= 0) {
      std::snprintf(bound, sizeof bound, "%d %%%s", max, share > max ? " OVER" : "");
      over = over || share > max;
    }
    std::printf("%-6s %-6s %7d %5d %6.1f %4d %4d %4d %4d  %s\n", level.c_str(),
                t.water ? "water" : "dog", t.strokes, t.wins, share, t.stars[3], t.stars[2],
                t.stars[1], t.stars[0], bound);
  }
  return check && over ? 1 : 0;
}
