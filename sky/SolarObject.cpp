/*
 * Answers where a solar body is, how large it looks and how it is to be drawn, and animates its
 * scales for the orrery view. Positions come from the body model, in Earth radii, and sizes and
 * directions are worked out from them. For an orrery animation, ResetGlobalMultiplier must fix the
 * start and target first; SetFakeSizeProgress then blends between them and writes the multipliers
 * into the body model, where later position queries find them, and into the trail. The forms
 * without a date or navigator read the application's clock and observer.
 */
#include "sky/SolarObject.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "math/Refraction.h"
#include "sky/INavigator.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

using MathLib::Vector3D;

// The pixel scale is read once, here, so a later change of it does not move the point threshold of
// existing objects.
SolarObject::SolarObject(int id, SkyObjectType type, std::string name, std::unique_ptr<BaseSolarObject> baseObject,
                         bool isMoon)
    : MinAllowablePixelSize(4 * CatalogueText::PixelScale()),
      IsMoon(isMoon),
      _baseObject(std::move(baseObject)),
      _type(type),
      directionCached([this](const IViewer* const& viewer, const int&) {
          // The frame number is not used in the calculation; it is there as a key, so that a new
          // frame makes a new value. The function holds this, so the object must stay at its
          // address.
          return SkyObject::GetDirection(viewer->Position());
      }) {
    SetId(id);
    SetName(std::move(name));
    _idString = std::to_string(id);
    _typeString = std::to_string(static_cast<int>(type));
    _objString = _typeString + "-" + _idString;
    // Comes last so that the hook sees the id, name and strings filled in. A derived class is not
    // yet constructed at this point, so virtual calls made by the hook reach SolarObject's
    // versions.
    if (TrajectoryManager::CreateSolarTrajectoryObject)
        SetTrajectoryObject(TrajectoryManager::CreateSolarTrajectoryObject(*this));
}

// --- Orrery view.

void SolarObject::SetFakeSizeProgress(float progress) {
    _fakeSizeProgress = std::clamp(progress, 0.0f, 1.0f);
    // Progress 0 gives 1 whatever the target: with a radius scale of 5, progress 0.5 gives 1 + 4 *
    // 0.5 = 3.
    currentRadiusScale = 1 + (_fakeRadiusScale - 1) * _fakeSizeProgress;
    currentOrbitScale = 1 + (_fakeOrbitScale - 1) * _fakeSizeProgress;
    // Must be set before UpdateGlobalMultiplier, which multiplies it into the trail's scale.
    _baseObject->OrbitLocalMultiplier = currentOrbitScale;
    UpdateGlobalMultiplier(_fakeSizeProgress);
}

void SolarObject::UpdateGlobalMultiplier(float progress) {
    _baseObject->OrbitGlobalMultiplier =
        _sourceFakeGlobalScale + std::clamp(progress, 0.0f, 1.0f) * (_targetFakeGlobalScale - _sourceFakeGlobalScale);
    IViewer* viewer = SkyCoreBase::Viewer();
    TrajectoryManager* manager = TrajectoryManager::Instance();
    // The body's multiplier is already set, so without a viewer, manager or trail just the trail's
    // scaling is skipped.
    if (viewer && manager && TrajectoryObject()) {
        if (Trajectory* trail = manager->GetTrajectory(*TrajectoryObject(), *viewer))
            trail->SetTransformScale(_baseObject->OrbitLocalMultiplier * _baseObject->OrbitGlobalMultiplier);
    }
}

void SolarObject::ResetGlobalMultiplier(bool orreryOn) {
    // Turning off runs the progress back from 1 to 0. The present scale therefore becomes the
    // target and 1 the source, so the animation starts without a jump and ends at true scale.
    if (!orreryOn) {
        _targetFakeGlobalScale = _baseObject->OrbitGlobalMultiplier;
        _sourceFakeGlobalScale = 1;
        return;
    }
    _sourceFakeGlobalScale = _baseObject->OrbitGlobalMultiplier;
    if (type() != SkyObjectType::Planet) {
        _targetFakeGlobalScale = 1;
    } else if (!IsMoon) {
        _targetFakeGlobalScale = MainFakeGlobalScale;
    } else {
        const double JD = TimeManager::Instance().JD();
        auto* selected = dynamic_cast<SolarObject*>(SkyCoreBase::SelectedObject());
        bool keep = false;
        if (selected) {
            if (selected->IsMoon) {
                keep = selected->baseObject()->Parent(JD) == _baseObject->Parent(JD) ||
                       (selected->id() == 92 && id() == 91);
            } else {
                // Body 92 has 9 as its parent, not 91, so the parent test alone would drop it when
                // 91 is selected; the pair is named by id.
                keep = selected->type() == SkyObjectType::Planet &&
                       (_baseObject->Parent(JD) == selected->baseObject() || (selected->id() == 91 && id() == 92));
            }
        }
        // With nothing selected, or a selection outside the solar bodies, keep stays false and the
        // moon's orbit shrinks to 0.
        _targetFakeGlobalScale = keep ? 1 : 0;
    }
}

void SolarObject::SetHideInOrrery(bool hide) {
    const float v = hide ? 0 : 1;
    _fakeRadiusScale = _fakeOrbitScale = _fakeGlobalScale = v;
    // Applies the new scales at the present progress: at 0 nothing changes yet, at 1 a hidden body
    // goes straight to scale 0.
    SetFakeSizeProgress(_fakeSizeProgress);
}

// --- Drawing decisions.

float SolarObject::ExternalAlpha() const {
    if (ExternalAlphaFunction) return ExternalAlphaFunction(*this);
    return InfoState::AnimationAlpha(*this);
}

bool SolarObject::IsPoint() const {
    // The order matters: a custom answer settles it alone, and an unselectable object is a point
    // before the viewer is asked for. From there on a viewer must exist.
    if (IsPointCustom) return IsPointCustom();
    if (!IsSelectable) return true;
    if (SkyCoreBase::Viewer()->PixelSize(*this) <= MinAllowablePixelSize) return true;
    return IsPointAsMission();
}

double SolarObject::SurfaceRadiusAtMaximalZoom() const {
    const double r = _baseObject->Radius();
    return r > 0 ? r : 1;
}

// The answer depends on the clock: the same craft gives false while its current segment is an
// orbit or has another parent.
bool SolarObject::HasLandingMission(const SkyObject* skyObject) const {
    if (!skyObject || skyObject->type() != SkyObjectType::Mission || !skyObject->SolarBody()) return false;
    SolarOrbit* orbit = skyObject->SolarBody()->OrbitByJD(TimeManager::Instance().JD());
    return orbit && orbit->parent == _baseObject.get() && orbit->orbitType == SolarOrbit::OrbitType::Stationary;
}

// farmnear is the depth from the near plane to the far one, not the far distance. With D = 1000, R
// = 10 and a cosine of 0.9, near is 890 and farmnear 120, which puts the far plane at 1010.
void SolarObject::GetLocalNearFar(double JD, const IViewer& viewer, double& near, double& farmnear,
                                  bool withNeighbors) {
    // With the viewer's own place as zero point, the lengths of p and q are distances from the
    // viewer.
    const Vector3D z = viewer.ZeroPoint() + viewer.Position();
    const Vector3D p = GetPosition(JD, z);
    double D = p.magnitude();
    double R = viewer.SurfaceRadius(*this);
    if (withNeighbors) {
        double F = std::min(_baseObject->Radius() * 59, 560.0);
        BaseSolarObject* current = _baseObject.get();
        // Climbs to the largest nearby system, stopping below the body that has no parent, so the
        // Sun is not taken in. Seen from afar, the Moon climbs to the Earth, about 60 away. With
        // the viewer 2 from the Moon, the Earth is more than ten times as far and the climb stops
        // at once.
        for (;;) {
            BaseSolarObject* parent = current->Parent(JD);
            if (!parent || !parent->Parent(JD)) break;
            const Vector3D q = parent->GetPosition(JD, z);
            if ((q - p).magnitude() > 560 || q.magnitude() > 10 * D) break;
            current = parent;
        }
        if (current != _baseObject.get()) {
            const Vector3D q = current->GetPosition(JD, z);
            F = std::max((q - p).magnitude(), std::min(current->Radius() * 59, 560.0));
            D = q.magnitude();
        }
        const double T = TrajectoryObject() ? TrajectoryObject()->TrajectoryPeriod(JD) : 0;
        // Looks a hundred-thousandth of the period ahead, but at least 0.001 day, to find how the
        // orbit runs across the view.
        const Vector3D p2 = GetPosition(JD + std::max(0.001, T / 100000), z);
        const double alpha = std::fabs(Vector3D::Angle(p, p2));
        // Motion almost along the line of sight makes the sine tiny; the floor of 0.01 holds this
        // term to 100 * D * tan.
        R = std::max(F, D * viewer.UniversalTan() / std::max(0.01, std::sin(alpha)));
    }
    near = std::max(viewer.Near(), D * viewer.UniversalCos() - R);
    farmnear = R + D - near;
}

// --- Positions and sizes.

Vector3D SolarObject::GetPosition(double JD, const Vector3D& zeroPoint) {
    return _baseObject->GetPosition(JD, zeroPoint);
}

Vector3D SolarObject::GetDirection(const IViewer& viewer) const {
    return directionCached.CachedData(&viewer, Engine::Time::frameCount());
}

// JD serves just to find a moon's parent, whose radius then frames the view; the distance uses the
// stored position, which must be up to date. On a 1920 by 1080 screen g is about 2.67, so radius 1
// at distance 60 gives about 5.1 degrees.
double SolarObject::TargetFov(const Vector3D& from, double JD) {
    double r;
    if (IsMoon) {
        r = _baseObject->Parent(JD)->Radius();
    } else {
        r = _baseObject->Radius();
        // Written as a negation so that NaN is replaced by 1 too.
        if (!(r > 0)) r = 1;
    }
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    const double g = std::max(w, h) * 1.5 / std::min(w, h);
    return 2 * std::atan2(r * g, (position - from).magnitude()) * 57.29577951308232;
}

double SolarObject::DiscAngularSize(double JD, const Vector3D& center, const Vector3D& observer) const {
    const double d = (_baseObject->GetPosition(JD, center) - observer).magnitude();
    // atan2 stays defined at distance 0, where the result is pi.
    return 2 * std::atan2(_baseObject->Radius(), d);
}

double SolarObject::AngularSize() {
    return DiscAngularSize(TimeManager::Instance().JD(), SkyCoreBase::NavigatorCenter(),
                           SkyCoreBase::NavigatorPosition());
}

double SolarObject::AngularSize(double JD, const INavigator& navigator) {
    return DiscAngularSize(JD, navigator.Center(JD), navigator.Position(JD));
}

// Calculated here and not as half of AngularSize, which is virtual, so a kind that replaces that
// one does not change this.
double SolarObject::SpheroidAngularSize() {
    const double JD = TimeManager::Instance().JD();
    const double d =
        (_baseObject->GetPosition(JD, SkyCoreBase::NavigatorCenter()) - SkyCoreBase::NavigatorPosition()).magnitude();
    return std::atan2(_baseObject->Radius(), d);
}

double SolarObject::GetRiseSetCorrection(double JD, const INavigator& navigator) {
    return ApparentRadius(AngularSize(JD, navigator));
}

double SolarObject::GetRefractionCorrection(double JD, const INavigator& navigator) {
    return LimbRefraction(GetAltitude(JD, navigator), AngularSize(JD, navigator));
}

double SolarObject::ApparentRadius(double size) {
    // The single-precision degrees per radian, widened.
    return size * 0.5 * 57.295780181884766;
}

double SolarObject::LimbRefraction(double altitude, double size) {
    // The altitude is that of the centre, so the half diameter is added: a disc of 0.0093 radians
    // centred at -0.5 degrees is taken at about -0.23.
    return Astronomy::Refraction::ForwardCorrection(altitude + size * 0.5 * 57.29577951308232, 1013, 15);
}

std::optional<std::vector<std::string>> SolarObject::Missions() const {
    // nullopt marks a body without missions and spares the database query.
    if (!HasMissions) return std::nullopt;
    return ObjectsDB::MissionsTags(*this);
}

}  // namespace Tarq::Sky
