#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

// A one-line card the first time a player meets a mechanic: which ones a level uses is read from
// its pieces (not from its number), and each card shows until the player's next press, on the
// card or anywhere else, then never again (stored under the mechanic's key). The card
// takes no press: a stroke started with the card up draws as it would without it. A level with
// several new mechanics shows their cards one press after another.
class MechanicCard : public engine::Component {
 public:
  enum class Mechanic { Ice, FallZone, PinZone, Conveyor, HotPlate, Moving };

  engine::Handle<engine::GameObject> Card;  // hidden while no card is due
  engine::Handle<engine::Text> Line;

  static void Reflect(engine::TypeBuilder<MechanicCard>& t);

  void Start() override;
  void Update() override;

  // The mechanics the scene's pieces use, in card order; the object this component sits under
  // (the HUD, its own cursor included) is no piece.
  std::vector<Mechanic> UsedMechanics() const;
  std::optional<Mechanic> shown() const { return shown_; }

  static const std::string& Key(Mechanic m);  // its store key
  static const char* Says(Mechanic m);

 private:
  void ShowNext();

  std::vector<Mechanic> due_;  // unseen, still to show after the one up
  std::optional<Mechanic> shown_;
};

}  // namespace game
