/*
 * Puts the water components into the type registry under their string names.
 */
#include "engine/core/TypeRegistry.h"
#include "game/water/DropSplash.h"
#include "game/water/GlassFill.h"
#include "game/water/GlassOut.h"
#include "game/water/WaterDrop.h"
#include "game/water/WaterTap.h"

namespace game {

void RegisterWaterTypes(engine::TypeRegistry& types) {
  // Two strings differ from their classes: "ParticleGenerator" creates a WaterTap and
  // "DynamicParticle" a WaterDrop.
  types.Register<WaterTap>("ParticleGenerator");
  types.Register<WaterDrop>("DynamicParticle");
  types.Register<DropSplash>("DropSplash");
  types.Register<GlassFill>("GlassFill");
  types.Register<GlassOut>("GlassOut");
}

}  // namespace game
