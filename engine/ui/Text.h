#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A line (or lines) of text drawn with a TrueType font, sized in reference pixels and placed in
// its rectangle by its alignment. Text too big for the rectangle is shrunk to fit.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  static constexpr const char* kDefaultFont =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

  std::string text;
  int fontSize = 40;
  Alignment alignment = Alignment::UpperLeft;

  static void Reflect(TypeBuilder<Text>& t);

  // Font asset name: a file under content/fonts (with or without .ttf), a DejaVu face such as
  // "DejaVuSans", or empty for DejaVu Sans Bold. An unknown font logs once and falls back.
  const std::string& font() const { return font_; }
  void SetFont(std::string name);
  // The font file the text is drawn with.
  const std::string& fontPath() const;

  void DrawUi(UiDrawContext& ctx) override;

 private:
  std::string font_;
  mutable std::string fontPath_;
  mutable bool resolved_ = false;
};

const char* AlignmentName(Text::Alignment a);

template <>
struct FieldCodec<Text::Alignment> {
  static void Read(const Json& j, LoadContext& ctx, Text::Alignment& v);
  static Json Write(Text::Alignment v) { return AlignmentName(v); }
};

}  // namespace engine
