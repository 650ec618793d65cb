#pragma once
// The sky view's tap selection: which object is selected, a request to select another, and the
// taps on the sky (screen pixels from the bottom-left corner). The application implements it.
#include "engine/math/Vector2.h"
#include "sky/SkyObjectType.h"

namespace Tarq::Sky {

class SkyObject;

class ISelection {
public:
    virtual ~ISelection() = default;

    // The selected object, or none.
    virtual SkyObject* SelectedObject() const = 0;
    // Asks to select an object; the selection changes when the owner of the view agrees.
    virtual void SetSelectedObject(SkyObject* value) = 0;
    // None when nothing is selected.
    virtual SkyObjectType SelectedObjectType() const = 0;
    // Whether the selection is dropped when the object leaves the screen.
    virtual bool UnselectWhenOffscreen() const = 0;
    virtual void OnClick(Engine::Vector2 pos) = 0;
};

}  // namespace Tarq::Sky
