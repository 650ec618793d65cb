#include "app/core/StarPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Mirosa {

void StarPoint::Init(const Sky::Star* star, Engine::Transform* parent) {
    transform().SetParent(parent, false);
    SetCurrentStar(star);
}

void StarPoint::Update() {
    if (ResetSelectionTime) {
        ResetSelectionTime = false;
        selectionTime = Engine::Time::time();
    }
    StarSelectedGameObject::Update();
    // The quad sits at this object's origin: project it from here, not from the star field's
    // frame, where the origin is the observer.
    Sky::IViewer* viewer = Sky::SkyCoreBase::Viewer();
    if (material == nullptr || CurrentStar() == nullptr || viewer == nullptr) return;
    const double distance = (viewer->Position() - MathLib::Vector3D(transform().position())).magnitude();
    Engine::Matrix4x4 m;
    Sky::SkyCoreBase::UpdateMatrix(m, viewer->Position(), transform().localToWorldMatrix(), 0.5 * distance, distance);
    material->SetMatrix("mvp1", m);
}

}  // namespace Tarq::Mirosa
