#include "game/editor/EditorPalette.h"

#include <cmath>

#include "engine/core/ContentError.h"

namespace game {
namespace {

const char* const kFile = "data/EditorPalette.json";

// Sizes in the scene files keep four decimals, as the level generator writes them.
double Round(double v) { return std::round(v * 10000.0) / 10000.0; }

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
    for (auto& child : out) child = Fill(child, size, sprite);
    return out;
  }
  return value;
}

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
    piece.role = role == "tap"     ? Role::Tap
                 : role == "glass" ? Role::Glass
                 : role == "dog"   ? Role::Dog
                 : role == "zone"  ? Role::Zone
                                   : Role::Plain;
    piece.size = Vec(p.value("size", nlohmann::json()), piece.size);
    piece.spriteSize = Vec(p.value("spriteSize", nlohmann::json()), piece.spriteSize);
    piece.resizable = p.value("resizable", false);
    piece.object = p["object"];
    pieces_.push_back(std::move(piece));
  }
  water_ = j.value("water", nlohmann::json::object());
  dogs_ = j.value("dogs", nlohmann::json::object());
  holder_ = j.value("holder", nlohmann::json::object());
}

const EditorPalette::Piece* EditorPalette::Find(const std::string& id) const {
  for (const auto& p : pieces_)
    if (p.id == id) return &p;
  return nullptr;
}

nlohmann::json EditorPalette::ObjectFor(const Piece& piece, glm::vec2 position, float rotation,
                                        glm::vec2 size) const {
  nlohmann::json object = Fill(piece.object, size, piece.spriteSize);
  object["position"] = {Round(position.x), Round(position.y), 0};
  if (rotation != 0) object["rotation"] = Round(rotation);
  return object;
}

nlohmann::json EditorPalette::Level(bool dogs, nlohmann::json pieces) const {
  const nlohmann::json& frame = dogs ? dogs_ : water_;
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& o : frame.value("before", nlohmann::json::array())) objects.push_back(o);
  nlohmann::json holder = holder_;
  holder["name"] = "Level";
  holder["children"] = std::move(pieces);
  objects.push_back(std::move(holder));
  for (const auto& o : frame.value("after", nlohmann::json::array())) objects.push_back(o);
  return {{"objects", std::move(objects)}};
}

}  // namespace game
