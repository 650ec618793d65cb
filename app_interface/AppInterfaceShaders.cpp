/*
 * Hands the interface's embedded shader table to the engine at the first call; a static flag makes
 * later calls return at once.
 */
#include "app_interface/AppInterfaceShaders.h"

#include "engine/render/Shader.h"

extern const char* const zandrel_app_interface_shaders[];

namespace Tarq::Zandrel {

void AppInterfaceShaders::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::Shader::RegisterEmbedded(zandrel_app_interface_shaders);
}

}  // namespace Tarq::Zandrel
