#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Developer key Delete, anywhere in the game: clears the whole store. Lives for the whole run;
// a second one (a scene holding it loaded again) removes its own object at once.
class ResetWatcher : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<ResetWatcher>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool duplicate_ = false;
};

}  // namespace game
