#pragma once
// Names of the 32 layers a scene object may be on, and masks of them. Layers 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are named from the start; the
// others get their names from the application. Main thread.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
