#pragma once
// The frame's positions of many satellites at one date through one batch propagation
// (Sgp4::OrbitBatch), handed to each satellite's orbit cache as its answer for that date; the
// batch is rebuilt only when the set of element sets in force changes. A cache that interpolates
// a spline and any propagation error are left to the cache's own path (which reports the error as
// before). The positions agree
// with SatelliteBodyMath::GetPosition to well below a micrometre. Main thread.
#include <span>
#include <vector>

#include "ephemeris/OrbitCache.h"
#include "sgp4/OrbitBatch.h"

namespace Tarq::Astronomy {

class SatelliteBatch {
public:
    // Primes the caches at jd; returns how many took the batch's answer.
    std::size_t Prime(std::span<OrbitCache* const> caches, double jd);
    // How many times the batch was built (a new set of element sets).
    int builds() const { return _builds; }

private:
    std::vector<const Sgp4::Orbit*> _orbits, _wanted;
    std::vector<OrbitCache*> _caches;
    Sgp4::OrbitBatch _batch;
    Sgp4::BatchPositions _out;
    int _builds = 0;
};

}  // namespace Tarq::Astronomy
