#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when there is none) stretched over its rectangle. A Filled image
// shows only fillAmount of itself: a strip from one side, or a pie swept round the centre.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  // Shown instead of `sprite` while set: a button's pressed and disabled looks. Not scene data.
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite's own shape inside the rectangle, centred

  static void Reflect(TypeBuilder<Image>& t);

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  const std::shared_ptr<Sprite>& shownSprite() const {
    return overrideSprite ? overrideSprite : sprite;
  }

  void DrawUi(UiDrawContext& ctx) override;

 private:
  void DrawRadial(UiDrawContext& ctx, const PixelRect& rect, int texture) const;
  float fillAmount_ = 1.0f;
};

const char* ImageTypeName(Image::Type t);
const char* FillMethodName(Image::FillMethod m);

template <>
struct FieldCodec<Image::Type> {
  static void Read(const Json& j, LoadContext& ctx, Image::Type& v);
  static Json Write(Image::Type v) { return ImageTypeName(v); }
};

template <>
struct FieldCodec<Image::FillMethod> {
  static void Read(const Json& j, LoadContext& ctx, Image::FillMethod& v);
  static Json Write(Image::FillMethod v) { return FillMethodName(v); }
};

}  // namespace engine
