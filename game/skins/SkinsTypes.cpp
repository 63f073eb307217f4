/*
 * Binds the skin components to the names they are registered under; a name need not match its
 * class, as PlantSkin's does not, so renaming a class must leave its string alone.
 */
#include "engine/core/TypeRegistry.h"
#include "game/skins/PencilStock.h"
#include "game/skins/PlantSkin.h"
#include "game/skins/PlantStock.h"
#include "game/skins/WaterSkin.h"
#include "game/skins/WaterStock.h"

namespace game {

void RegisterSkinsTypes(engine::TypeRegistry& types) {
  types.Register<PencilStock>("PencilStock");
  types.Register<PlantStock>("PlantStock");
  types.Register<WaterStock>("WaterStock");
  types.Register<PlantSkin>("PlantManagerScript");
  types.Register<WaterSkin>("WaterSkin");
}

}  // namespace game
