/*
 * Converts a channel between its enum value, its name and its JSON form. A known channel is
 * written as its name and another value as its number, and Read accepts both, so a value survives
 * being written and read back.
 */
#include "game/startup/ChannelName.h"

#include "engine/core/LoadContext.h"

namespace game {

std::string ChannelNameText(ChannelName channel) {
  switch (channel) {
    case ChannelName::Harrowmoor:
      return "Harrowmoor";
    case ChannelName::Quenby:
      return "Quenby";
    case ChannelName::Lintwhistle:
      return "Lintwhistle";
  }
  return {};
}

}  // namespace game

namespace engine {

void FieldCodec<game::ChannelName>::Read(const Json& j, LoadContext& ctx, game::ChannelName& v) {
  if (j.is_number_integer()) {
    v = static_cast<game::ChannelName>(j.get<int32_t>());
    return;
  }
  // Names must match exactly, upper and lower case included; a string that matches none reaches
  // Fail with v unchanged.
  if (j.is_string())
    for (auto c :
         {game::ChannelName::Harrowmoor, game::ChannelName::Quenby, game::ChannelName::Lintwhistle})
      if (j.get<std::string>() == game::ChannelNameText(c)) {
        v = c;
        return;
      }
  ctx.Fail("expected a channel: \"Harrowmoor\", \"Quenby\", \"Lintwhistle\" or a number");
}

Json FieldCodec<game::ChannelName>::Write(game::ChannelName v) {
  const std::string name = game::ChannelNameText(v);
  return name.empty() ? Json(static_cast<int32_t>(v)) : Json(name);
}

}  // namespace engine
