/*
 * Registers the skin components with the type registry, each under a string equal to its class
 * name; data that refers to a component by name depends on that spelling.
 */
#include "engine/core/TypeRegistry.h"
#include "game/skins/PencilStock.h"
#include "game/skins/PlantManagerScript.h"
#include "game/skins/PlantStock.h"
#include "game/skins/WaterSkin.h"
#include "game/skins/WaterStock.h"

namespace game {

void RegisterSkinsTypes(engine::TypeRegistry& types) {
  types.Register<PencilStock>("PencilStock");
  types.Register<PlantStock>("PlantStock");
  types.Register<WaterStock>("WaterStock");
  types.Register<PlantManagerScript>("PlantManagerScript");
  types.Register<WaterSkin>("WaterSkin");
}

}  // namespace game
