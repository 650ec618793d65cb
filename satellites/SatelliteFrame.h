#pragma once
// One frame's positions of many satellites at one date: each satellite's realPosition (unscaled
// heliocentric) and position (from the Earth's realPosition), equal to what its own
// GetHeliocentricEclipticPosition gives: bit for bit through a spline, to a micrometre through
// the batch (whose answer the satellite's cache then keeps for that date). The satellites are
// read through flat records kept from frame to frame instead of through their objects, which are
// only written: a spline cache's answer comes from a copy of the spline's current interval (the
// same Hermite value), and the caches that propagate directly take one batch propagation (as
// SatelliteBatch). A satellite whose interval ended, whose batch propagation failed or that has
// no such record (several segments, a precision scope, an element history) goes the object's own
// way, and its error reaches onError. The records are rebuilt when the list of satellites or any
// orbit cache changes. Main thread.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ephemeris/OrbitCache.h"
#include "math/SplineD.h"
#include "math/Vector3D.h"
#include "sgp4/OrbitBatch.h"

namespace Tarq::Sky {

class BaseSolarObject;
class Satellite;

class SatelliteFrame {
public:
    using ErrorHandler = std::function<void(Satellite&, const std::exception&)>;

    // Sets the positions of satellites at jd, earth being the Earth's realPosition at jd. A
    // satellite whose position throws keeps its old positions and is handed to onError (the
    // exception is rethrown when onError is empty).
    void Update(std::span<Satellite* const> satellites, double jd, const MathLib::Vector3D& earth,
                const ErrorHandler& onError = {});
    // How many times the records were built; how many satellites the last Update answered from
    // its records (the rest went their own way).
    int builds() const { return _builds; }
    std::size_t answered() const { return _answered; }

private:
    enum class Kind : std::uint8_t { Own, Spline, Direct };
    struct Record {
        Satellite* satellite;
        BaseSolarObject* parent;
        Astronomy::OrbitCache* cache;
        double finishJD;
        Kind kind;
        std::uint32_t lane;  // Direct: the index in the batch
        // Spline: the interval in force and its nodes (interval -1: none yet).
        std::int64_t interval;
        double step;
        MathLib::SplinePointD start, end;
    };
    void Build(std::span<Satellite* const> satellites, double jd);
    void Own(Record& r, double jd, const MathLib::Vector3D& earth, const ErrorHandler& onError);
    static void Copy(Record& r);

    std::vector<Record> _records;
    std::vector<Satellite*> _satellites;
    // Keeps the caches of the records alive until the next build.
    std::vector<std::shared_ptr<Astronomy::OrbitCache>> _caches;
    std::vector<const Sgp4::Orbit*> _orbits;  // the batch's element sets
    unsigned long _generation = 0;
    Sgp4::OrbitBatch _batch;
    Sgp4::BatchPositions _out;
    int _builds = 0;
    std::size_t _answered = 0;
};

}  // namespace Tarq::Sky
