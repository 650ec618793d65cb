#pragma once
// The column titles over the passes panel's rows, spread over the width as the rows spread their
// columns, so that each title stands over its column. The texts come with the template. Laid out
// once, at the first layout with a width. Main thread.
#include "ui/core/Control.h"

namespace Tarq::Zandrel {

class AppearanceHeader : public Interface::Control {
public:
    Interface::Control* date = nullptr;
    Interface::Control* beginTime = nullptr;
    Interface::Control* endTime = nullptr;
    Interface::Control* magnitude = nullptr;
    Interface::Control* maxAltitude = nullptr;

    AppearanceHeader();

protected:
    void OnLayout() override;

private:
    bool _needLayout = true;
};

}  // namespace Tarq::Zandrel
