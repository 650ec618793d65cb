/*
 * Answers questions about a sky object from the orbit segment in force at a date. OrbitAt narrows
 * the object to a solar one, takes its body and looks the segment up, giving null when a step
 * fails; the predicates turn that null into false. IsStationar and GetBodyMath take their date
 * from the clock through Now. Objects without a solar body fall back on stored positions and one
 * shared rotation model.
 */
#include "app/core/SkyObjectExtensions.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/theories/SimpleRotationModel.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Mirosa {

using Sky::SkyObject;
using Sky::SkyObjectType;

namespace {

// dynamic_cast on a null pointer gives null, so a null obj needs no check of its own here.
Sky::SolarOrbit* OrbitAt(const SkyObject* obj, double jd) {
    auto* solar = dynamic_cast<const Sky::SolarObject*>(obj);
    Sky::BaseSolarObject* body = solar ? solar->baseObject() : nullptr;
    return body ? body->OrbitByJD(jd) : nullptr;
}

double Now() { return Sky::TimeManager::Instance().JD(); }

// A star turns as the Sun does: north pole at the ecliptic pole, one turn in 25.05 days.
const Astronomy::Planets::Orrery::SimpleRotationModel& StarRotation() {
    static const Astronomy::Planets::Orrery::SimpleRotationModel model(0, 90, 25.05, true);
    return model;
}

}  // namespace

bool SkyObjectExtensions::IsStationarSolarObject(const SkyObject* obj, double jd) {
    Sky::SolarOrbit* orbit = OrbitAt(obj, jd);
    return orbit && orbit->orbitType == Sky::SolarOrbit::OrbitType::Stationary;
}

bool SkyObjectExtensions::IsStationar(const SkyObject* obj) { return IsStationarSolarObject(obj, Now()); }

bool SkyObjectExtensions::IsSolarObjectAtLaunch(const SkyObject* obj, double jd) {
    Sky::SolarOrbit* orbit = OrbitAt(obj, jd);
    // A launch is recognised by the class of the position model, not by orbitType. An empty
    // bodyMath casts to null and answers false.
    return orbit && dynamic_cast<Astronomy::LaunchBodyMath*>(orbit->bodyMath.get());
}

MathLib::QuaternionD SkyObjectExtensions::GetLocalRotation(const SkyObject* obj, double jd) {
    auto* solar = dynamic_cast<const Sky::SolarObject*>(obj);
    if (solar && solar->baseObject()) return solar->baseObject()->GetLocalRotation(jd);
    const auto& model = StarRotation();
    // Quaternions do not commute, so the order of the product matters. Conjugate inverts the
    // combined rotation before Rh2Lh changes its handedness.
    return MathLib::QuaternionD::Rh2Lh(
        MathLib::QuaternionD::Conjugate(model.ComputeSpin(jd) * model.ComputeEquatorOrientation(jd)));
}

std::string SkyObjectExtensions::GetIconName(const SkyObject* obj) { return obj ? obj->IconName() : std::string(); }

Astronomy::IBodyMath* SkyObjectExtensions::GetBodyMath(const SkyObject* obj) {
    Sky::SolarOrbit* orbit = OrbitAt(obj, Now());
    return orbit ? orbit->bodyMath.get() : nullptr;
}

MathLib::Vector3D SkyObjectExtensions::GetScaledRealPosition(const SkyObject* obj, double jd) {
    if (!obj) return {};
    auto* solar = dynamic_cast<const Sky::SolarObject*>(obj);
    if (solar && solar->baseObject()) return solar->baseObject()->GetHeliocentricEclipticPosition(jd, true);
    return obj->realPosition;
}

MathLib::Vector3D SkyObjectExtensions::GetPositionForZeroPoint(const SkyObject* obj) {
    if (!obj) return {};
    return obj->type() == SkyObjectType::Star ? obj->realPosition : obj->position;
}

std::string SkyObjectExtensions::Log(const SkyObject* obj) { return obj ? obj->Title() : "null"; }

const SkyObject* SkyObjectExtensions::GetCommonParent(const SkyObject* a, const SkyObject* b) {
    // Ids count only together with types: a satellite and an asteroid that both have id 1 stay
    // distinct.
    if (a && b && (a == b || (a->id() == b->id() && a->type() == b->type()))) return a;
    return nullptr;
}

bool SkyObjectExtensions::PreflightRequired(const SkyObject* obj, double JD, bool directFlight) {
    if (!obj) return false;
    // Tested before the directFlight exit, so a direct flight to a resting or launching object
    // still needs a preflight.
    if (IsStationarSolarObject(obj, JD) || IsSolarObjectAtLaunch(obj, JD)) return true;
    if (directFlight) return false;
    if (obj->type() == SkyObjectType::Satellite) return true;
    if (obj->type() == SkyObjectType::Mission) return dynamic_cast<Astronomy::BodyMath*>(GetBodyMath(obj)) != nullptr;
    return false;
}

bool SkyObjectExtensions::IsEnabledInOrrery(const SkyObject* obj) {
    if (!obj) return false;
    const int t = static_cast<int>(obj->type());
    if (obj->type() == SkyObjectType::Planet) return obj->id() != 10;
    // Relies on the order of the enum: a type inserted between Satellite and Mission would be
    // hidden too.
    return t < static_cast<int>(SkyObjectType::Satellite) || t > static_cast<int>(SkyObjectType::Mission);
}

}  // namespace Tarq::Mirosa
