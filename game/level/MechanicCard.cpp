/*
 * Explains, one card at a time, each mechanic the scene uses whose card the player has not yet
 * dismissed. Start scans the scene once and queues the mechanics whose store key reads 0. Each
 * press then marks the shown card as seen and brings up the next, until the queue is empty and the
 * card hides.
 */
#include "game/level/MechanicCard.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"
#include "game/objects/AxisWave.h"
#include "game/objects/Conveyor.h"
#include "game/objects/FixingZone.h"
#include "game/objects/FreezingObstacle.h"
#include "game/objects/MovingZone.h"

namespace game {
namespace {

using Mechanic = MechanicCard::Mechanic;
// This is the order in which cards appear. Its length also sizes the used array, which is indexed
// by the enum value, so a new Mechanic must be added here as well.
constexpr Mechanic kAll[] = {Mechanic::Ice,      Mechanic::FallZone, Mechanic::PinZone,
                             Mechanic::Conveyor, Mechanic::HotPlate, Mechanic::Moving};

const engine::GameObject& RootOf(const engine::GameObject& o) {
  const engine::GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

}  // namespace

void MechanicCard::Reflect(engine::TypeBuilder<MechanicCard>& t) {
  t.Field("Card", &MechanicCard::Card).Field("Line", &MechanicCard::Line);
}

const std::string& MechanicCard::Key(Mechanic m) {
  switch (m) {
    case Mechanic::Ice:
      return Keys::CardIce;
    case Mechanic::FallZone:
      return Keys::CardFallZone;
    case Mechanic::PinZone:
      return Keys::CardPinZone;
    case Mechanic::Conveyor:
      return Keys::CardConveyor;
    case Mechanic::HotPlate:
      return Keys::CardHotPlate;
    case Mechanic::Moving:
      break;
  }
  // Moving leaves the switch to land here, which gives the function a return on every path.
  return Keys::CardMoving;
}

const char* MechanicCard::Says(Mechanic m) {
  switch (m) {
    case Mechanic::Ice:
      return "Ice freezes a line where it touches";
    case Mechanic::FallZone:
      return "Lines drawn in the green zone fall";
    case Mechanic::PinZone:
      return "Black zone lines are pinned in place";
    case Mechanic::Conveyor:
      return "Conveyors carry the lines they touch";
    case Mechanic::HotPlate:
      return "Hot plates boil water away";
    case Mechanic::Moving:
      break;
  }
  return "Some pieces move: watch them first";
}

std::vector<Mechanic> MechanicCard::UsedMechanics() const {
  bool used[std::size(kAll)] = {};
  auto mark = [&](Mechanic m) { used[static_cast<size_t>(m)] = true; };
  const engine::GameObject& own = RootOf(gameObject());
  // Inactive objects are visited too, so a mechanic that is switched on later is still announced.
  engine().ForEachObject(
      [&](engine::GameObject& o) {
        // Objects under the card's own root are not counted as part of the level.
        if (&RootOf(o) == &own) return;
        if (o.GetComponent<FreezingObstacle>()) mark(Mechanic::Ice);
        if (o.GetComponent<MovingZone>()) mark(Mechanic::FallZone);
        if (o.GetComponent<FixingZone>()) mark(Mechanic::PinZone);
        if (o.GetComponent<Conveyor>()) mark(Mechanic::Conveyor);
        if (o.CompareTag(Tags::Hot)) mark(Mechanic::HotPlate);
        for (const AxisWave* wave : o.GetComponents<AxisWave>())
          if (wave->Moves()) mark(Mechanic::Moving);
      },
      /*activeOnly=*/false);
  // Built from kAll, not in scan order: a conveyor found before ice still gives Ice, then
  // Conveyor, each once.
  std::vector<Mechanic> list;
  for (const Mechanic m : kAll)
    if (used[static_cast<size_t>(m)]) list.push_back(m);
  return list;
}

void MechanicCard::Start() {
  for (const Mechanic m : UsedMechanics())
    if (engine().store().GetInt(Key(m)) == 0) due_.push_back(m);
  ShowNext();
}

void MechanicCard::Update() {
  if (!shown_ || !engine().input().GetMouseButtonDown()) return;
  // Marked when dismissed, not when shown, so a card left open on leaving the level comes back
  // next time.
  engine().store().SetInt(Key(*shown_), 1);
  ShowNext();
}

void MechanicCard::ShowNext() {
  // Cleared first, so an empty queue leaves nothing shown, which hides the card and makes Update
  // return early. With Ice and Moving due, Start shows Ice, the first press Moving, and the second
  // hides the card.
  shown_.reset();
  if (!due_.empty()) {
    shown_ = due_.front();
    due_.erase(due_.begin());
    if (Line) Line->text = Says(*shown_);
  }
  if (Card && Card->activeSelf() != shown_.has_value()) Card->SetActive(shown_.has_value());
}

}  // namespace game
