/*
 * Binds the dog components to their scene strings; two of these differ from the class names:
 * "NewDogHead" creates a WaitingDog and "LinesRectagle" a TargetArea.
 */
#include "engine/core/TypeRegistry.h"
#include "game/dogs/DogController.h"
#include "game/dogs/DogHead.h"
#include "game/dogs/StarCollectSound.h"
#include "game/dogs/TargetArea.h"
#include "game/dogs/WaitingDog.h"

namespace game {

void RegisterDogsTypes(engine::TypeRegistry& types) {
  types.Register<WaitingDog>("NewDogHead");
  types.Register<TargetArea>("LinesRectagle");
  types.Register<StarCollectSound>("StarCollectSound");
  types.Register<DogController>("DogController");
  types.Register<DogHead>("DogHead");
}

}  // namespace game
