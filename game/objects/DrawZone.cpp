/*
 * Watches presses and hands the level's controller the style for the next strokes. Start keeps a
 * copy of the level's style, and Update compares the pressed object's name with the plain area and
 * with the zone's kind. Subclasses differ in the Kind they pass in and may act on freezing.
 */
#include "game/objects/DrawZone.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/core/Vocabulary.h"
#include "game/objects/DragZonePress.h"

namespace game {

void DrawZone::Reflect(engine::TypeBuilder<DrawZone>& t) {
  t.Field("drag", &DrawZone::freezing)
      .Property<engine::Color>(
          "DragAreaPencilColor", [](const DrawZone& z) { return z.levelStyle_.color; },
          [](DrawZone& z, engine::Color color) { z.levelStyle_.color = color; })
      .Field("Gm", &DrawZone::level_)
      .Property<std::string>(
          "LineTag", [](const DrawZone& z) { return z.levelStyle_.tag; },
          [](DrawZone& z, std::string tag) { z.levelStyle_.tag = std::move(tag); });
}

void DrawZone::Start() {
  level_ = engine().FindObjectOfType<GameManager>();
  if (!level_) return;
  // Copied before a zone's Update replaces it, or a plain press would bring back a zone's style.
  levelStyle_ = level_->style;
}

void DrawZone::Update() {
  const std::string name = PressedObjectName(engine());
  if (!level_ || name.empty()) return;
  if (name == Names::DragArea) {
    freezing = false;
    level_->SetStrokeStyle(levelStyle_);
    engine::Log::debug("default");
  } else if (name == kind_.name) {
    freezing = kind_.arms;
    level_->SetStrokeStyle(kind_.style);
    engine::Log::debug(kind_.word);
  }
}

}  // namespace game
