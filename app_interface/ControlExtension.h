#pragma once
// One text for every text control on a control's object and below it, inactive ones too.
#include <string>

#include "ui/core/Control.h"

namespace Tarq {

class ControlExtension {
public:
    static void SetAllCaptions(Interface::Control& control, const std::string& text);
};

}  // namespace Tarq
