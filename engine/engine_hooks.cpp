/*
 * Supplies one shared do-nothing hooks object, created on the first call.
 */
#include "engine/engine_hooks.h"

namespace engine {

EngineHooks& SilentHooks() {
  static EngineHooks silent;
  return silent;
}

}  // namespace engine
