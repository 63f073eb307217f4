#pragma once

namespace engine {

// Which kinds of sound are heard. A source is music or a sound effect; a muted kind's loops
// keep playing silently (so unmuting picks them up), its one-shots are skipped.
struct AudioMix {
  bool effects = true;
  bool music = true;
};

}  // namespace engine
