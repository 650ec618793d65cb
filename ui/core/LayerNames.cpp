/*
 * Keeps 32 names indexed by layer, filled with the built-in ones on first use; a lookup by an
 * unknown name writes it into the table, so asking can change it.
 */
#include "ui/core/LayerNames.h"

#include <array>

namespace Tarq::Interface {
namespace {

constexpr int FirstFreeLayer = 8;

std::array<std::string, 32> BuiltIn() {
    std::array<std::string, 32> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltIn();
    return names;
}

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    // An empty string marks a free slot, so it must not claim one.
    if (name.empty()) return -1;
    // Slots 3, 6 and 7 are nameless too but stay unused, since the search starts at 8.
    for (size_t i = FirstFreeLayer; i < names.size(); ++i)
        if (names[i].empty()) {
            names[i] = std::string(name);
            return static_cast<int>(i);
        }
    return -1;
}

std::string LayerNames::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerNames::ResetForTesting() { Names() = BuiltIn(); }

}  // namespace Tarq::Interface
