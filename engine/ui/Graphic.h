#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine {

// What a UI graphic needs to draw itself: its rectangle in output pixels and the canvas scale.
struct UiDrawContext {
  DrawList& list;
  const Canvas& canvas;
  PixelRect rect;
  float scale = 1;  // output pixels per reference pixel
};

// Base of everything the UI draws. Graphics with raycastTarget block presses from reaching the
// world and route them to the selectable they belong to.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by buttons for their pressed and disabled looks; multiplies `color`. Not scene data.
  Color tint = Color::White();

  static void Reflect(TypeBuilder<Graphic>& t);

  Color drawColor() const { return color * tint; }
  virtual void DrawUi(UiDrawContext& ctx) = 0;
};

}  // namespace engine
