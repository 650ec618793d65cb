#pragma once
// Sits in front of one body model: a lazily built cubic Hermite spline of the body's
// parent-relative position, a one-date memo of the last answer, and the parent's absolute position
// on request. Every orbit segment owns one; everything that needs the body's position reads it here.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ephemeris/IBodyMath.h"
#include "math/SplineD.h"

namespace Tarq::Astronomy {

class OrbitCache {
public:
    static constexpr int SEGMENTS = 256;                 // spline steps per period of a regular orbit
    static constexpr double MAX_ORBIT_PERIOD = 365250.0;  // days: a thousand Julian years

    using ParentPositionFunction = std::function<MathLib::Vector3D(double)>;

    // The name is informational and not kept. accuracy <= 0 switches the spline off.
    OrbitCache(const std::string& name, std::shared_ptr<IBodyMath> body, ParentPositionFunction parentPos,
               bool regularOrbit, double accuracy);
    OrbitCache(const OrbitCache&) = delete;
    OrbitCache& operator=(const OrbitCache&) = delete;

    // Replaces the model and discards every spline node.
    void SetBodyMath(std::shared_ptr<IBodyMath> body);
    // A new spline over the model (the memo is forgotten); its step, tolerance and node limit from the accuracy.
    void Recalculate();
    // Keeps the nodes, changes the step, the tolerance and the node limit.
    void SetAccuracy(double value);
    double Accuracy() const { return _accuracy; }
    // The middle of the model's validity range (0 when it is unbounded both ways).
    double MidJD() const;

    // Parent-relative position at jd, world frame, Earth radii.
    MathLib::Vector3D GetPositionFromCache(double jd);
    // Plus the parent's absolute position when a parent function is set.
    MathLib::Vector3D GetRealPositionFromCache(double jd);
    // The model's own answer, uncached: the spline's value function.
    MathLib::Vector3D GetOriginalPosition(double jd) { return _body->GetPosition(jd); }
    // Takes p as the answer for jd until another date is asked: for a caller that computed the
    // model's own position at jd by other means (a batch of many bodies at one date). Only a
    // cache that asks its model directly (no spline) may be given one; false, and nothing kept, else.
    bool Remember(double jd, const MathLib::Vector3D& p);
    bool PropagatesDirectly() const { return _accuracy <= 0; }
    // Asks the processor for the memory Remember touches, ahead of a frame's walk over many caches.
    void PrefetchMemo() const {
        __builtin_prefetch(&_accuracy, 0);
        __builtin_prefetch(&lastPosition, 1);
    }
    // Forgets the memo only; the spline's nodes stay.
    void ResetCache() { lastJD = 0; }
    MathLib::Vector3D ParentPosition(double jd) { return GetParentPosition(jd); }

    bool IsValid(double jd) const { return _body->Validate(jd); }
    double OrbitPeriod(double jd) { return _body->OrbitPeriod(jd); }
    double OrbitSize(double jd) { return _body->OrbitSize(jd); }
    double RotationPeriod() const { return _body->RotationPeriod(); }
    // Body-fixed to world (left-handed), through single-precision Euler angles; identity without rotation.
    MathLib::QuaternionD GetLocalRotation(double jd);

    const std::shared_ptr<IBodyMath>& body() const { return _body; }
    const MathLib::SplineD& spline() const { return *_spline; }
    // The node limit chosen by the last SetAccuracy.
    int HashLimit() const { return _hashLimit; }
    // Counts every cache built and every change of a cache's model, spline or accuracy, in any
    // cache: a caller that keeps copies of caches' answers or kinds rebuilds them when it moves.
    // Atomic: a cache may be built on a loading thread.
    static unsigned long Generation() { return _generation.load(std::memory_order_relaxed); }

    // Absolute world position of the parent at a date; empty without a parent.
    ParentPositionFunction GetParentPosition;

private:
    static inline std::atomic<unsigned long> _generation{0};
    std::unique_ptr<MathLib::SplineD> _spline;
    // The same spline over the body's positions at a search's precision (PrecisionScope): its
    // nodes never mix with the full ones.
    std::unique_ptr<MathLib::SplineD> _searchSpline;
    double _searchPrecision = 0;
    MathLib::SplineD& SplineFor(double precision);
    void Configure(MathLib::SplineD& spline) const;
    double _step = 0;
    std::shared_ptr<IBodyMath> _body;
    bool _isRegular;
    double _accuracy;
    int _hashLimit = 0;
    MathLib::Vector3D lastPosition;
    double lastJD = 0;
    double lastPrecision = 0;  // the PrecisionScope lastPosition was computed in
};

}  // namespace Tarq::Astronomy
