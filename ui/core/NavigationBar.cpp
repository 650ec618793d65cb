/*
 * Builds the bar's elements from their templates once, then recomputes the centre's borders on
 * each layout. The sides are measured first and leave their reserved widths in centerMinBorder and
 * centerMaxBorder, from which the centre is placed.
 */
#include "ui/core/NavigationBar.h"

#include <algorithm>

#include "framework/UtilsDisplay.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

// Gives null for an unset template, a failed instantiation or an object without a Control; the
// layout then treats that element as absent.
Control* NavigationBar::Make(const std::shared_ptr<Engine::ObjectTemplate>& prefab) {
    if (!prefab) return nullptr;
    Engine::GameObject* object = prefab->Instantiate(&gameObject());
    if (!object) return nullptr;
    std::string name = object->name();
    // Removes the 7 characters of the suffix: "Back(Clone)" becomes "Back".
    if (size_t at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    object->SetName(name);
    return object->GetComponent<Control>();
}

void NavigationBar::ForceInit() {
    if (initDone) return;
    LeftControl = Make(leftObject);
    CenterControl = Make(centerObject);
    RightControl = Make(rightObject);
    if (CenterControl) {
        auto* text = dynamic_cast<SpriteText*>(CenterControl);
        isCenterText = text && text->horizontalAlignment == HorizontalAlignment::Center;
        // Kept apart because OnLayout overwrites the live borders; adding to those would widen
        // them at each pass.
        originalCenterMinBorder = CenterControl->BorderMin;
        originalCenterMaxBorder = CenterControl->BorderMax;
    }
    UtilsDisplay::SetLayerRecursively(&gameObject(), gameObject().layer());
    initDone = true;
}

void NavigationBar::OnLayout() {
    const float ps = PixelScale();
    if (LeftControl && LeftControl->gameObject().activeSelf()) {
        LeftControl->Anchor[0] = MIN_SIDE;
        const float w = LeftControl->sufficient_size(true, true).x;
        // Converts the element's points to the bar's: 45 points at scale 2 in a bar of scale 1
        // take 90, plus leftSpace.
        centerMinBorder =
            (w + LeftControl->BorderMin.x + LeftControl->BorderMax.x) * LeftControl->PixelScale() / ps + leftSpace;
    }
    if (RightControl && RightControl->gameObject().activeSelf()) {
        RightControl->Anchor[0] = MAX_SIDE;
        const float w = RightControl->sufficient_size(true, true).x;
        centerMaxBorder = rightSpace + RightControl->PixelScale() * (w + 2 * RightControl->BorderMax.x) / ps;
    }
    if (CenterControl) {
        CenterControl->Anchor[0] = BOTH_SIDE;
        const float a = centerMinBorder + originalCenterMinBorder.x;
        const float b = centerMaxBorder + originalCenterMaxBorder.x;
        if (isCenterText) {
            CenterControl->BorderMin.x = CenterControl->BorderMax.x = std::max(a, b);
        } else {
            CenterControl->BorderMin.x = a;
            CenterControl->BorderMax.x = b;
        }
    }
}

}  // namespace Tarq::Interface
