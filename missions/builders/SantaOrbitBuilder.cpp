/*
 * Returns a single geocentric segment whose pericenter and eccentricity are worked out for each
 * date by callbacks set on its leg; an id other than 0 is refused.
 */
#include "missions/builders/SantaOrbitBuilder.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

OrbitBuilder::Orbits SantaOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject*) {
    if (obj.id() != 0) Unknown("Santa");
    const OrbitData& o = Elements(missionData);
    // Written as a negated test so that a NaN period is refused along with zero and negative ones.
    if (!(o.Period > 0))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, "period " + std::to_string(o.Period) + " d");
    SolarObject& earth = Earth();
    const double e = o.Eccentricity, L = missionData.launchJD, S = missionData.stopJD;
    const double orbitStartJD = L + o.Period;
    auto leg = std::make_shared<Astronomy::DynamicEllipseBodyMath>(
        Astronomy::Planets::Orrery::EllipticalOrbit(6586, e, o.Inclination, 279, 0, 0, o.Period, 2436116.5),
        Astronomy::BodyMath::EquatorFrame());
    auto k = [orbitStartJD](double jd) { return MathLib::MathEx::clamp01(jd - orbitStartJD); };
    // Half a day after the start k is 0.5, which gives a pericenter of 6574.065 and half of e;
    // from one day on they stay at 6586 and e.
    leg->GetPericenter = [k](double jd) { return k(jd) * 6586 + (1 - k(jd)) * 6562.13; };
    leg->GetEccentricity = [k, e](double jd) { return k(jd) * e; };
    leg->SetMaxValidDate(S);
    return {Segment(obj.name() + " geo", earth.baseObject(), SolarOrbit::OrbitType::Orbiting, leg, IsRegular(e), 0,
                    orbitStartJD, S)};
}

}  // namespace Tarq::Sky
