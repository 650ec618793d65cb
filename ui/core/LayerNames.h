#pragma once
// Names of the 32 layers a scene object may be on, as far as the interface needs them: the
// engine's built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI")
// and the interface's own layers, which get the next free layer from 8 upwards the first time they
// are named. Until the engine keeps layer names itself this table stands in for it. Main thread.
#include <string>
#include <string_view>

namespace Tarq::Interface {

class LayerNames {
public:
    // The layer of the name; a new name takes the next free layer, -1 when all are taken.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
    // Tests: only the built-in names.
    static void ResetForTesting();
};

}  // namespace Tarq::Interface
