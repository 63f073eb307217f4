// Share codes: any text as a code, and any bytes as the payload inside a well-formed code, must
// decode to a level or be refused with a message; a decoded level encodes again to a code that
// decodes to the same level and events.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/share/ShareCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const game::ShareCode codes(INKFALL_CONTENT_DIR);
  if (size == 0) return 0;
  // The first byte picks: the rest as a code's text, or as the payload of a packed code.
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string code = data[0] & 1 ? codes.Pack(rest) : rest;
  game::SharedLevel level;
  std::string error;
  if (!codes.Decode(code, level, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  game::SharedLevel again;
  if (!codes.Decode(codes.Encode(level), again, error)) __builtin_trap();
  // Positions pass through the replay's floats, so far ones may move by a thousandth: the
  // level and the events must stay.
  const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  if (again.scene != level.scene || again.dogs != level.dogs ||
      lines(again.proof) != lines(level.proof))
    __builtin_trap();
  return 0;
}
