/*
 * Smooths the sky's turning angle and passes it to the trails material just before drawing.
 * SetTailAngle moves the stored angle a step per call and decides whether the object is active;
 * OnWillRenderObject then turns that angle into shader values, using the current camera. Start
 * only fixes the object's orientation.
 */
#include "render/stars/StarTrails.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/Utils.h"
#include "math/AstroConstants.h"
#include "sky/IViewer.h"
#include "render/stars/StarsScript.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky::Stars {

void StarTrails::Start() {
    transform().SetLocalRotation(
        static_cast<Engine::Quaternion>(MathLib::QuaternionD::Inverse(Astronomy::AstroConstants::J2000EquatorFrameRotD)));
}

void StarTrails::SetTailAngle(float raw) {
    const float v = std::clamp(raw, -maxTailAngle, maxTailAngle);
    // Each call keeps 95% of the old angle and adds 5% of -v: from 0, a raw 10 is clamped to 4 and
    // gives -0.2, then -0.39. Smoothing thus depends on the number of calls, not on elapsed time.
    const float t = TailFilter * tailAngle - (1 - TailFilter) * v;
    const bool settled = std::fabs(v + t) < 0.0005f;
    tailAngle = settled ? -v : t;
    if (v != 0 && !gameObject().activeSelf())
        gameObject().SetActive(true);
    else if (v == 0 && settled && gameObject().activeSelf())
        gameObject().SetActive(false);
}

void StarTrails::OnWillRenderObject() {
    IViewer* viewer = SkyCoreBase::Viewer();
    const Engine::Camera* camera = Engine::Camera::current();
    if (viewer == nullptr || camera == nullptr || meshRenderer == nullptr || !meshRenderer->sharedMaterial()) return;
    // "After all updates": nothing changes the angle between the frame's updates and drawing.
    Engine::Material* m = meshRenderer->sharedMaterial();
    m->SetFloat("_Transparency", transparency);
    m->SetFloat("_Rotation", tailAngle * std::numbers::pi_v<float> / 180);
    float w = baseWidth * Utils::PixelScale(1);
    // The width carries the angle's sign, so it flips with the direction of turning.
    if (tailAngle < 0) w = -w;
    m->SetMatrix("mvp1", StarsScript::mvp1);
    m->SetFloat("_TanCamera", static_cast<float>(viewer->Tan() * w / camera->pixelHeight()));
}

}  // namespace Tarq::Sky::Stars
