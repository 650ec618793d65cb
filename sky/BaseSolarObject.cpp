/*
 * Answers position, rotation and period queries for a Julian date by first picking the orbit
 * segment in force, then asking that segment's cache or model. Most queries go through OrbitByJD,
 * which also records its find in currentOrbit, so an answer inside a gap can depend on earlier
 * lookups. Heliocentric positions and composed rotations recurse through the segment's parent
 * until a segment without one is reached. Each object remembers its last unscaled position for one
 * date and precision, and ChangeBody resets that memory together with the segment list.
 */
#include "sky/BaseSolarObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "ephemeris/BaseBodyMath.h"
#include "ephemeris/BodyMeanEquatorFrame.h"
#include "ephemeris/theories/PrecisionScope.h"
#include "math/NumberFormat.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

BaseSolarObject::BaseSolarObject(std::string name, std::shared_ptr<Astronomy::IBodyMath> body, BaseSolarObject* parent,
                                 double radius, bool isRegular, double accuracy)
    : _name(std::move(name)), _radius(radius * Astronomy::BaseBodyMath::KilometersToEarthRadii) {
    // Reads _name, because name was already moved from in the initializer list.
    orbits.push_back(std::make_shared<SolarOrbit>(_name, parent, SolarOrbit::OrbitType::Orbiting, std::move(body),
                                                  isRegular, accuracy));
}

// Leaves orbits empty; until it is filled, lookups give null and the queries built on them give
// zero or identity.
BaseSolarObject::BaseSolarObject(std::string name, double radius)
    : _name(std::move(name)), _radius(radius * Astronomy::BaseBodyMath::KilometersToEarthRadii) {}

BaseSolarObject::BaseSolarObject(std::string name, std::shared_ptr<SolarOrbit> orbit, double radius)
    : BaseSolarObject(std::move(name), radius) {
    orbits.push_back(std::move(orbit));
}

BaseSolarObject::BaseSolarObject(std::string name, OrbitList orbits_, double radius)
    : BaseSolarObject(std::move(name), radius) {
    // The list is taken as given, neither sorted nor checked; OrbitByJD relies on time order and
    // on non-null entries.
    orbits = std::move(orbits_);
}

SolarOrbit* BaseSolarObject::OrbitByJD(double JD) {
    if (orbits.empty()) return nullptr;
    SolarOrbit* first = orbits.front().get();
    SolarOrbit* last = orbits.back().get();
    const std::shared_ptr<SolarOrbit>* found = nullptr;
    // Testing the two ends first gives every date outside the covered range a segment. The front
    // test wins for a single segment, where both ends are the same object.
    if (JD < first->finishJD)
        found = &orbits.front();
    else if (JD >= last->startJD)
        found = &orbits.back();
    else
        for (const auto& seg : orbits)
            if (seg->IsInside(JD)) {
                found = &seg;
                break;
            }
    if (!found) {
        if (currentOrbit) return currentOrbit.get();
        // A gap met before any segment was found: the segment that ends before the gap, so that
        // callers always get a segment to read.
        SolarOrbit* before = first;
        // No break here: the latest segment ending by JD wins. The result is not stored in
        // currentOrbit, so the next gap lookup searches again.
        for (const auto& seg : orbits)
            if (seg->finishJD <= JD) before = seg.get();
        return before;
    }
    // Asked for every body every frame: the shared pointer's count is touched only on a change.
    if (currentOrbit != *found) currentOrbit = *found;
    return found->get();
}

// Uses the same order of tests as OrbitByJD so that both agree outside gaps, but being const it
// neither reads nor moves currentOrbit. An empty list gives -1 without a log line.
int BaseSolarObject::OrbitIndexByJD(double JD) const {
    if (orbits.empty()) return -1;
    int count = static_cast<int>(orbits.size());
    if (JD < orbits.front()->finishJD) return 0;
    if (JD >= orbits.back()->startJD) return count - 1;
    for (int i = 0; i < count; ++i)
        if (orbits[i]->IsInside(JD)) return i;
    Engine::Log::Error("BaseSolarObject.OrbitIndexByJD error for " + _name + ", jd = " + MathLib::FormatNumber(JD, "R"));
    return -1;
}

BaseSolarObject* BaseSolarObject::Parent(double JD) {
    SolarOrbit* seg = OrbitByJD(JD);
    return seg ? seg->parent : nullptr;
}

// Empty both for a body without a parent and for an object without segments.
std::optional<std::string> BaseSolarObject::ParentName(double JD) {
    BaseSolarObject* parent = Parent(JD);
    if (!parent) return std::nullopt;
    return parent->Name();
}

std::vector<BaseSolarObject*> BaseSolarObject::AllParents() const {
    std::vector<BaseSolarObject*> parents;
    parents.reserve(orbits.size());
    for (const auto& seg : orbits) parents.push_back(seg->parent);
    return parents;
}

double BaseSolarObject::Period(double JD) {
    SolarOrbit* seg = OrbitByJD(JD);
    return seg ? seg->orbit->OrbitPeriod(JD) : 0;
}

double BaseSolarObject::SpinPeriod(double JD) {
    SolarOrbit* seg = OrbitByJD(JD);
    if (!seg) return 0;
    if (seg->bodyMath->HasRotation()) {
        double period = seg->bodyMath->RotationPeriod();
        // An infinite period counts as no spin and falls through to the orbit period.
        if (!std::isinf(period)) return period;
    }
    // A body without its own spin turns once per orbit.
    return seg->orbit->OrbitPeriod(JD);
}

double BaseSolarObject::OrbitSize(double JD) {
    SolarOrbit* seg = OrbitByJD(JD);
    return seg ? seg->orbit->OrbitSize(JD) : 0;
}

// GetHeliocentricEclipticPosition reads the cache itself, so overriding this method does not
// change heliocentric positions.
Vector3D BaseSolarObject::GetEclipticPosition(double JD) {
    SolarOrbit* seg = OrbitByJD(JD);
    return seg ? seg->orbit->GetPositionFromCache(JD) : Vector3D::zero;
}

Vector3D BaseSolarObject::GetHeliocentricEclipticPosition(double JD, bool scaled) {
    SolarOrbit* seg = OrbitByJD(JD);
    if (!seg) return Vector3D::zero;
    // The clamped date is also handed to the parent, so both levels are taken at the same moment.
    // It matters in gaps too: at 330, with a segment that ended at 300, everything is evaluated at
    // 300.
    double jd = std::min(JD, seg->finishJD);
    // A search's truncated answer (PrecisionScope) never serves the sky, nor the other way.
    const double precision = Astronomy::Planets::Orrery::PrecisionScope::Current();
    if (jd != _lastPositionJD || precision != _lastPositionPrecision) {
        _lastPositionJD = jd;
        _lastPositionPrecision = precision;
        Vector3D local = seg->orbit->GetPositionFromCache(jd);
        _lastLocalPosition = local;
        _lastPosition = local;
        if (seg->parent) _lastPosition += seg->parent->GetHeliocentricEclipticPosition(jd, false);
    }
    if (!scaled) return _lastPosition;
    // Only the local offset comes from the memo; the scaled sum is rebuilt on each call, so a
    // changed multiplier shows even while the date stands still.
    Vector3D s = _lastLocalPosition * static_cast<double>(OrbitLocalMultiplier) * static_cast<double>(OrbitGlobalMultiplier);
    if (seg->parent) s += seg->parent->GetHeliocentricEclipticPosition(jd, true);
    _lastPositionScaled = s;
    return s;
}

void BaseSolarObject::ChangeBody(std::shared_ptr<Astronomy::IBodyMath> body) {
    // Requires at least one segment. This reference points into orbits, so everything needed from
    // it is read before the list is replaced.
    const SolarOrbit& old = *orbits.front();
    auto seg = std::make_shared<SolarOrbit>(old.name, old.parent, SolarOrbit::OrbitType::Orbiting, std::move(body),
                                            old.regularOrbit, old.orbit->Accuracy());
    // currentOrbit keeps the old segment alive until the next OrbitByJD replaces it.
    orbits = OrbitList{std::move(seg)};
    // The memo holds the old model's answer; without this the same date would keep it.
    _lastPositionJD = 0;
    // Raised last, so subscribers already see the new segment.
    OrbitsNeedToUpdate.Raise();
}

bool BaseSolarObject::FixedRotationOrbit(const SolarOrbit* orbit) {
    return orbit && orbit->bodyMath && orbit->bodyMath->HasFixedRotation();
}

namespace {
// Looks along the track, up away from the parent.
QuaternionD TrackRotation(const Vector3D& r, const Vector3D& v) {
    // Removing the radial part of the motion keeps up exactly radial and lets the forward
    // direction give way.
    Vector3D n = v.normalized(), rn = r.normalized();
    return QuaternionD::LookRotation((n - Vector3D::Dot(n, rn) * rn).normalized(), rn);
}
}  // namespace

QuaternionD BaseSolarObject::GetLocalRotation(double JD) {
    SolarOrbit* seg = OrbitByJD(JD);
    if (!seg) return QuaternionD::identity;
    // The sampling step is a thousandth of the period, at most 0.001 day: a 10-day orbit uses
    // 0.001, a 0.1-day orbit 0.0001.
    double dt = std::min(0.001, Period(JD) / 1000);
    double JD1 = JD, JD2 = JD + dt;
    // Positions freeze at the segment's end, so a step across it would come out shortened or zero.
    // Both samples slide back instead: 99.9995 with an end at 100 samples 99.999 and 100.
    if (JD2 > seg->finishJD) {
        JD2 = seg->finishJD;
        JD1 = seg->finishJD - dt;
    }
    if (seg->GetSelfRotation) return seg->GetSelfRotation(JD1);

    // From the motion relative to the parent.
    BaseSolarObject* parent = seg->parent;
    // From here on the segment must have a parent, as its position is read unconditionally.
    Vector3D p1 = GetHeliocentricEclipticPosition(JD1, false);
    Vector3D p2 = GetHeliocentricEclipticPosition(JD2, false);
    Vector3D c1 = parent->GetHeliocentricEclipticPosition(JD1, false);
    Vector3D c2 = parent->GetHeliocentricEclipticPosition(JD2, false);
    Vector3D r = p1 - c1;
    // A displacement, not divided by dt, since only its direction is used.
    Vector3D v = (p2 - c2) - r;
    if (FixedRotationOrbit(seg)) return TrackRotation(r, v);

    Vector3D n = v.normalized(), rn = r.normalized();
    // The opposite choice to TrackRotation: forward stays exactly on the motion and up is tilted
    // to fit.
    QuaternionD q = QuaternionD::LookRotation(n, (rn - Vector3D::Dot(n, rn) * n).normalized());

    // Blend toward the neighbouring segment's attitude near a boundary, so that a spacecraft's
    // attitude does not jump when it changes segment.
    int count = static_cast<int>(orbits.size());
    // Stays -1 if the segment is no longer in orbits, which switches off both neighbour branches.
    int i = -1;
    for (int k = 0; k < count; ++k)
        if (orbits[k].get() == seg) i = k;
    // Blend width in days: a tenth of the segment, at most 1. A 4-day segment blends over 0.4 day,
    // a 30-day or unbounded one over 1.
    double w = std::min(1.0, 0.1 * std::min(seg->finishJD - seg->startJD, 365.0));
    SolarOrbit* neighbour = nullptr;
    double t = 0, b = 0;
    if (i - 1 >= 0 && JD1 - seg->startJD < w) {
        neighbour = orbits[i - 1].get();
        t = std::clamp(1 - (JD1 - seg->startJD) / w, 0.0, 1.0);
        b = neighbour->finishJD;
    } else if (seg->finishJD - JD1 < w && i >= 0 && i + 1 < count) {
        neighbour = orbits[i + 1].get();
        t = std::clamp(1 - (seg->finishJD - JD1) / w, 0.0, 1.0);
        b = neighbour->startJD;
    } else {
        return q;
    }
    bool fixedNeighbour = FixedRotationOrbit(neighbour);
    // A fixed-rotation neighbour does not blend on its own side, so this side must cover the whole
    // turn. Otherwise the weight stops at 0.5, where two blending segments meet half way.
    double weight = t * (fixedNeighbour ? 1.0 : 0.5);
    std::optional<QuaternionD> q2;
    double s1 = JD1, s2 = JD2;
    if (fixedNeighbour) {
        if (neighbour->GetSelfRotation)
            q2 = neighbour->GetSelfRotation(b);
        else {
            s1 = b;
            s2 = b + 0.001;
        }
    }
    // Only a change of parent is blended; next to a neighbour around the same parent the attitude
    // stays q.
    if (!neighbour->parent || neighbour->parent == seg->parent) return q;
    if (!q2) {
        // This body's own path, seen from the neighbour's parent.
        Vector3D P1 = GetHeliocentricEclipticPosition(s1, false);
        Vector3D P2 = GetHeliocentricEclipticPosition(s2, false);
        Vector3D Q1 = neighbour->parent->GetHeliocentricEclipticPosition(s1, false);
        Vector3D Q2 = neighbour->parent->GetHeliocentricEclipticPosition(s2, false);
        Vector3D r2 = P1 - Q1;
        q2 = TrackRotation(r2, (P2 - Q2) - r2);
    }
    return QuaternionD::SlerpAbs(q.normalized(), q2->normalized(), weight);
}

QuaternionD BaseSolarObject::GetRotationEquatorialToVsop(double JD) {
    BaseSolarObject* parent = Parent(JD);
    // The recursion ends at a body whose segment has no parent, which contributes just its local
    // rotation.
    if (parent) return parent->GetRotationEquatorialToVsop(JD) * GetLocalRotation(JD);
    return GetLocalRotation(JD);
}

std::shared_ptr<Astronomy::ReferenceFrame> BaseSolarObject::EquatorFrame() {
    // The lookup may move currentOrbit to this date's segment. A frame made before ChangeBody was
    // given the old model.
    SolarOrbit* seg = OrbitByJD(2451545.0);
    return std::make_shared<Astronomy::BodyMeanEquatorFrame>(seg ? seg->bodyMath : nullptr);
}

}  // namespace Tarq::Sky
