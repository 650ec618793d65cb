/*
 * Describes the path of a solar object about a reference body: positions, focus, period, size and
 * depth range. TrajectoryParent picks the reference, and the positions and the focus are expressed
 * through it. ReferenceObject then decides whose orbit gives the period and size, either the body
 * itself or one of its ancestors. The two caches are keyed by date and reference body, because a
 * newly chosen parent changes the answers without any change of date.
 */
#include "render/trails/SolarTrajectoryObject.h"

#include <algorithm>

#include "render/trails/RegistryBodies.h"
#include "render/trails/Trajectory.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Trails {

using MathLib::Vector3D;

SolarTrajectoryObject::SolarTrajectoryObject(SolarObject& solarObject)
    : solar(&solarObject), _sun(RegistryBodies::Sun()) {}

SolarOrbit* SolarTrajectoryObject::TrajectoryOrbit(double JD) { return solar->baseObject()->OrbitByJD(JD); }

BaseSolarObject* SolarTrajectoryObject::TrajectoryParent() {
    return userParent ? userParent : solar->baseObject()->Parent(TimeManager::Instance().JD());
}

Vector3D SolarTrajectoryObject::TrajectoryPosition(double JD, bool scaled) {
    BaseSolarObject* body = solar->baseObject();
    Vector3D p = body->GetEclipticPosition(JD);
    if (scaled) p *= static_cast<double>(body->OrbitLocalMultiplier * body->OrbitGlobalMultiplier);
    BaseSolarObject* own = body->Parent(JD);
    BaseSolarObject* reference = TrajectoryParent();
    // Goes through heliocentric positions when the segment's parent is not the reference. Along
    // one axis, p = 2 about a parent at 100 with the reference at 40 becomes 2 + 100 - 40 = 62.
    if (own != reference) {
        if (own) p += own->GetHeliocentricEclipticPosition(JD, scaled);
        if (reference) p -= reference->GetHeliocentricEclipticPosition(JD, scaled);
    }
    return p;
}

Vector3D SolarTrajectoryObject::TrajectoryFocus(double JD, const IViewer& viewer, bool scaled) {
    Vector3D z = viewer.ZeroPoint();
    if (scaled) {
        // In the scaled view a tracked solar object replaces the zero point, with its position
        // taken at the clock's date and not at JD.
        if (const auto* tracked = dynamic_cast<const SolarObject*>(viewer.TrackedObject()))
            z = tracked->baseObject()->GetHeliocentricEclipticPosition(TimeManager::Instance().JD(), true);
    }
    Vector3D focus = -z;
    if (BaseSolarObject* reference = TrajectoryParent()) focus += reference->GetHeliocentricEclipticPosition(JD, scaled);
    return focus;
}

BaseSolarObject* SolarTrajectoryObject::ReferenceObject(double JD) {
    BaseSolarObject* body = solar->baseObject();
    const SkyObjectType type = solar->type();
    // Satellites answer for themselves even with a chosen parent, missions go on to the climb even
    // without one, and other types climb only when a parent was chosen.
    if (type == SkyObjectType::Satellite || (type != SkyObjectType::Mission && userParent == nullptr)) return body;
    BaseSolarObject* reference = TrajectoryParent();
    if (_bsoKey.Holds(JD, reference)) return lastBSOValue;
    // The registry's own bodies are made before it holds its Sun: ask again until it does.
    if (_sun == nullptr) _sun = RegistryBodies::Sun();
    BaseSolarObject* current = body;
    // Stops one step below the reference. For a moon with the Sun chosen, current moves to its
    // planet and stays there, since the planet's parent is the reference; the line then takes the
    // planet's period. A reference that is no ancestor is never met, so the climb ends below the
    // Sun or at a body without a parent.
    for (BaseSolarObject* parent = current->Parent(JD); parent && parent != reference && parent != _sun;
         parent = current->Parent(JD))
        current = parent;
    lastBSOValue = current;
    _bsoKey = {JD, reference, true};
    return current;
}

double SolarTrajectoryObject::TrajectoryPeriod(double JD) {
    BaseSolarObject* body = solar->baseObject();
    // A body with a single segment and no chosen parent takes the period straight from its orbit,
    // with neither climb nor cache.
    if (body->orbits.size() == 1 && userParent == nullptr)
        return std::min(body->orbits.front()->orbit->OrbitPeriod(JD), Trajectory::MaxPeriod);
    BaseSolarObject* reference = TrajectoryParent();
    if (_periodKey.Holds(JD, reference)) return lastPeriodValue;
    lastPeriodValue = std::min(ReferenceObject(JD)->Period(JD), Trajectory::MaxPeriod);
    _periodKey = {JD, reference, true};
    return lastPeriodValue;
}

double SolarTrajectoryObject::TrajectorySize(double JD, bool scaled) {
    BaseSolarObject* reference = ReferenceObject(JD);
    double size = reference->OrbitSize(JD);
    if (scaled) size *= static_cast<double>(reference->OrbitLocalMultiplier * reference->OrbitGlobalMultiplier);
    return std::min(size, Trajectory::MaxSize);
}

double SolarTrajectoryObject::TrajectoryObjectSize(bool scaled) {
    return solar->SurfaceRadiusAtMaximalZoom() * (scaled ? static_cast<double>(solar->currentRadiusScale) : 1.0);
}

double SolarTrajectoryObject::TrajectoryPositionsDistance(const Vector3D& p1, const Vector3D& p2) {
    return Vector3D::Distance(p1, p2);
}

void SolarTrajectoryObject::TrajectoryLocalNearFar(const Vector3D& objectPos, double JD, const IViewer& viewer,
                                                   double& near, double& farmnear) {
    if (InfoState::infoFade >= 0.5f && !SkyCoreBase::ProjectionHighQuality() && solar->type() != SkyObjectType::Mission &&
        !solar->IsMoon && solar->tag() != "Moon") {
        const Vector3D f = TrajectoryFocus(JD, viewer, false);
        const double dObj = Vector3D::Distance(objectPos, viewer.Position());
        const double dF = Vector3D::Distance(f, viewer.Position());
        const double s = TrajectorySize(JD, false);
        // Treats the orbit as a sphere of radius s about the focus. With dF = 40, s = 30 and dObj
        // = 50, lo is 10, near is max(0.5, 10) = 10 and the span is at most 40 + 30 - 10 = 60.
        // From inside the sphere lo falls back to the viewer's near plane.
        const double lo = dF > s ? dF - s : viewer.Near();
        near = std::min(std::max(0.01 * dObj, lo), 50.0);
        farmnear = std::min(viewer.FarMNear(), dF + s - near);
        return;
    }
    solar->GetLocalNearFar(JD, viewer, near, farmnear, true);
}

}  // namespace Tarq::Sky::Trails
