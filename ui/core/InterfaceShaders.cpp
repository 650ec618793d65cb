/*
 * Hands the embedded shader table to the engine on the first call; later calls return at the
 * static flag.
 */
#include "ui/core/InterfaceShaders.h"

#include "engine/render/Shader.h"

extern const char* const zandrel_ui_shaders[];

namespace Tarq::Interface {

void InterfaceShaders::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::Shader::RegisterEmbedded(zandrel_ui_shaders);
}

}  // namespace Tarq::Interface
