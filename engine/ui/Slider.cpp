/*
 * Holds a value and mirrors it onto a fill. A pointer position becomes a fraction of the track,
 * then a value, and ends in SetValue, which stores it and refreshes the fill. LateUpdate refreshes
 * again, so direct changes to the public range fields also show.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      .Property<float>(
          "value", [](const Slider& s) { return s.value(); },
          [](Slider& s, float v) { s.SetValue(v); });
}

float Slider::Clamp(float v) const {
  // The limits may be given in reverse, and std::clamp needs lo <= hi.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}

// Clamped on reading too: a stored 8 reads as 5 while maxValue is 5, and as 8 again once it is 10.
float Slider::value() const { return Clamp(value_); }

void Slider::SetValue(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide zero by zero.
  if (maxValue == minValue) return 0.0f;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  const float n = normalizedValue();
  if (auto* image = fill->GetComponent<Image>(); image && image->type == Image::Type::Filled) {
    image->SetFillAmount(n);
  } else {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = n;
  }
}

void Slider::SetFromPointer(glm::vec2 position) {
  // The fill's parent is the track the value runs along; else the slider itself.
  const RectTransform* track = GetComponent<RectTransform>();
  if (RectTransform* fill = fillRect.get(); fill && fill->gameObject().parent())
    if (auto* area = fill->gameObject().parent()->GetComponent<RectTransform>()) track = area;
  if (!track) return;
  const PixelRect r = track->ScreenRect();
  // Also covers a track that is not under a canvas, whose rectangle is empty.
  if (r.width() <= 0) return;
  SetNormalizedValue((position.x - r.min.x) / r.width());
}

}  // namespace engine
