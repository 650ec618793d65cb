/*
 * Turns a mission record into the list of orbit segments a craft flies one after another, from
 * launch at the Earth to its last leg. Mariner's legs are computed from fixed pass dates and the
 * places of Venus and Mercury on them; the other builders load tables by name and wrap them in
 * segments. Within a list, a segment starts on the date where the one before it ends, so a
 * boundary date that changes has to change on both sides. Segments and corrections work on the
 * same shared leg objects.
 */
#include "missions/builders/DeepSpaceOrbitBuilders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointCircleBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::AstroConstants;
using Astronomy::BodyMath;
using Astronomy::MultiEllipseBodyMath;
using Astronomy::PrimaryPlanets;
using Astronomy::SplineBodyMath;
using Astronomy::TwoPointCircleBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

constexpr double pi = std::numbers::pi;

}  // namespace

// ---- Mariner 10 -------------------------------------------------------------------------------------

OrbitBuilder::Orbits MarinerOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject* parent) {
    // Julian dates of the passes: index 0 is Venus, 1 to 3 are Mercury. The arrays d, X and S
    // below follow the same index.
    constexpr double t[] = {2442084.0423611114, 2442136.1990509257, 2442312.2493055556, 2442488.2773495372};
    SolarObject& sun = Sun();
    SolarObject& venus = Tagged("Venus");
    SolarObject& mercury = Tagged("Mercury");
    const Leg sunLeg = LegOf(sun);
    const double venusR = venus.baseObject()->Radius(), mercuryR = mercury.baseObject()->Radius();
    // Distances from the planet's centre, because they are added to its position: 1.96 Venus radii
    // is 0.96 radii above the surface.
    const double d[] = {1.96 * venusR, 1.29 * mercuryR, 20.27 * mercuryR, 1.13 * mercuryR};
    const std::string name = obj.name();
    const double L = missionData.launchJD, mergeJD = L + 0.027777777777777776;  // 40 minutes
    // The launch has to end before the Venus pass, and the first Mercury pass has to come before
    // the mission stops, or a segment would end before it starts. The second and third Mercury
    // passes may lie beyond the stop date. Written as a negation, the test also refuses a NaN
    // date.
    if (!(mergeJD < t[0] && t[1] < missionData.stopJD))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " does not fly its passes");

    auto launch = EarthLaunch(name, missionData, mergeJD, 0, nullptr);
    const Leg launchLeg = launch->bodyMath;

    Vector3D X1, S1, X[4], S[4];
    // The craft's state relative to the Sun when the launch ends. The Venus transfer starts from
    // it, which joins the two legs.
    TwoPointSplineBodyMath::SetStartXS(*sunLeg, *launchLeg, mergeJD, X1, S1);
    TwoPointSplineBodyMath::SetFinishXS(*sunLeg, *LegOf(venus), t[0], X[0], S[0]);
    // The Venus pass point 45 degrees off the Sun-Venus line; the velocity after it is Venus's
    // turned 18 degrees and 1.4 times as fast.
    X[0] = X[0] + (QuaternionD::AngleAxis(pi / 4, Vector3D::down) * Unit(X[0])) * d[0];
    S[0] = (QuaternionD::AngleAxis(0.3141592653589793, Vector3D::down) * S[0]) * 1.4;
    for (int i = 1; i < 4; ++i) {
        TwoPointSplineBodyMath::SetFinishXS(*sunLeg, *LegOf(mercury), t[i], X[i], S[i]);
        X[i] = PushedOut(X[i], d[i]);
    }
    auto toVenus = std::make_shared<TwoPointCircleBodyMath>(X1, X[0], S1, S[0], mergeJD, t[0]);
    auto transvenus = Segment(name + " transvenus", sun.baseObject(), Type::Passing, toVenus, false, 0, mergeJD, t[0]);

    // Heliocentric ellipses with their pericentre on each pass point at its date, each lasting
    // until the next pass (the last one repeating the interval before).
    auto ellipses = std::make_shared<MultiEllipseBodyMath::Ellipses>();
    for (int j = 1; j < 4; ++j) {
        const int m = std::min(3, j + 1);
        // X is in Earth radii and the ellipse takes kilometres, hence the factor. Mean anomaly 0
        // at epoch t[j] puts the craft at pericentre at the moment of the pass. For j = 1 the
        // period is t[2] - t[1], about 176.05 days; for j = 2 and j = 3 it is t[3] - t[2], about
        // 176.03 days, since m stops at the last index.
        EllipticalOrbit ellipse(X[j].magnitude() * AstroConstants::EarthRadiusKM, 0.25, 0, 0, 0, 0, t[m] - t[m - 1], t[j]);
        ellipse.SetPlaneRotation(Unit(X[j]), -pi / 2);
        ellipses->push_back(ellipse);
    }
    auto mercuryLeg = std::make_shared<MultiEllipseBodyMath>(ellipses, nullptr, BodyMath::EclipticFrame(),
                                                             PrimaryPlanets::sun());
    auto passes = Segment(name + " ellipses", sun.baseObject(), Type::Orbiting, mercuryLeg, false, 0, t[1],
                          missionData.stopJD);
    // Replaces Mercury's velocity in S[1] with that of the first ellipse, so the arc from Venus
    // arrives with the velocity the next leg begins with. This has to follow the loop above, which
    // needs the pushed-out X[1] to build that ellipse.
    TwoPointSplineBodyMath::SetFinishXS(*sunLeg, *mercuryLeg, t[1], X[1], S[1]);
    auto toMercury = std::make_shared<TwoPointCircleBodyMath>(X[0], X[1], S[0], S[1], t[0], t[1]);
    auto merc = Segment(name + " merc", sun.baseObject(), Type::Passing, toMercury, false, 0, t[0], t[1]);
    // Flight order, although passes was built before merc.
    return {launch, transvenus, merc, passes};
}

// ---- Cassini ----------------------------------------------------------------------------------------

OrbitBuilder::Orbits CassiniOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject* parent) {
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    SolarObject& saturn = Tagged("Saturn");
    const std::string name = obj.name();
    auto sunTable = SplineTable("MissionOrbits/" + name + "Sun");
    auto saturnTable = SplineTable("MissionOrbits/" + name + "Saturn");
    auto orbits = EllipseTable("MissionOrbits/" + name + "Elements");
    auto splineSun = Segment(name + " splineSun", sun.baseObject(), Type::Passing, sunTable, false, 0,
                             sunTable->FirstJD(), sunTable->LastJD());
    // Starts on the Sun table's last date rather than on the Saturn table's own first date, so the
    // two segments join without a gap. The Saturn table therefore has to cover that date.
    auto splineSaturn = Segment(name + " splineSaturn", saturn.baseObject(), Type::Passing, saturnTable, false, 0,
                                sunTable->LastJD(), saturnTable->LastJD());
    auto launch = CreateLaunch(missionData, *earth.baseObject(), sunTable, sunTable->FirstJD());

    // The plunge: over the last 3.214 days the craft is pulled linearly onto Saturn's surface
    // below its last tabulated position.
    const double last = orbits->LastJD();
    // Read before GetCorrection is installed, because the correction is derived from the
    // uncorrected position.
    const Vector3D Pe = orbits->GetPosition(last);
    // Added to Pe, this leaves a vector in the same direction whose length is Saturn's radius. For
    // a Pe of 3 radii it is 2 radii inward, of which 1 radius is applied half-way through the
    // 3.214 days.
    const Vector3D correction = Unit(Pe) * saturn.baseObject()->Radius() - Pe;
    constexpr double fromApoapsis = 3.214;
    const double correctionJD = last - fromApoapsis;
    // Captures by value, since the leg keeps the function after this method has returned. The
    // factor runs from 0 at correctionJD to 1 at last and would go on growing, so both the leg's
    // valid dates and its segment end at last.
    orbits->GetCorrection = [=](double jd) {
        if (jd < correctionJD) return Vector3D::zero;
        return correction * ((jd - correctionJD) / fromApoapsis);
    };
    orbits->SetMaxValidDate(last);
    auto ellipses = Segment(name + " ellipses", saturn.baseObject(), Type::Orbiting, orbits,
                            IsRegular(orbits->MaxEccentricity()), 1, saturnTable->LastJD(), last);
    return {launch, splineSun, splineSaturn, ellipses};
}

// ---- Ulysses ----------------------------------------------------------------------------------------

OrbitBuilder::Orbits UlyssesOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject* parent) {
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    auto table = SplineTable("MissionOrbits/" + name);
    auto orbits = EllipseTable("MissionOrbits/" + name + "Elements");
    const double first = table->FirstJD(), last = table->LastJD();
    auto spline = Segment(name + " spline", sun.baseObject(), Type::Passing, table, false, 0, first, last);
    // The table's start moved 0.0015 days back along its own course, blended out over a day.
    Vector3D X1, S1;
    // This state is relative to the Earth, so the Earth's own position is added back below to get
    // the heliocentric point the table should start from.
    TwoPointSplineBodyMath::SetStartXS(*LegOf(earth), *table, first, X1, S1);
    // 0.0015 days is 129.6 seconds of flight at velocity S1. The move comes before CreateLaunch,
    // which is handed the same table to join at first.
    table->StartCorrection(earth.baseObject()->GetEclipticPosition(first) + X1 - S1 * 0.0015, first, 1);
    auto launch = CreateLaunch(missionData, *earth.baseObject(), table, first);
    auto ellipses = Segment(name + " ellipses", sun.baseObject(), Type::Orbiting, orbits,
                            IsRegular(orbits->MaxEccentricity()), 1, last, orbits->LastJD());
    return {launch, spline, ellipses};
}

// ---- Heliocentric observers -------------------------------------------------------------------------

OrbitBuilder::Orbits HeliocentricOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                            SolarObject* parent) {
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    const int id = obj.id();
    auto table = SplineTable("MissionOrbits/" + name);
    auto orbits = EllipseTable("MissionOrbits/" + name + "Elements");
    const double first = table->FirstJD(), last = table->LastJD();
    // For these two ids the table is centred on the Earth, for the others on the Sun. The ellipses
    // that follow are heliocentric in both cases.
    const bool stereo = id == 200604701 || id == 200604702;
    auto spline = Segment(name + " spline", stereo ? earth.baseObject() : sun.baseObject(), Type::Orbiting, table,
                          false, 0, first, last);
    // One craft stays on its elements until the mission stops; the others follow the last ellipse
    // for 365 days past its epoch.
    const double end = id == 200500101 ? missionData.stopJD : orbits->LastJD() + 365;
    // Begins on the table's last date, where the correction below brings the table onto these
    // ellipses: a 60-day table bends over its last 10 days, a 4-day table over all 4.
    auto ellipses = Segment(name + " ellipses", sun.baseObject(), Type::Orbiting, orbits,
                            IsRegular(orbits->MaxEccentricity()), 0, last, end);
    // A table under ten days long blends into the elements over its whole length.
    table->FinishCorrection(*orbits, last, std::min(10.0, last - first));
    auto launch = CreateLaunch(missionData, *earth.baseObject(), table, first);
    return {launch, spline, ellipses};
}

// ---- Galileo ----------------------------------------------------------------------------------------

OrbitBuilder::Orbits GalileoOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject* parent) {
    // The central body of the last leg comes from the parent argument, not from a fixed tag as in
    // the builders above.
    SolarObject& planet = Require(parent, missionData);
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    // Segments carry the object's name while the tables are looked up by the record's name, so the
    // two may differ.
    const std::string name = obj.name(), record = NameOf(missionData);
    auto sunTable = SplineTable("MissionOrbits/" + record + "Sun");
    auto planetTable = SplineTable("MissionOrbits/" + record + "Jupiter");
    auto splineSun = Segment(name + " splineSun", sun.baseObject(), Type::Passing, sunTable, false, 0,
                             sunTable->FirstJD(), sunTable->LastJD());
    auto launch = CreateLaunch(missionData, *earth.baseObject(), sunTable, sunTable->FirstJD());
    planetTable->SetMaxValidDate(planetTable->LastJD());
    auto splinePlanet = Segment(name + " splineJupiter", planet.baseObject(), Type::Orbiting, planetTable, false, 0,
                                sunTable->LastJD(), planetTable->LastJD());
    return {launch, splineSun, splinePlanet};
}

// ---- Craft that leave for good ----------------------------------------------------------------------

OrbitBuilder::Orbits FarOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                   SolarObject* parent) {
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    // A missing table ends the build with the reason MissingTable, so there is no fallback course
    // for such a craft.
    auto table = SplineTable("MissionOrbits/" + name);
    // The last record's course is followed for ten more years.
    auto spline = Segment(name + " spline", sun.baseObject(), Type::Passing, table, false, 0, table->FirstJD(),
                          table->LastJD() + 3650);
    // The launch ends on the table's first date, where the spline segment takes over.
    auto launch = CreateLaunch(missionData, *earth.baseObject(), table, table->FirstJD());
    return {launch, spline};
}

}  // namespace Tarq::Sky
