#pragma once
// Restyling of a subtree: colours by style key for every coloured control, and link colouring
// in tagged text. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace Tarq::Interface {

class UIUtils {
public:
    static constexpr const char* HREF_COLOR_TAG = "HrefColor";
    using ColorByKey = std::function<Engine::Color(const std::string&)>;

    // ColorizeByTag on every coloured control of the subtree, the node itself and inactive
    // objects included; nothing for no node.
    static void ColorizeRecursively(Engine::GameObject* node, const ColorByKey& colorByKey);
    // Wraps the visible text of every link ("<a ...>text</a>") in the colour of "HrefColor":
    // "<a href=x><color=#rrggbbaa>text</color></a>".
    static std::optional<std::string> ColorizeHrefs(const std::optional<std::string>& text,
                                                    const ColorByKey& colorByKey);
};

}  // namespace Tarq::Interface
