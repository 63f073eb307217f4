#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Resources;
class Sprite;

// How a line or trail is painted: a colour ("_Color") that tints its vertex colours and an
// optional texture repeated along it. Loaded from content/materials/NAME.material.json:
//   {"color": [r, g, b, a], "texture": "spriteName", "textureScale": [x, y],
//    "textureOffset": [x, y]}
// One instance is shared by every renderer that names it, and changes show on all of them
// (a scrolling offset moves every strip that uses the material).
class Material {
 public:
  static std::shared_ptr<Material> Load(Resources& resources, const std::string& name,
                                        std::string& error);
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& AssetName() const { return name_; }

  void SetColor(const std::string& property, const Color& color);
  // White for a property never set.
  Color GetColor(const std::string& property) const;
  bool HasProperty(const std::string& property) const;
  const Color& color() const { return color_; }  // "_Color"
  void SetColor(const Color& color) { color_ = color; }

  std::shared_ptr<Sprite> mainTexture;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};

 private:
  std::string name_;
  Color color_ = Color::White();
  std::vector<std::pair<std::string, Color>> colors_;  // other colour properties
};

}  // namespace engine
