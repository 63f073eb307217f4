#pragma once
#include <cstdint>
#include <string>

#include "engine/core/FieldCodec.h"

namespace game {

// The publisher channel a build is made for; each has its own promotion feed.
enum class ChannelName : int32_t { Harrowmoor = 0, Quenby = 1, Lintwhistle = 2 };

// "Harrowmoor", "Quenby", "Lintwhistle"; empty for any other value.
std::string ChannelNameText(ChannelName channel);

}  // namespace game

namespace engine {
// A channel by name or by number; numbers outside the three channels are kept as they are.
template <>
struct FieldCodec<game::ChannelName> {
  static void Read(const Json& j, LoadContext& ctx, game::ChannelName& v);
  static Json Write(game::ChannelName v);
};
}  // namespace engine
