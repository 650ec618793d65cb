/*
 * Answers each question afresh from the solar object, the clock or the current viewer, so nothing
 * here needs refreshing per frame. Without a viewer the level of detail and both sizes are 0. The
 * Sun and the landed shift are the exceptions: they are fixed in the constructor.
 */
#include "render/bodies/SolarBodyProvider.h"

#include "framework/ServiceInitializer.h"
#include "render/bodies/BaseBody.h"
#include "sky/IObjects.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/SolarOrbit.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Bodies {

SolarBodyProvider::SolarBodyProvider(SolarObject* obj) : solarObject(obj) {
    IObjects* objects = ServiceInitializer::Instance<IObjects>();
    _sun = objects ? objects->Sun() : nullptr;
    if (solarObject != nullptr && solarObject->baseObject() != nullptr) {
        const SolarOrbit* orbit = solarObject->baseObject()->OrbitByJD(TimeManager::Instance().JD());
        // Decided from the segment at the clock's date now; a later landing or take-off does not
        // change the shift.
        if (orbit != nullptr && orbit->orbitType == SolarOrbit::OrbitType::Stationary) shift = {0, 0.25f, 0};
    }
}

int SolarBodyProvider::LODNumber() const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    return viewer ? viewer->LODNumber(*solarObject) : 0;
}

void SolarBodyProvider::CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& transform) const {
    // Turns the shift with the body and sizes it by the length of the scale vector, not by one
    // axis. With a uniform scale of 2 that length is 2 * sqrt(3), about 3.46, so a shift of 0.25
    // becomes about 0.87.
    const Engine::Vector3 s = transform.rotation() * shift * transform.localScale().magnitude();
    BaseBody::CalculateMatrix(mvp1, *solarObject, transform, MathLib::Vector3D(s), true);
}

MathLib::Vector3D SolarBodyProvider::Position() const { return solarObject->position; }

MathLib::QuaternionD SolarBodyProvider::Rotation() const {
    return solarObject->baseObject()->GetLocalRotation(TimeManager::Instance().JD());
}

MathLib::Vector3D SolarBodyProvider::LightPosition() const { return _sun ? _sun->position : MathLib::Vector3D(); }

MathLib::Vector3D SolarBodyProvider::LightDirection() const {
    return (LightPosition() - solarObject->position).normalized();
}

float SolarBodyProvider::PixelSize() const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    return viewer ? viewer->PixelSize(*solarObject) : 0;
}

double SolarBodyProvider::SurfaceRadius() const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    return viewer ? viewer->SurfaceRadius(*solarObject) : 0;
}

double SolarBodyProvider::Radius() const { return solarObject->baseObject()->Radius(); }

float SolarBodyProvider::CurrentRadiusScale() const { return solarObject->currentRadiusScale; }

}  // namespace Tarq::Sky::Bodies
