#pragma once
// A star far away: the selected-star sprite (StarSelectedGameObject) drawn at its own scene
// object, the star's place, instead of at the star's direction in the star field. Its matrix is
// therefore its own: the viewer's projection of this object's transform, written after the
// base step each frame. ResetSelectionTime restarts the sprite's grow-in animation at the next
// frame. Main thread.
#include "engine/core/Transform.h"
#include "render/stars/StarSelectedGameObject.h"

namespace Tarq::Mirosa {

class StarPoint : public Sky::Stars::StarSelectedGameObject {
public:
    using StarSelectedGameObject::StarSelectedGameObject;

    static constexpr float PixelSize = 8;

    // The star shown and the parent.
    void Init(const Sky::Star* star, Engine::Transform* parent);
    Engine::Vector3 GetStarPositionForMesh(const Sky::Star&) const override { return {}; }
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible) { _isVisible = visible; }

    bool ResetSelectionTime = false;

protected:
    void Update() override;

private:
    bool _isVisible = false;
};

}  // namespace Tarq::Mirosa
