#include "satellites/SatelliteFrame.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/SatelliteBodyMath.h"
#include "ephemeris/theories/PrecisionScope.h"
#include "satellites/Satellite.h"
#include "sky/BaseSolarObject.h"

namespace Tarq::Sky {

using Astronomy::SatelliteBodyMath;
using MathLib::Vector3D;

void SatelliteFrame::Build(std::span<Satellite* const> satellites, double jd) {
    ++_builds;
    _satellites.assign(satellites.begin(), satellites.end());
    _generation = Astronomy::OrbitCache::Generation();
    _records.clear();
    _records.reserve(satellites.size());
    // The old caches (and so their element sets) stay alive until the new list is compared with
    // the batch's: no element set of the batch can have been freed and its memory reused.
    std::vector<std::shared_ptr<Astronomy::OrbitCache>> caches;
    caches.reserve(satellites.size());
    std::vector<const Sgp4::Orbit*> orbits;
    for (Satellite* satellite : satellites) {
        BaseSolarObject* body = satellite->baseObject();
        Record r{satellite, nullptr, nullptr, 0, Kind::Own, 0, -1, 0, {}, {}};
        // A satellite has one segment; anything else is left to the object's own search.
        if (body->orbits.size() == 1) {
            SolarOrbit* segment = body->OrbitByJD(jd);
            Astronomy::OrbitCache* cache = segment->orbit.get();
            r.parent = segment->parent;
            r.cache = cache;
            r.finishJD = segment->finishJD;
            caches.push_back(segment->orbit);
            if (cache->PropagatesDirectly()) {
                const auto* model = dynamic_cast<const SatelliteBodyMath*>(cache->body().get());
                if (model != nullptr && !model->HasElementHistory()) {
                    r.kind = Kind::Direct;
                    r.lane = static_cast<std::uint32_t>(orbits.size());
                    orbits.push_back(&model->Orbit(jd));
                }
            } else if (cache->spline().Regular()) {
                r.kind = Kind::Spline;
                Copy(r);
            }
        }
        _records.push_back(r);
    }
    // The batch's constants are costly to lay out: kept while the element sets stay the same.
    if (orbits != _orbits) {
        _orbits = std::move(orbits);
        _batch = Sgp4::OrbitBatch(std::span<const Sgp4::Orbit* const>(_orbits));
    }
    _caches.swap(caches);
}

void SatelliteFrame::Copy(Record& r) {
    const MathLib::SplineD& spline = r.cache->spline();
    r.interval = spline.RememberedInterval();
    r.step = spline.LastStep();
    r.start = spline.RememberedStart();
    r.end = spline.RememberedEnd();
}

void SatelliteFrame::Own(Record& r, double jd, const Vector3D& earth, const ErrorHandler& onError) {
    try {
        const Vector3D real = r.satellite->baseObject()->GetHeliocentricEclipticPosition(jd, false);
        r.satellite->realPosition = real;
        r.satellite->position = real - earth;
        if (r.kind == Kind::Spline) Copy(r);
    } catch (const std::exception& e) {
        if (!onError) throw;
        onError(*r.satellite, e);
    }
}

void SatelliteFrame::Update(std::span<Satellite* const> satellites, double jd, const Vector3D& earth,
                            const ErrorHandler& onError) {
    if (Astronomy::OrbitCache::Generation() != _generation ||
        !std::equal(satellites.begin(), satellites.end(), _satellites.begin(), _satellites.end()))
        Build(satellites, jd);
    _answered = 0;
    // A search's truncated positions never serve the sky: inside a scope, every satellite its own way.
    if (Astronomy::Planets::Orrery::PrecisionScope::Current() != 0) {
        for (Record& r : _records) Own(r, jd, earth, onError);
        return;
    }
    if (_batch.size() > 0) _batch.Propagate(jd, _out);
    const SatelliteBodyMath::TemeFrame toWorld = SatelliteBodyMath::TemeToWorldAt(jd);
    BaseSolarObject* parent = nullptr;
    Vector3D parentPosition;
    // The objects lie apart on the heap: their memory is asked for this many records ahead, so
    // that the misses overlap instead of following one another.
    constexpr std::size_t ahead = 16;
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count) {
            const Record& next = _records[i + ahead];
            __builtin_prefetch(&next.satellite->realPosition, 1);
            if (next.kind == Kind::Direct) next.cache->PrefetchMemo();
        }
        Record& r = _records[i];
        Vector3D local;
        if (r.kind == Kind::Own || jd >= r.finishJD) {
            Own(r, jd, earth, onError);
            continue;
        }
        if (r.kind == Kind::Spline) {
            const double x = jd / r.step;
            const auto n = static_cast<std::int64_t>(std::floor(x));
            if (r.interval < 0 || n != r.interval) {
                Own(r, jd, earth, onError);
                continue;
            }
            // As the spline answers a date in its remembered interval.
            local = MathLib::SplineD::Interpolate(r.start, r.end, x - static_cast<double>(n), r.step);
        } else {
            if (_out.error[r.lane] != Sgp4::Error::None) {
                Own(r, jd, earth, onError);
                continue;
            }
            local = toWorld(_out.Position(r.lane));
            // Later asks of the cache at this date take the batch's answer too.
            r.cache->Remember(jd, local);
        }
        Vector3D real = local;
        if (r.parent != nullptr) {
            if (r.parent != parent) {
                parent = r.parent;
                parentPosition = parent->GetHeliocentricEclipticPosition(jd, false);
            }
            real += parentPosition;
        }
        r.satellite->realPosition = real;
        r.satellite->position = real - earth;
        ++_answered;
    }
}

}  // namespace Tarq::Sky
