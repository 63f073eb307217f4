/*
 * Reads materials from JSON and keeps their named colours. Load is strict: an unknown key or a
 * badly typed value fails the whole load with a message naming the file and key. The "_Color"
 * property lives in its own member, and the by-name accessors redirect to it, so color() and
 * GetColor agree. Other names sit in a small list that is searched linearly.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

constexpr const char* kColor = "_Color";

bool ReadColor(const nlohmann::json& j, Color& c) {
  // A three-number array is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1). On failure `c` is left as
  // it was, and values are not clamped to 0..1.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
       j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

bool ReadVec2(const nlohmann::json& j, glm::vec2& v) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  v = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

}  // namespace

std::shared_ptr<Material> Material::Load(Resources& resources, const std::string& name,
                                         std::string& error) {
  const auto file = resources.PathOf("materials", name + ".material.json");
  const std::string where = "material \"" + name + "\" (" + file.string() + "): ";
  nlohmann::json j;
  if (!resources.ReadJson("materials", name + ".material.json", "material \"" + name + "\"", j,
                          error))
    return nullptr;
  if (!j.is_object()) {
    error = where + "expected a JSON object";
    return nullptr;
  }
  // Keys absent from the file keep the defaults: white, scale 1, offset 0 and no texture.
  auto m = std::make_shared<Material>(name);
  for (const auto& [key, value] : j.items()) {
    bool ok = true;
    if (key == "color") {
      ok = ReadColor(value, m->color_);
    } else if (key == "textureScale") {
      ok = ReadVec2(value, m->mainTextureScale);
    } else if (key == "textureOffset") {
      ok = ReadVec2(value, m->mainTextureOffset);
    } else if (key == "texture") {
      ok = value.is_string();
      // A missing texture file is reported by the sprite and drawn as magenta.
      if (ok) m->mainTexture = resources.Get<Sprite>(value.get<std::string>());
    } else {
      error = where + "unknown key \"" + key + "\"";
      return nullptr;
    }
    if (!ok) {
      error = where + "bad value for \"" + key + "\"";
      // The partly filled material is dropped here, so a caller gets either a complete one or
      // null.
      return nullptr;
    }
  }
  return m;
}

void Material::SetColor(const std::string& property, const Color& color) {
  if (property == kColor) {
    color_ = color;
    return;
  }
  // Overwriting an existing entry keeps each name in the list at most once, which lets the lookups
  // stop at the first match.
  for (auto& [n, c] : colors_)
    if (n == property) {
      c = color;
      return;
    }
  colors_.emplace_back(property, color);
}

Color Material::GetColor(const std::string& property) const {
  if (property == kColor) return color_;
  for (const auto& [n, c] : colors_)
    if (n == property) return c;
  return Color::White();
}

// Tells a property set to white from one never set, which GetColor cannot; "_Color" counts as
// present even if nobody set it.
bool Material::HasProperty(const std::string& property) const {
  if (property == kColor) return true;
  for (const auto& [n, c] : colors_)
    if (n == property) return true;
  return false;
}

}  // namespace engine
