/*
 * Turns palette pieces and a level layout into scene JSON, and reads scene JSON back into a
 * layout. The constructor loads the pieces and the frames once, and nothing here changes them
 * later. On the way out, ObjectFor makes the entry of one placed piece and Level puts the list of
 * entries into the frame, with the hint if there is one. On the way back, LayoutOf looks for the
 * same holder component and the same templates or names, so a change to what is written needs a
 * matching change there. LayoutOf also uses HintMarkers to thin a long hint.
 */
#include "game/editor/EditorPalette.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/ContentError.h"

namespace game {
namespace {

const char* const kFile = "data/EditorPalette.json";
const char* const kHintTemplate = "Hint";
const char* const kHintId = "hint1";
const char* const kHudTemplate = "LevelHUD";

// Sizes in the scene files keep four decimals, as the level generator writes them.
double Round(double v) { return std::round(v * 10000.0) / 10000.0; }

// Copies a template and puts numbers in place of strings that are exactly a placeholder; a string
// that merely contains one stays as it is, and object keys are not looked at. With size 3 by 1 and
// a sprite of 2 by 2, "$size" becomes [3, 1], "$scale" [1.5, 0.5] and "$-halfw" -1.5.
nlohmann::json Fill(const nlohmann::json& value, glm::vec2 size, glm::vec2 sprite) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    const double w = size.x, h = size.y;
    if (s == "$size") return {Round(w), Round(h)};
    if (s == "$scale") return {Round(w / sprite.x), Round(h / sprite.y)};
    if (s == "$w") return Round(w);
    if (s == "$h") return Round(h);
    if (s == "$halfw") return Round(w / 2);
    if (s == "$halfh") return Round(h / 2);
    if (s == "$-halfw") return Round(-w / 2);
    if (s == "$-halfh") return Round(-h / 2);
    return value;
  }
  if (value.is_array() || value.is_object()) {
    nlohmann::json out = value;
    // The recursion reaches placeholders at any depth, and writing into the copy leaves the
    // palette's template intact for the next piece.
    for (auto& child : out) child = Fill(child, size, sprite);
    return out;
  }
  return value;
}

// Takes exactly two numbers, each above 0 and below 100, or else the whole fallback: [5, 0] gives
// the fallback, not a mix. Sizes are divided by later, for "$scale" and for the palette icons, so
// a zero must not get through.
glm::vec2 Vec(const nlohmann::json& j, glm::vec2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  const glm::vec2 v{j[0].get<float>(), j[1].get<float>()};
  return v.x > 0 && v.y > 0 && v.x < 100 && v.y < 100 ? v : fallback;
}

}  // namespace

EditorPalette::EditorPalette(const std::filesystem::path& contentDir) {
  const auto file = contentDir / kFile;
  const nlohmann::json j = engine::ReadJsonFile(file);
  if (!j.is_object() || !j.contains("pieces") || !j["pieces"].is_array())
    throw engine::ContentError(file.string(), "/pieces", "the palette needs a \"pieces\" list");
  for (const auto& p : j["pieces"]) {
    if (!p.is_object() || !p.contains("piece") || !p["piece"].is_string() || !p.contains("object"))
      throw engine::ContentError(file.string(), "/pieces",
                                 "a piece needs \"piece\" and \"object\"");
    Piece piece;
    piece.id = p["piece"].get<std::string>();
    piece.label = p.value("label", piece.id);
    const std::string role = p.value("role", "");
    // An unknown or missing role counts as Plain, so the entry still loads.
    piece.role = role == "tap"     ? Role::Tap
                 : role == "glass" ? Role::Glass
                 : role == "dog"   ? Role::Dog
                 : role == "zone"  ? Role::Zone
                 : role == "hint"  ? Role::Hint
                                   : Role::Plain;
    piece.size = Vec(p.value("size", nlohmann::json()), piece.size);
    piece.spriteSize = Vec(p.value("spriteSize", nlohmann::json()), piece.spriteSize);
    piece.resizable = p.value("resizable", false);
    // Travel is the same both ways, so the sign is dropped and each axis is held to 0 to 20: [-3,
    // 25] is kept as (3, 20). Anything but two numbers leaves the slide at zero.
    if (const auto slide = p.value("slide", nlohmann::json());
        slide.is_array() && slide.size() == 2 && slide[0].is_number() && slide[1].is_number())
      piece.slide = glm::clamp(glm::abs(glm::vec2{slide[0].get<float>(), slide[1].get<float>()}),
                               glm::vec2(0), glm::vec2(20));
    // The swing loses its sign too and stops at 90 degrees: -120 becomes 90.
    if (const auto swing = p.value("swing", nlohmann::json()); swing.is_number())
      piece.swing = std::clamp(std::fabs(swing.get<float>()), 0.0f, 90.0f);
    piece.object = p["object"];
    pieces_.push_back(std::move(piece));
  }
  // These three may be missing from the file; an empty object then takes their place, and Level
  // adds no frame entries.
  water_ = j.value("water", nlohmann::json::object());
  dogs_ = j.value("dogs", nlohmann::json::object());
  holder_ = j.value("holder", nlohmann::json::object());
}

// When ids repeat, the first piece wins. The pointer leads into pieces_, so it lasts no longer
// than the palette, and it is null for an id the palette lacks.
const EditorPalette::Piece* EditorPalette::Find(const std::string& id) const {
  for (const auto& p : pieces_)
    if (p.id == id) return &p;
  return nullptr;
}

nlohmann::json EditorPalette::ObjectFor(const Piece& piece, glm::vec2 position, float rotation,
                                        glm::vec2 size) const {
  nlohmann::json object = Fill(piece.object, size, piece.spriteSize);
  object["position"] = {Round(position.x), Round(position.y), 0};
  // With no turn nothing is written, so a rotation set in the template itself stays.
  if (rotation != 0) object["rotation"] = Round(rotation);
  return object;
}

// Works in two passes: it measures the cleaned stroke, then walks it and sets markers at equal
// distances. A stroke 3.2 long gives 3.2 / 0.6 = 5.3, cut to 5, plus 1: 6 markers, 0.64 apart. One
// 31 long would need 52, gets 24, and they stand about 1.35 apart.
std::vector<glm::vec2> EditorPalette::HintMarkers(const std::vector<glm::vec2>& stroke) {
  std::vector<glm::vec2> points;
  // Points that are not finite or repeat the one before are dropped, so a stroke that never left
  // its spot ends with one point and yields no markers.
  for (const glm::vec2 p : stroke)
    if (std::isfinite(p.x) && std::isfinite(p.y) && (points.empty() || p != points.back()))
      points.push_back(p);
  if (points.size() < 2) return {};
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  const size_t count =
      std::clamp<size_t>(static_cast<size_t>(length / kHintSpacing) + 1, 2, kMaxHintMarkers);
  // Evenly along the stroke, both ends kept.
  std::vector<glm::vec2> out{points.front()};
  const float step = length / static_cast<float>(count - 1);
  float walked = 0, next = step;
  // One slot is held back for the stroke's last point, so rounding in the sums cannot add a marker
  // too many near the end.
  for (size_t i = 1; i < points.size() && out.size() + 1 < count; ++i) {
    const float piece = glm::distance(points[i - 1], points[i]);
    // One segment can hold several markers: walked is the length before it, next the distance at
    // which a marker is due. On (0, 0), (1, 0), (3.2, 0) the marker due at 1.28 lies (1.28 - 1) /
    // 2.2 = 0.127 of the way along the second segment.
    while (piece > 0 && walked + piece >= next && out.size() + 1 < count) {
      out.push_back(glm::mix(points[i - 1], points[i], (next - walked) / piece));
      next += step;
    }
    walked += piece;
  }
  out.push_back(points.back());
  return out;
}

nlohmann::json EditorPalette::Level(bool dogs, nlohmann::json pieces,
                                    const std::vector<glm::vec2>& hint) const {
  const nlohmann::json& frame = dogs ? dogs_ : water_;
  // One test decides both the markers and the HUD's reference to them; a reference without the
  // hint object would lead nowhere.
  const bool hinted = hint.size() >= 2;
  if (hinted) {
    nlohmann::json markers = nlohmann::json::array();
    for (const glm::vec2 p : hint)
      markers.push_back(
          {{"name", "Marker"},
           {"position", {Round(p.x), Round(p.y), 0}},
           {"components",
            {{{"type", "SpriteRenderer"}, {"sprite", "hint_dot"}, {"sortingOrder", 7}}}}});
    pieces.push_back({{"include", kHintTemplate}, {"id", kHintId}, {"children", markers}});
  }
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& o : frame.value("before", nlohmann::json::array())) objects.push_back(o);
  // The copy brings the holder's components along, and LayoutOf knows a holder by the type of the
  // first one.
  nlohmann::json holder = holder_;
  holder["name"] = "Level";
  holder["children"] = std::move(pieces);
  objects.push_back(std::move(holder));
  for (auto o : frame.value("after", nlohmann::json::array())) {
    // The level's controller lives in the HUD: it shows the hint when asked.
    if (hinted && o.is_object() && o.value("include", "") == kHudTemplate)
      o["overrides"]["GameManager"]["GameManager"]["Hint"] = {{{"ref", kHintId}}};
    objects.push_back(std::move(o));
  }
  return {{"objects", std::move(objects)}};
}

nlohmann::json EditorPalette::LayoutOf(const nlohmann::json& scene, bool dogs, int& leftOut) const {
  leftOut = 0;
  // A coordinate that is missing or not a number reads as 0.
  const auto number = [](const nlohmann::json& j, size_t i) {
    return j.is_array() && j.size() > i && j[i].is_number() ? j[i].get<float>() : 0.0f;
  };
  const auto typeOf = [](const nlohmann::json& o) {
    return o.is_object() && o.contains("components") && o["components"].is_array() &&
                   !o["components"].empty() && o["components"][0].is_object()
               ? o["components"][0].value("type", std::string())
               : std::string();
  };
  const std::string holderType = typeOf(holder_);
  nlohmann::json pieces = nlohmann::json::array(), hint = nlohmann::json::array();
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    return {{"dogs", dogs}, {"pieces", pieces}};
  // The holder may sit inside a container (the first level's); positions add up.
  std::function<void(const nlohmann::json&, glm::vec2)> visit = [&](const nlohmann::json& holder,
                                                                    glm::vec2 at) {
    if (!holder.is_object() || !holder.contains("children") || !holder["children"].is_array())
      return;
    const auto offset = holder.value("position", nlohmann::json());
    // A container at (1, 0) around a holder at (0, 2) puts an entry at (3, 1) at (4, 3) in the
    // layout.
    at += glm::vec2(number(offset, 0), number(offset, 1));
    // Children are read as pieces in a matching holder and searched deeper elsewhere. If the
    // palette's holder has no component type, nothing matches and the layout gets no pieces.
    if (holderType.empty() || typeOf(holder) != holderType) {
      for (const auto& child : holder["children"]) visit(child, at);
      return;
    }
    for (const auto& entry : holder["children"]) {
      if (!entry.is_object()) continue;
      if (entry.value("include", "") == kHintTemplate && entry.contains("children") &&
          entry["children"].is_array()) {
        // Further hints are passed over without counting in leftOut.
        if (!hint.empty()) continue;  // one hint: the editor's
        const auto offset = entry.value("position", nlohmann::json());
        const glm::vec2 base = at + glm::vec2(number(offset, 0), number(offset, 1));
        for (const auto& marker : entry["children"])
          if (marker.is_object() && marker.contains("position"))
            hint.push_back(
                {base.x + number(marker["position"], 0), base.y + number(marker["position"], 1)});
        continue;
      }
      const Piece* match = nullptr;
      // The first match in palette order wins. Two missing tags compare equal, so a piece without
      // a tag matches an entry without one.
      for (const auto& piece : pieces_) {
        const bool byTemplate = piece.object.contains("include");
        const char* key = byTemplate ? "include" : "name";
        // A tag tells pieces of one name apart (the conveyors' directions).
        const bool sameTag = byTemplate || entry.value("tag", nlohmann::json()) ==
                                               piece.object.value("tag", nlohmann::json());
        if (piece.object.contains(key) && entry.contains(key) && entry[key] == piece.object[key] &&
            sameTag) {
          match = &piece;
          break;
        }
      }
      if (!match) {
        ++leftOut;
        continue;
      }
      // A fixed piece keeps the palette's size. A resizable one takes it from a component whose
      // size is positive both ways; if several have one, the last counts.
      glm::vec2 size = match->size;
      if (match->resizable)
        for (const auto& c : entry.value("components", nlohmann::json::array()))
          if (c.is_object() && c.contains("size") && number(c["size"], 0) > 0 &&
              number(c["size"], 1) > 0)
            size = {number(c["size"], 0), number(c["size"], 1)};
      const auto position = entry.value("position", nlohmann::json());
      const auto rotation = entry.value("rotation", nlohmann::json(0));
      // The rotation may be one number or a list, whose third value is then taken: [0, 0, 30]
      // reads as 30.
      const float degrees = rotation.is_number() ? rotation.get<float>() : number(rotation, 2);
      pieces.push_back({{"piece", match->id},
                        {"position", {at.x + number(position, 0), at.y + number(position, 1)}},
                        {"rotation", degrees},
                        {"size", {size.x, size.y}}});
    }
  };
  for (const auto& object : scene["objects"]) visit(object, {0, 0});
  nlohmann::json layout = {{"dogs", dogs}, {"pieces", std::move(pieces)}};
  if (hint.size() >= 2) {
    // A long hint of a shipped level keeps its shape in as many markers as the editor's.
    std::vector<glm::vec2> points;
    for (const auto& p : hint) points.push_back({p[0].get<float>(), p[1].get<float>()});
    if (points.size() > kMaxHintMarkers) points = HintMarkers(points);
    layout["hint"] = nlohmann::json::array();
    for (const glm::vec2 p : points) layout["hint"].push_back({p.x, p.y});
  }
  return layout;
}

}  // namespace game
