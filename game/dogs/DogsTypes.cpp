#include "engine/core/TypeRegistry.h"
#include "game/dogs/DogController.h"
#include "game/dogs/DogHead.h"
#include "game/dogs/NewDogHead.h"
#include "game/dogs/StarCollectSound.h"
#include "game/dogs/TargetArea.h"

namespace game {

void RegisterDogsTypes(engine::TypeRegistry& types) {
  types.Register<NewDogHead>("NewDogHead");
  types.Register<TargetArea>("LinesRectagle");
  types.Register<StarCollectSound>("StarCollectSound");
  types.Register<DogController>("DogController");
  types.Register<DogHead>("DogHead");
}

}  // namespace game
