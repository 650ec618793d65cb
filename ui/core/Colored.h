#pragma once
// A control with a colour and the style key of that colour. Main thread.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class Colored : public Control {
public:
    using ColorByKey = std::function<Engine::Color(const std::string&)>;

    Engine::Color color = Engine::Color::white();
    std::string colorTag;

    // Takes the colour (alpha included) of colorTag from colorByKey; nothing without a tag.
    virtual void ColorizeByTag(const ColorByKey& colorByKey);

protected:
    // Kept by the drawing subclasses.
    Engine::Color finalColor = Engine::Color::white();
};

}  // namespace Tarq::Interface
