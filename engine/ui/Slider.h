#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue, shown by its fill: a Filled image takes the
// normalised value as its fill amount, any other fill rectangle stretches to it. Dragging an
// interactable slider sets the value from the pointer.
class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Handle<RectTransform> fillRect;

  static void Reflect(TypeBuilder<Slider>& t);

  // Always within the range (and whole when wholeNumbers), even after the range changes.
  float value() const;
  void SetValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override { UpdateVisuals(); }
  void LateUpdate() override { UpdateVisuals(); }
  void OnPointerDown(glm::vec2 position) override { SetFromPointer(position); }
  void OnPointerDrag(glm::vec2 position, bool) override { SetFromPointer(position); }

  void UpdateVisuals();

 private:
  float Clamp(float v) const;
  void SetFromPointer(glm::vec2 position);
  float value_ = 0.0f;
};

}  // namespace engine
