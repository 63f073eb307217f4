/*
 * Exposes no fields or methods to scene data.
 */
#include "game/dogs/DogHead.h"

namespace game {

void DogHead::Reflect(engine::TypeBuilder<DogHead>&) {}

}  // namespace game
