/*
 * Prime picks out the direct satellite caches, keeps orbits and caches in parallel lists,
 * propagates all orbits together and hands each result back by index.
 */
#include "ephemeris/SatelliteBatch.h"

#include "ephemeris/SatelliteBodyMath.h"

namespace Tarq::Astronomy {

std::size_t SatelliteBatch::Prime(std::span<OrbitCache* const> caches, double jd) {
    _wanted.clear();
    _caches.clear();
    for (OrbitCache* cache : caches) {
        if (cache == nullptr || !cache->PropagatesDirectly()) continue;
        const auto* satellite = dynamic_cast<const SatelliteBodyMath*>(cache->body().get());
        if (satellite == nullptr) continue;
        _wanted.push_back(&satellite->Orbit(jd));
        _caches.push_back(cache);
    }
    // Pointers are compared in order, so the same orbits in another sequence, or equal elements
    // held in another object, also cause a rebuild.
    if (_wanted != _orbits) {
        _orbits = _wanted;
        _batch = Sgp4::OrbitBatch(std::span<const Sgp4::Orbit* const>(_orbits));
        ++_builds;
    }
    if (_caches.empty()) return 0;
    _batch.Propagate(jd, _out);
    std::size_t primed = 0;
    const SatelliteBodyMath::TemeFrame toWorld = SatelliteBodyMath::TemeToWorldAt(jd);
    for (std::size_t i = 0; i < _caches.size(); ++i) {
        if (_out.error[i] != Sgp4::Error::None) continue;
        if (_caches[i]->Remember(jd, toWorld(_out.Position(i)))) ++primed;
    }
    return primed;
}

}  // namespace Tarq::Astronomy
