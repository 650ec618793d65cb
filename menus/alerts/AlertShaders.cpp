/*
 * Hands the embedded shader table to the engine on the first call; later calls return without
 * doing anything.
 */
#include "menus/alerts/AlertShaders.h"

#include "engine/render/Shader.h"

extern const char* const zandrel_menus_shaders[];

namespace Tarq::Interface::Alerts {

void AlertShaders::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::Shader::RegisterEmbedded(zandrel_menus_shaders);
}

}  // namespace Tarq::Interface::Alerts
