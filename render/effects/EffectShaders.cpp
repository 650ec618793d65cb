/*
 * Hands the embedded shader table to the engine on the first call; the function-local static makes
 * later calls do nothing.
 */
#include "render/effects/EffectShaders.h"

#include "engine/render/Shader.h"

extern const char* const zandrel_render_effects_shaders[];

namespace Tarq::Sky::EffectShaders {

void Register() {
    static const bool registered = [] {
        Engine::Shader::RegisterEmbedded(zandrel_render_effects_shaders);
        return true;
    }();
    (void)registered;
}

}  // namespace Tarq::Sky::EffectShaders
