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
    using FontSizeByKey = std::function<int(const std::string&)>;
    // Every text of the subtree (inactive ones included) with a size key takes that key's size
    // as its base character size; nothing for no node.
    static void ChangeFontRecursively(Engine::GameObject* node, const FontSizeByKey& fontSizeByKey);
    // ColorizeRecursively, then ChangeFontRecursively.
    static void ChangeStyleRecursively(Engine::GameObject* node, const ColorByKey& colorByKey,
                                       const FontSizeByKey& fontSizeByKey);
    // The same with the style table's colour and font-size lookups.
    static void ChangeStyleRecursively(Engine::GameObject* node);
    // Wraps the visible text of every link ("<a ...>text</a>") in the colour of "HrefColor":
    // "<a href=x><color=#rrggbbaa>text</color></a>".
    static std::optional<std::string> ColorizeHrefs(const std::optional<std::string>& text,
                                                    const ColorByKey& colorByKey);
};

}  // namespace Tarq::Interface
