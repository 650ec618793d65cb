/*
 * Hands the embedded shader table to the engine on the first call.
 */
#include "render/surfaces/SurfaceShaders.h"

#include "engine/render/Shader.h"

extern const char* const zandrel_render_surfaces_shaders[];

namespace Tarq::Sky::SurfaceShaders {

void Register() {
    // A local static's initialiser runs once, so later calls skip RegisterEmbedded.
    static const bool registered = [] {
        Engine::Shader::RegisterEmbedded(zandrel_render_surfaces_shaders);
        return true;
    }();
    (void)registered;
}

}  // namespace Tarq::Sky::SurfaceShaders
