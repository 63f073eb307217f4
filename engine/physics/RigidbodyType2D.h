#pragma once
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// How AddForce and AddTorque act: over one step, or at once.
enum class ForceMode2D { Force, Impulse };

const char* RigidbodyTypeName(RigidbodyType2D type);

// Scene data names body types by word: "Dynamic", "Kinematic" or "Static".
template <>
struct FieldCodec<RigidbodyType2D> {
  static void Read(const Json& j, LoadContext& ctx, RigidbodyType2D& v) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (RigidbodyType2D t :
           {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static})
        if (s == RigidbodyTypeName(t)) {
          v = t;
          return;
        }
    }
    ctx.Fail("expected \"Dynamic\", \"Kinematic\" or \"Static\"");
  }
  static Json Write(RigidbodyType2D v) { return RigidbodyTypeName(v); }
};

}  // namespace engine
