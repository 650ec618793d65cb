/*
 * Registers the embedded shader table once, however often it is called, because a function-local
 * static runs its initialiser only on the first call.
 */
#include "render/stars/StarShaders.h"

#include "engine/render/Shader.h"

extern const char* const zandrel_render_stars_shaders[];

namespace Tarq::Sky::Stars {

void RegisterStarShaders() {
    static const bool registered = [] {
        Engine::Shader::RegisterEmbedded(zandrel_render_stars_shaders);
        return true;
    }();
    (void)registered;
}

}  // namespace Tarq::Sky::Stars
