/*
 * Flips one of the two stored audio choices and shows it on a label. Show reads the store again
 * instead of trusting a copy, so the label is right both after Toggle and whenever the object is
 * enabled.
 */
#include "game/settings/SettingSwitch.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/settings/AudioSettings.h"

namespace game {

void SettingSwitch::Reflect(engine::TypeBuilder<SettingSwitch>& t) {
  t.Field("music", &SettingSwitch::music)
      .Field("label", &SettingSwitch::label)
      .Method("Toggle", &SettingSwitch::Toggle);
}

void SettingSwitch::OnEnable() { Show(); }

void SettingSwitch::Toggle() {
  engine::AudioMix mix = StoredAudioMix(engine());
  // Refers into the local mix, so the other choice is stored back unchanged.
  bool& on = music ? mix.music : mix.effects;
  on = !on;
  StoreAudioMix(engine(), mix);
  Show();
}

void SettingSwitch::Show() {
  const engine::AudioMix mix = StoredAudioMix(engine());
  if (engine::Text* text = label.get())
    text->text = (music ? mix.music : mix.effects) ? "On" : "Off";
}

}  // namespace game
