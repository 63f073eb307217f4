#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/share/SharedLevel.h"

namespace game {

// Share codes: the level's canonical compact form (the scene's JSON without whitespace, its name
// and marker, with its keys sorted, the proof as delta-coded numbers), deflated against a fixed
// word list that holds the scenes' common words, then base64url. A code opens with its format's
// letter.
//
// Codes come from anywhere: the decoder looks at the length before it decodes anything and
// inflates at most kMaxPayload bytes, and every number it reads is bounded.
class ShareCode {
 public:
  static constexpr size_t kMaxCodeChars = 64 * 1024;
  static constexpr size_t kMaxPayload = 512 * 1024;

  // The word list lives in content/data: codes need it to be the same everywhere.
  explicit ShareCode(const std::filesystem::path& contentDir);

  // Throws engine::ContentError when the proof is not a readable replay.
  std::string Encode(const SharedLevel& level) const;
  // False with a message for the player when the code does not decode; `out` is then unchanged.
  bool Decode(std::string_view code, SharedLevel& out, std::string& error) const;

  // Wraps payload bytes as a code, as Encode does its own: lets the fuzzer reach past inflate.
  std::string Pack(const std::string& payload) const;

  // The scene half of the canonical compact form.
  static std::string CanonicalScene(const nlohmann::json& scene);

 private:
  std::string words_;
};

}  // namespace game
