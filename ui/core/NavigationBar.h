#pragma once
// The title bar at the top of panels: a left, a centre and a right element made from object
// templates, the centre squeezed between the two sides (a centred title keeps equal borders so
// it stays centred on the bar). A side element that is absent or switched off keeps the space it
// reserved when last shown (0 until then). Main thread.
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class NavigationBar : public Control {
public:
    std::shared_ptr<Engine::ObjectTemplate> leftObject, centerObject, rightObject;
    Control* LeftControl = nullptr;
    Control* CenterControl = nullptr;
    Control* RightControl = nullptr;
    bool isCenterText = false;
    // Points.
    float leftSpace = 0, rightSpace = 0;
    Engine::Vector2 originalCenterMinBorder{}, originalCenterMaxBorder{};
    bool initDone = false;
    float centerMinBorder = 0, centerMaxBorder = 0;

    // Makes the elements, once.
    virtual void ForceInit();
    void OnLayout() override;

protected:
    void Awake() override { ForceInit(); }

private:
    Control* Make(const std::shared_ptr<Engine::ObjectTemplate>& prefab);
};

}  // namespace Tarq::Interface
