/*
 * Binds the water component classes to their names in scene data. This must happen before scenes
 * or templates that use them are read, and the strings must match that data.
 */
#include "engine/core/TypeRegistry.h"
#include "game/water/DropSplash.h"
#include "game/water/DynamicParticle.h"
#include "game/water/GlassFill.h"
#include "game/water/GlassOut.h"
#include "game/water/ParticleGenerator.h"

namespace game {

void RegisterWaterTypes(engine::TypeRegistry& types) {
  types.Register<ParticleGenerator>("ParticleGenerator");
  types.Register<DynamicParticle>("DynamicParticle");
  types.Register<DropSplash>("DropSplash");
  types.Register<GlassFill>("GlassFill");
  types.Register<GlassOut>("GlassOut");
}

}  // namespace game
