/*
 * Builds the segment chains of missions to the Sun-Earth points L1 and L2. Each CreateOrbits fixes
 * its join dates, makes a leg for each span and installs functions on the legs that are evaluated
 * later, date by date. Order matters: a target orbit gets its deviation or moving centre before
 * another leg aims at it, and a correction is measured on a leg before it is installed there. Legs
 * that bridge two others are built after both, whatever their place in the returned list, which is
 * in flight order.
 */
#include "missions/builders/LagrangeOrbitBuilders.h"

#include <cmath>
#include <numbers>

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/legs/ApolloTwoPointBodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/HaloBodyMath.h"
#include "ephemeris/legs/LagrangeBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/legs/SplineBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "math/MathEx.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using Astronomy::AstroConstants;
using Astronomy::ApolloTwoPointBodyMath;
using Astronomy::BodyMath;
using Astronomy::DynamicEllipseBodyMath;
using Astronomy::HaloBodyMath;
using Astronomy::LagrangeBodyMath;
using Astronomy::MultiEllipseBodyMath;
using Astronomy::PrimaryPlanets;
using Astronomy::SplineBodyMath;
using Astronomy::TwoPointSplineBodyMath;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Type = SolarOrbit::OrbitType;

namespace {

constexpr double pi = std::numbers::pi;
// The angular speed of a low parking orbit (2 pi / 0.06 d), Earth radii per day at one radius.
constexpr double parkingSpeed = 104.71975511965978;

// The ways from the Earth to the libration point. An id that names no form in the switch below
// keeps Table.
enum class Transfer { GrowingEllipse, ParkingPass, SixEllipses, LaunchPass, Table };

}  // namespace

// ---- Lagrange -------------------------------------------------------------------------------------

OrbitBuilder::Orbits LagrangeOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                        SolarObject* parent) {
    // Defaults for ids that override only some values. The span is the length of the launch
    // segment in days, so 0.07 is about 101 minutes; the number picks L1 or L2.
    double radiusCorr = 1, phaseDeg = 0, span = 0.07;
    int number = 1;
    Transfer form = Transfer::Table;
    switch (missionData.id) {
        case 199407101: radiusCorr = 1.002, form = Transfer::GrowingEllipse; break;
        case 199506501: radiusCorr = 1.001, phaseDeg = 30; break;
        case 199704501: radiusCorr = 1.001, form = Transfer::ParkingPass; break;
        case 201307401: number = 2, phaseDeg = 170, span = 0.03; break;
        case 201500701: phaseDeg = 45, span = 0.03; break;
        case 201507001: span = 0.06, form = Transfer::SixEllipses; break;
        case 201904001: number = 2, phaseDeg = -45, span = 0.01, form = Transfer::LaunchPass; break;
        default: Unknown("Lagrange " + std::to_string(missionData.id));
    }
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    BaseSolarObject* earthNode = earth.baseObject();
    const Leg earthLeg = LegOf(earth), sunLeg = LegOf(sun);
    const std::string name = obj.name();
    const double finishLaunchJD = missionData.launchJD + span;
    // The Earth's position from the Sun, in Earth radii. The leg is captured by value because
    // closures that copy E outlive this call.
    auto E = [earthLeg](double jd) { return earthLeg->GetPosition(jd); };

    auto libration = std::make_shared<LagrangeBodyMath>(sunLeg, earthLeg, LagrangeBodyMath::EarthToSunMassRatio,
                                                        radiusCorr, number);
    // Open at both ends for now; the start is set after the switch, once the end of the transfer
    // is known.
    auto lagrange = Segment(name + " lagrange", sun.baseObject(), Type::Orbiting, libration, false, 0, -INFINITY,
                            INFINITY);
    // Makes the libration orbit wind around its point. The raw pointer is deliberate: the function
    // is stored inside the object it points to, and a shared pointer there would keep the object
    // alive for good. Until this is called, the libration leg gives the bare point.
    auto deviation = [lib = libration.get()](double fromJD, double period, double amplitude, double phase, double kY,
                                             double kZ, double cZ) {
        lib->GetDeviation = [=](double jd) {
            return lib->LissajoisDeviation(jd, fromJD, period, amplitude, phase, kY, kZ, cZ);
        };
    };

    // Only LaunchPass fills the launch inside the switch; the other forms leave it null because
    // their launch needs the finished transfer leg.
    std::shared_ptr<SolarOrbit> launch, transfer;
    Leg transferLeg;
    switch (form) {
        case Transfer::GrowingEllipse: {
            // An Earth orbit whose apocentre grows toward L1 and whose pericentre rises, its apse
            // line kept on the Sun-Earth line; at the last apocentre it is eased onto the point.
            constexpr double lastApopsisJD = 2453005.5, apopsis = 70.63255375922147, pericenter = 1.1,
                             lastPericenter = 5;
            // The gap between the Earth and L1 on that date, as the difference of their distances
            // from the Sun. It is read before the deviation is installed, so it refers to the bare
            // point.
            const double lastApopsis = E(lastApopsisJD).magnitude() - libration->GetPosition(lastApopsisJD).magnitude();
            EllipticalOrbit ellipse(pericenter * AstroConstants::EarthRadiusKM, (apopsis - pericenter) / (apopsis + pericenter), 0, 0, 0,
                                    0, 17.5, finishLaunchJD);
            ellipse.SetPlaneRotation(Unit(E(finishLaunchJD)), -pi / 2);
            auto leg = std::make_shared<DynamicEllipseBodyMath>(ellipse, BodyMath::EclipticFrame());
            // Both radii run linearly with date and are held at their end values outside the span.
            // Halfway, k is 0.5 and the pericentre is 0.5 * 1.1 + 0.5 * 5 = 3.05 Earth radii.
            auto radii = [=](double jd) {
                const double k = MathEx::clamp01((jd - finishLaunchJD) / (lastApopsisJD - finishLaunchJD));
                return std::pair{(1 - k) * pericenter + k * lastPericenter, (1 - k) * apopsis + k * lastApopsis};
            };
            leg->GetPericenter = [radii](double jd) { return radii(jd).first * AstroConstants::EarthRadiusKM; };
            leg->GetEccentricity = [radii](double jd) {
                const auto [p, a] = radii(jd);
                return (a - p) / (a + p);
            };
            // Evaluated afresh for each date, so the apse line turns with the Earth through the
            // year.
            leg->GetPlaneRotation = [E](double jd) { return EllipticalOrbit::PlaneRotation(Unit(E(jd)), -pi / 2); };
            // The returned date serves as the last pericentre passage. Half of that revolution
            // later the craft is at apocentre, and there the transfer ends.
            const double periapsisJD = leg->CalculateDynamicPeriods(finishLaunchJD, lastApopsisJD);
            const double lastPeriod = leg->OrbitPeriod(periapsisJD);
            const double insertionJD = periapsisJD + 0.5 * lastPeriod;
            deviation(insertionJD, 100, 25, 0, 1.1, 1.3, 0.1);
            const Vector3D Ei = earthNode->GetPosition(insertionJD, Vector3D::zero);
            // The target seen from the Earth, minus the apocentre of the ellipse. The apocentre
            // lies sunward, at -Unit(Ei) * lastApopsis, which is why the last term is added.
            const Vector3D delta = (libration->GetPosition(insertionJD) - Ei) + Unit(Ei) * lastApopsis;
            // The weight is 0 at the last pericentre, 0.5 a quarter period later and 1 at
            // insertion, half a period after the pericentre. It starts and ends with zero slope,
            // so the correction brings no kink in at either end.
            leg->GetCorrection = [=](double jd) {
                if (jd < periapsisJD) return Vector3D::zero;
                return delta * (0.5 + 0.5 * std::cos((1 - 2 * (jd - periapsisJD) / lastPeriod) * pi));
            };
            transferLeg = leg;
            transfer = Segment(name + " ellipse", earthNode, Type::Orbiting, leg, false, 0, finishLaunchJD, insertionJD);
            break;
        }
        case Transfer::ParkingPass: {
            const double insertionJD = finishLaunchJD + 115;
            // The start point is 1.1 Earth radii out, 171 degrees around from the direction away
            // from the Sun, so 9 degrees off the sunward line.
            const Vector3D X1 = (QuaternionD::AngleAxis(2.9845130209103035, Vector3D::up) * Unit(E(finishLaunchJD))) * 1.1;
            // The cross product with up gives a velocity that is level with the ecliptic and at
            // right angles to the radius, as on a circular orbit.
            const Vector3D S1 = Unit(Vector3D::Cross(X1, Vector3D::up)) * parkingSpeed;
            deviation(insertionJD, -100, 25, phaseDeg, 1.1, 1.3, 0.1);
            transferLeg = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, X1, S1, libration, finishLaunchJD,
                                                                   insertionJD, 1.0);
            transfer = Segment(name + " pass", earthNode, Type::Orbiting, transferLeg, false, 0, finishLaunchJD,
                               insertionJD);
            break;
        }
        case Transfer::SixEllipses: {
            // Apocentres 6562.13 (1, 4, 9, 16, 25) km and finally the Earth-L1 distance, each period
            // scaled from 0.06 days by Kepler's third law.
            constexpr double RH = 6562.13;
            // The Earth-L1 distance on one fixed date, taken before the deviation is installed; it
            // becomes the sixth apocentre.
            const double m1 = E(2457434.5).magnitude(), m2 = libration->GetPosition(2457434.5).magnitude();
            auto ellipses = std::make_shared<MultiEllipseBodyMath::Ellipses>();
            double epoch = finishLaunchJD, period = 0.06;
            for (int i = 0; i < 6; ++i) {
                const double ra = i < 5 ? (i + 1) * (i + 1) * RH : (m1 - m2) * AstroConstants::EarthRadiusKM;
                const double r = ra + RH;
                // A circle at RH has r = 2 RH and gets 0.06 days. For i = 1 the apocentre is 4 RH,
                // so r = 5 RH, the eccentricity is 0.6 and the period is 2.5^1.5 * 0.06, about
                // 0.237 days.
                period = std::pow(r / (2 * RH), 1.5) * 0.06;
                EllipticalOrbit ellipse(RH, (ra - RH) / r, 0, 0, 0, 0, period, epoch);
                // Aimed with the Earth's direction at the middle of the loop, when the craft is at
                // apocentre, rather than at its start; on the long last loop the Sun line moves
                // noticeably in between.
                ellipse.SetPlaneRotation(Unit(E(epoch + period / 2)), -pi / 2);
                ellipses->push_back(ellipse);
                // Each loop starts at the pericentre where the one before it ended. All six share
                // the pericentre distance RH, so the distance does not jump.
                epoch += period;
            }
            auto leg = std::make_shared<MultiEllipseBodyMath>(ellipses, nullptr, BodyMath::EclipticFrame(),
                                                              PrimaryPlanets::sun());
            // After the loop, epoch is the end of the sixth ellipse and period is still its
            // period, so this is the last apocentre.
            const double insertionJD = epoch - period / 2;
            constexpr double LissajoisR = 50;
            deviation(insertionJD, 87, LissajoisR, 0, 1.3333333333333333, 1.3333333333333333, 0.5);
            const Vector3D Ei = E(insertionJD);
            const QuaternionD lookrot = QuaternionD::LookRotation(-Unit(Ei), Vector3D::up);
            // What is still missing at insertion once the ellipse has been shifted by LissajoisR
            // along the rotated y axis. The leg has no correction yet, so its plain position is
            // measured.
            const Vector3D delta =
                libration->GetPosition(insertionJD) - (leg->GetPosition(insertionJD) + lookrot * Vector3D(0, LissajoisR, 0)) - Ei;
            // The angle a falls from pi at the last pericentre to 0 at insertion. At pi the offset
            // vanishes; at pi / 2 it is 50 radii sideways, 25 up and 0.707 of delta; at 0 it is 50
            // up plus the whole delta, which lands exactly on the libration orbit. Earlier dates
            // are clamped to pi.
            leg->GetCorrection = [=](double jd) {
                const double a = MathEx::clamp01((insertionJD - jd) * 2 / period) * pi;
                return (lookrot * Vector3D(std::sin(a), 0.5 * std::cos(a) + 0.5, 0)) * LissajoisR + delta * std::cos(a / 2);
            };
            transferLeg = leg;
            transfer = Segment(name + " ellipses", earthNode, Type::Orbiting, leg, false, 0, finishLaunchJD, insertionJD);
            break;
        }
        case Transfer::LaunchPass: {
            const double insertionJD = finishLaunchJD + 100;
            // Here the launch comes first, with no following leg, because the transfer takes its
            // starting state from the launch.
            launch = CreateLaunch(missionData, *earthNode, nullptr, finishLaunchJD);
            deviation(insertionJD, -100, 62.78449223041908, phaseDeg, 1.1, 1.3, 0.1);
            transferLeg = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launch->bodyMath, libration,
                                                                   finishLaunchJD, insertionJD, 1);
            transfer = Segment(name + " pass", earthNode, Type::Orbiting, transferLeg, false, 0, finishLaunchJD,
                               insertionJD);
            break;
        }
        case Transfer::Table: {
            // The last hundred days of the table blend into the libration orbit.
            auto table = SplineTable("MissionOrbits/" + name);
            const double last = table->LastJD();
            transferLeg = table;
            transfer = Segment(name + " spline", sun.baseObject(), Type::Passing, table, false, 0, finishLaunchJD, last);
            // Has to come before FinishCorrection, which takes the libration orbit as its target
            // and should meet the winding path, not the bare point.
            deviation(last, 100, 25, phaseDeg, 1, 1, 0.2);
            table->FinishCorrection(*libration, last, 100);
            break;
        }
    }
    lagrange->startJD = transfer->finishJD;
    // The remaining forms hand their transfer leg to the launch, so it can only be built now.
    if (!launch) launch = CreateLaunch(missionData, *earthNode, transferLeg, finishLaunchJD);
    return {launch, transfer, lagrange};
}

// ---- The table with the plain L1 point ------------------------------------------------------------

OrbitBuilder::Orbits SohoOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                    SolarObject* parent) {
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    const std::string name = obj.name();
    const double start = missionData.launchJD + 0.07;
    auto table = SplineTable("MissionOrbits/" + name);
    const double last = table->LastJD();
    auto spline = Segment(name + " spline", sun.baseObject(), Type::Passing, table, false, 0, start, last);
    auto launch = CreateLaunch(missionData, *earth.baseObject(), table, start);
    // A radius correction of 1 and no deviation: the craft stays on the bare L1 point.
    auto l1 = std::make_shared<LagrangeBodyMath>(LegOf(sun), LegOf(earth), LagrangeBodyMath::EarthToSunMassRatio, 1, 1);
    auto lagrange = Segment(name + " lagrange", sun.baseObject(), Type::Orbiting, l1, true, 0, last, INFINITY);
    // The same blending as for the tables above, but over the last 10 days instead of 100.
    table->FinishCorrection(*l1, last, 10);
    return {launch, spline, lagrange};
}

// ---- ICE --------------------------------------------------------------------------------------------

OrbitBuilder::Orbits ICEOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                   SolarObject* parent) {
    constexpr double departure1JD = 2445079, insertion2JD = 2445296.5, moonJD = 2445691.2805555556,
                     giacJD = 2446319.9597222223, return1JD = 2456880.2611111114, return2JD = 2463089;
    // Epochs of the Earth loops, matched by index with the six apocentres below.
    static const std::vector<double> epochs{2445325.5, 2445427.0, 2445445.5, 2445608.5, 2445625.5, 2445693.5};
    constexpr double apoJD[] = {2445371, 2445664};
    constexpr double peri = 3;
    SolarObject& earth = Earth();
    SolarObject& sun = Sun();
    SolarObject& moon = Moon();
    SolarObject& comet = Lookup(SkyObjectType::Comet, 1000032, "comet");
    BaseSolarObject* earthNode = earth.baseObject();
    const Leg earthLeg = LegOf(earth), sunLeg = LegOf(sun);
    const std::string name = obj.name();
    auto e = [earthLeg](double jd) { return Unit(earthLeg->GetPosition(jd)); };

    // Places on the Sun-Earth line as fractions of the Earth's distance from the Sun: c1 is just
    // under 1 and c2 just over. The distance from the Earth to L2 is therefore (c2 - 1) times that
    // distance.
    const double c1 = LagrangeBodyMath::PosCoef(LagrangeBodyMath::EarthToSunMassRatio, 1);
    const double c2 = LagrangeBodyMath::PosCoef(LagrangeBodyMath::EarthToSunMassRatio, 2);
    const double L = (c2 - 1) * AstroConstants::AU;
    const double apoapses[] = {L, 85, L, 80, L, 90};
    const double jd0 = missionData.launchJD + 0.07;
    const double insertionJD = jd0 + 40;
    // The fixed departure date must follow the insertion, which moves with the launch; otherwise
    // the halo period below would be zero or negative. Written as a negated comparison, the test
    // also refuses a NaN date.
    if (!(insertionJD < departure1JD))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " launches after its halo's move");
    // Fits 7.875 revolutions between insertion and departure, so a later launch gives slightly
    // faster ones.
    const double haloPeriod = (departure1JD - insertionJD) / 7.875;

    // XM is the Moon from the Earth, XE the Earth from the Sun and XG the comet from the Sun. S
    // only receives the velocities, which are overwritten and not used.
    Vector3D XM, XE, XG, S;
    TwoPointSplineBodyMath::SetStartXS(*earthLeg, *LegOf(moon), moonJD, XM, S);
    TwoPointSplineBodyMath::SetStartXS(*sunLeg, *earthLeg, moonJD, XE, S);
    TwoPointSplineBodyMath::SetStartXS(*sunLeg, *LegOf(comet), giacJD, XG, S);

    // A halo about a centre that leaves L1 for L2, wobbling by 3 % of the gap.
    auto halo = std::make_shared<HaloBodyMath>(earthLeg, insertionJD, c1, 100, haloPeriod, pi / 4);
    // The share a stays 0 until departure and follows a half cosine to 1 at the second insertion,
    // passing 0.5 midway. The wobble takes two halo periods to repeat. Past the second insertion
    // the cosine would swing back, but the segment ends there.
    halo->GetCenter = [=](double jd) {
        const double a = jd <= departure1JD
                             ? 0
                             : 0.5 - 0.5 * std::cos((jd - departure1JD) / (insertion2JD - departure1JD) * pi);
        return c1 + (0.03 * std::cos((jd - insertionJD) / haloPeriod * pi) + a) * (c2 - c1);
    };
    auto haloSegment = Segment(name + " halo", earthNode, Type::Orbiting, halo, false, 0, insertionJD, insertion2JD);

    // As in the parking pass above, with the start point turned 306 degrees from the direction
    // away from the Sun.
    const Vector3D X1 = (QuaternionD::AngleAxis(5.340707511102648, Vector3D::up) * e(jd0)) * 1.1;
    const Vector3D S1 = Unit(Vector3D::Cross(X1, Vector3D::up)) * parkingSpeed;
    auto passLeg = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, X1, S1, halo, jd0, insertionJD, 5.0, 10.0);
    auto pass = Segment(name + " pass", earthNode, Type::Orbiting, passLeg, false, 0, jd0, insertionJD);
    auto launch = CreateLaunch(missionData, *earthNode, passLeg, jd0);

    // Earth-centred loops out to the L2 distance and to 85, 80 and 90 Earth radii, bent at the end
    // onto the lunar flyby.
    const double m = (earthLeg->GetPosition(apoJD[0]) * (c2 - 1)).magnitude();
    EllipticalOrbit loopEllipse(peri * AstroConstants::EarthRadiusKM, (m - peri) / (m + peri), 0, 0, 0, 0, 4 * (epochs[1] - epochs[0]),
                                epochs[0]);
    loopEllipse.SetPlaneRotation(-Unit(halo->GetPosition(insertion2JD)), -pi / 2);
    auto loops = std::make_shared<DynamicEllipseBodyMath>(loopEllipse, BodyMath::EclipticFrame());
    // The minus sign turns the apocentres away from the Sun, toward L2, opposite to the ellipses
    // that reach for L1.
    loops->GetPlaneRotation = [e](double jd) { return EllipticalOrbit::PlaneRotation(-e(jd), -pi / 2); };
    loops->SetEpoches(epochs);
    // An apocentre of 85 radii gives (85 - 3) / (85 + 3), about 0.932. The raw pointer avoids a
    // cycle, since the function is stored in the leg it refers to.
    loops->GetEccentricity = [leg = loops.get(), apoapses](double jd) {
        const double a = apoapses[leg->EpochIndex(jd)];
        return (a - peri) / (a + peri);
    };
    // The aim is a point one Earth radius from the Moon's centre, 54 degrees round from the
    // Earth-Moon line. The difference is taken while the loops are still uncorrected.
    const Vector3D correction1 =
        XM + QuaternionD::AngleAxis(0.9424777960769379, Vector3D::down) * Unit(XM) - loops->GetPosition(moonJD);
    // Grows linearly from 0 at the date apoJD[1] to 1 at the flyby, about 27.3 days later, so the
    // earlier loops keep their shape.
    loops->GetCorrection = [=](double jd) {
        return correction1 * MathEx::clamp01((jd - apoJD[1]) / (moonJD - apoJD[1]));
    };
    auto ellipses = Segment(name + " ellipses", earthNode, Type::Orbiting, loops, false, 0, epochs[0] - 1, moonJD - 0.07);
    // Bridges the 28 days from the end of the halo to one day before the first loop epoch, and
    // needs both neighbours complete.
    auto spline1Leg = std::make_shared<TwoPointSplineBodyMath>(earthLeg, halo, loops, insertion2JD, epochs[0] - 1);
    auto spline1 = Segment(name + " spline1", earthNode, Type::Orbiting, spline1Leg, false, 0, insertion2JD, epochs[0] - 1);

    // The heliocentric orbit through the comet at the encounter, its plane turning slowly after.
    constexpr double q = 21837.39126526448;  // 0.93 AU
    const double g = XG.magnitude();
    // The comet's distance g is the aphelion and q, the same length as the first argument but in
    // Earth radii, the perihelion. The epoch is half of the 355-day period before the encounter,
    // so the craft reaches aphelion, and the comet, at giacJD. The inclination comes from the
    // comet's height above the ecliptic.
    EllipticalOrbit helioEllipse(139126019.751, (g - q) / (g + q), Asin(XG.y / g) * -57.29577951308232, 105.77, 90, 0,
                                 355, giacJD - 177.5);
    auto helio = std::make_shared<DynamicEllipseBodyMath>(helioEllipse, BodyMath::EclipticFrame());
    // Measured before the turning plane and the anomaly shift are installed. Both are zero until
    // giacJD, so the value stays right at the flyby.
    const Vector3D correction2 =
        XE + XM + QuaternionD::AngleAxis(pi / 2, Vector3D::down) * Unit(XM) - helio->GetPosition(moonJD);
    // Full at the lunar flyby and gone at the encounter, so the comet is met on the uncorrected
    // ellipse.
    helio->GetCorrection = [=](double jd) {
        return correction2 * MathEx::clamp01(1 - (jd - moonJD) / (giacJD - moonJD));
    };
    // The direction from the comet to the Sun with its height removed, so that both later planes
    // are built from a vector in the ecliptic.
    const Vector3D H = -XG - Vector3D::up * (-XG.y);
    const Vector3D u = Unit(H);
    const QuaternionD corrFrame1 =
        EllipticalOrbit::PlaneRotation(QuaternionD::AngleAxis(0.22689280275926285, Vector3D::up) * u, -pi / 2);
    const QuaternionD corrFrame2 = EllipticalOrbit::PlaneRotation(QuaternionD::AngleAxis(pi, Vector3D::up) * u, -pi / 2);
    const QuaternionD frame = helioEllipse.orbitPlaneRotation;
    // Two turns in sequence: from the encounter plane to corrFrame1 by return1JD, then to
    // corrFrame2 by return2JD. Both branches give corrFrame1 at return1JD, so the orbit does not
    // jump, and after return2JD the plane stays fixed.
    helio->GetPlaneRotation = [=](double jd) {
        if (jd < return1JD) return QuaternionD::Slerp(frame, corrFrame1, MathEx::clamp01((jd - giacJD) / (return1JD - giacJD)));
        return QuaternionD::Slerp(corrFrame1, corrFrame2, MathEx::clamp01((jd - return1JD) / (return2JD - return1JD)));
    };
    // Shifts the craft along its orbit little by little, from 0 at the encounter to 41.69 at
    // return1JD, and holds that value afterwards.
    helio->GetMeanAnomalyInEpoch = [](double jd) {
        return MathEx::clamp01((jd - giacJD) / (return1JD - giacJD)) * 41.69;
    };
    auto ellipses2 = Segment(name + " ellipses2", sun.baseObject(), Type::Orbiting, helio, false, 0, moonJD, INFINITY);
    // Covers the last 0.07 days, about 101 minutes, before the flyby and carries the craft from
    // the Earth-centred loops to the orbit around the Sun.
    auto spline2Leg = std::make_shared<TwoPointSplineBodyMath>(earthLeg, loops, helio, moonJD - 0.07, moonJD);
    auto spline2 = Segment(name + " spline2", earthNode, Type::Orbiting, spline2Leg, false, 0, moonJD - 0.07, moonJD);
    return {launch, pass, haloSegment, spline1, ellipses, spline2, ellipses2};
}

// ---- Genesis ----------------------------------------------------------------------------------------

OrbitBuilder::Orbits GenesisOrbitBuilder::CreateOrbits(SolarObject& obj, const MissionData& missionData,
                                                       SolarObject* parent) {
    constexpr double haloEpoch = 2452200, haloPeriod = -161.3913043478261;  // the sign sets the sense
    // Counted from haloEpoch in halo periods of 161.39 days: departure comes after 5 revolutions,
    // 806.96 days, and the second insertion after 6.5, so the move lasts 1.5 revolutions or about
    // 242 days.
    constexpr double departure1 = 2453006.9565217393, insertion2 = 2453249.0434782607;
    SolarObject& earth = Earth();
    BaseSolarObject* earthNode = earth.baseObject();
    const Leg earthLeg = LegOf(earth);
    const std::string name = obj.name();
    const double c1 = LagrangeBodyMath::PosCoef(LagrangeBodyMath::EarthToSunMassRatio, 1);
    const double c2 = LagrangeBodyMath::PosCoef(LagrangeBodyMath::EarthToSunMassRatio, 2);
    const double radius = (1 - c1) * AstroConstants::AU * 0.5;  // half the Earth-L1 distance

    const double L = missionData.launchJD, mergeJD = L + 0.05;
    auto launch = EarthLaunch(name, missionData, mergeJD, 0, nullptr);
    const Leg launchLeg = launch->bodyMath;

    auto table = SplineTable("MissionOrbits/" + NameOf(missionData));
    const double first = table->FirstJD(), last = table->LastJD();
    // Keeps the first pass and the halo segment from having zero or negative length: the launch
    // must end before haloEpoch, and haloEpoch must come more than 15 days before the table
    // begins.
    if (!(haloEpoch < first - 15 && mergeJD < haloEpoch))
        throw MissionBuildError(MissionBuildError::Reason::BadElements, name + " has no time on its halo");
    table->SetMaxValidDate(last);
    // Starts 15 days into the table, leaving the 30 days around its first date to the second pass.
    auto spline = Segment(name + " spline", earthNode, Type::Passing, table, false, 0, first + 15, last);

    // The halo moves from L1 to L2 and shrinks to 0.65 of its radius halfway through the move.
    auto halo = std::make_shared<HaloBodyMath>(earthLeg, haloEpoch, c1, radius, haloPeriod, 0);
    // Constant outside the move and eased from c1 to c2 within it, which keeps the centre
    // continuous at both dates.
    halo->GetCenter = [=](double jd) {
        if (jd < departure1) return c1;
        if (jd > insertion2) return c2;
        const double w = Ease((jd - departure1) / (insertion2 - departure1));
        return (1 - w) * c1 + w * c2;
    };
    halo->GetRadius = [=](double jd) {
        if (jd < departure1 || jd > insertion2) return radius;
        // The time to the nearer end of the move, so 2 * m / span rises from 0 to 1 at the middle
        // and falls back. The radius thus shrinks and recovers symmetrically and meets its
        // constant value at both ends.
        const double m = std::min(jd - departure1, insertion2 - jd);
        return radius * (1 - 0.35 * Ease(2 * m / (insertion2 - departure1)));
    };
    auto halo1 = Segment(name + " halo1", earthNode, Type::Orbiting, halo, false, 0, haloEpoch, first - 15);
    auto pass1Leg = std::make_shared<ApolloTwoPointBodyMath>(earthLeg, launchLeg, halo, mergeJD, haloEpoch, 1.0);
    auto pass1 = Segment(name + " pass1", earthNode, Type::Passing, pass1Leg, false, 0, mergeJD, haloEpoch);
    // Joins halo and table over 30 days. Its far end lies inside the table's own dates, where the
    // spline segment takes over.
    auto pass2Leg = std::make_shared<TwoPointSplineBodyMath>(earthLeg, halo, table, first - 15, first + 15);
    auto pass2 = Segment(name + " pass2", earthNode, Type::Passing, pass2Leg, false, 0, first - 15, first + 15);
    return {launch, pass1, halo1, pass2, spline};
}

}  // namespace Tarq::Sky
