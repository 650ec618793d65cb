#pragma once
// A catalogue star that can be drawn large: a sprite (StarPoint) while it is small on screen and
// a body (StarBody, from the object template "Prefabs/Solar/Star", or "StarLow" on a device
// without the high-detail Earth) from 16 pixels on, shown once its resources are ready. Its owner
// calls UpdateVisibility every step: the object fades in while active, follows the information
// view's fade while its star is the tracked one, and is active while it is seen or tracked. A
// missing template leaves the star drawn as a point. Main thread.
#include <memory>

#include "app/core/StarBody.h"
#include "app/core/StarPoint.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "render/bodies/SkyGameObject.h"
#include "sky/catalogue/Star.h"

namespace Tarq::Mirosa {

class StarGameObject : public Sky::Bodies::SkyGameObject {
public:
    static constexpr const char* StarTemplate = "Prefabs/Solar/Star";
    static constexpr const char* StarLowTemplate = "Prefabs/Solar/StarLow";
    // The size on screen, pixels, from which the body is drawn instead of the point.
    static constexpr float ModelPixelSize = 16;

    StarGameObject();
    ~StarGameObject() override;

    Sky::SkyObject* skyObject() const override { return const_cast<Sky::Star*>(star); }

    // The body of the template, under this object, initialised on the star and inactive; null
    // when the template is missing or holds no StarBody.
    StarBody* CreateBody();
    // None: named "empty" and deactivated. A star: active, named after its title, with its body
    // made (resources loading) or the existing one re-initialised (inactive), and the point on it.
    void Init(const Sky::Star* star);
    void UpdateVisibility();
    void UpdateSurface(bool visible);
    // True: the body instead of the point; false: the point instead of the body, whose resources
    // go unless the star is busy.
    void ChangeSurfaceState(bool model);

    const Sky::Star* star = nullptr;
    float alpha = 0;
    Engine::Ref<StarBody> model;
    Engine::Ref<StarPoint> point;

protected:
    void Awake() override;

private:
    // The point's object under this one, made once.
    void EnsurePoint();
    std::unique_ptr<Engine::Material> _pointMaterial;
};

}  // namespace Tarq::Mirosa
