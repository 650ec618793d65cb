/*
 * Runs the base class's material update, then writes the cloud phases for the current time and the
 * cloud strength, if a material exists.
 */
#include "render/surfaces/FlowSurface.h"

#include "engine/core/Time.h"
#include "render/surfaces/GlobeParameters.h"

namespace Tarq::Sky {

void FlowSurface::UpdateMaterial() {
    NewSolidSurface::UpdateMaterial();
    if (auto* material = SharedMaterial()) {
        material->SetVector("_AnimPhase", GlobeParameters::AnimPhase(Engine::Time::time(), cloudsSpeed));
        material->SetFloat("_CloudsIntensity", cloudsIntensity);
    }
}

}  // namespace Tarq::Sky
