#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class DogsDataAsset;

// What a try of a level comes to: it counts the water caught and lost and the dog successes,
// wins or schedules the reload, and at the win stores the stars and opens the next level.
// Owned by the level controller; its delayed calls run on the controller, by the names the
// controller registers.
class LevelOutcome {
 public:
  static constexpr int32_t kWaterPerGlass = 30;
  static constexpr int32_t kLostWaterPerTap = 30;  // lost out of view before the reload

  explicit LevelOutcome(engine::Component& controller);

  int32_t caughtWater = 0;
  int32_t lostWater = 0;
  int32_t dogSuccesses = 0;
  int32_t stars = 0;  // of this try's win, or what the try started with
  bool completed = false;

  // Whether this try is won and its result (stars, next level open) not yet stored.
  bool WinPending() const { return completed && !resultStored_; }
  // Stores a won try's result now, once per try: the player may leave before the panel opens.
  // The stars are kept only when they beat the best stored for the level.
  void StoreResult(float ink);

  // A glass reports a drop it caught; the level is won once every glass has its share.
  void WaterCaught(size_t glasses);
  // A drop left the view; too many of them reload the level, unless it is already won.
  void WaterLost(size_t taps);
  // Whether this level's lost water has already called for the reload.
  bool ReloadingForLostWater(size_t taps) const;

  // The successes that win this dog level, from the data and the scene's number. Empty when
  // the scene is no level, has no entry or there is no data; the first such ask writes one
  // warning naming the scene.
  std::optional<int32_t> DogsNeeded(const DogsDataAsset* data);
  void CheckDogs(const DogsDataAsset* data);

  // The delayed steps after a win and after a loss.
  void Celebrate();
  // The result panel; stores the result first unless that is done.
  void ShowResult(float ink, engine::GameObject* panel);
  void Reload();

 private:
  engine::Engine& engine() const;
  void Win();

  engine::Component& controller_;
  bool dogsWarned_ = false;
  bool resultStored_ = false;
};

}  // namespace game
