/*
 * Registers the audio, animation, particle and tween components under the type names given here,
 * each bound to its C++ class.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineTypes.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/ScaleTween.h"

namespace engine {

void RegisterMediaTypes(TypeRegistry& types) {
  types.Register<AudioSource>("AudioSource");
  types.Register<Animator>("Animator");
  types.Register<ParticleSystem>("ParticleSystem");
  types.Register<ScaleTween>("ScaleTween");
}

}  // namespace engine
