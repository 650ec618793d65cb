// The frame's batch of satellites: each cache that propagates directly answers the batch's
// position, equal to its own path; clamped, repeated-revolution and spline caches keep theirs; the
// batch is rebuilt only when the element sets in force change.
#include "ephemeris/SatelliteBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ephemeris/SatelliteBodyMath.h"
#include "sgp4/Tle.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;

constexpr double KmInEarthRadii = 1 / 6371.0;

const char* IssLine1 = "1 25544U 98067A   25201.26732422  .00007301  00000+0  13592-3 0  9991";
const char* IssLine2 = "2 25544  51.6337 143.1027 0002198  97.0892 263.0347 15.49967702520293";
const char* GeoLine1 = "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190";
const char* GeoLine2 = "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891";

SatelliteBodyMath::OrbitPtr Orbit(const char* name, const char* l1, const char* l2) {
    return std::make_shared<Sgp4::Orbit>(Sgp4::Tle::Parse(name, l1, l2), Sgp4::EarthModel::Wgs84());
}

struct Craft {
    const char* what;
    std::shared_ptr<SatelliteBodyMath> body;
    double accuracy;
    bool batched;
    std::unique_ptr<OrbitCache> cache;
};

TEST(SatelliteBatchTest, DirectCachesTakeTheBatchsPositionEqualToTheirOwn) {
    const auto iss = Orbit("ISS", IssLine1, IssLine2);
    const auto geo = Orbit("GEO", GeoLine1, GeoLine2);
    const double jd = iss->Epoch() + 0.3;
    std::vector<Craft> crafts;
    auto add = [&](const char* what, SatelliteBodyMath::OrbitPtr o, double validPeriod, double accuracy, bool batched) {
        auto body = std::make_shared<SatelliteBodyMath>(o, validPeriod);
        crafts.push_back({what, body, accuracy, batched, std::make_unique<OrbitCache>(what, body, nullptr, true, accuracy)});
    };
    add("near-Earth", iss, SatelliteBodyMath::LongValidPeriod, 0, true);
    // Deep space: the batch's own scalar path.
    add("geostationary", geo, (jd - geo->Epoch()) + 1, 0, true);
    // Elements used far past their valid period are propagated all the same.
    add("long past its valid period", geo, SatelliteBodyMath::ShortValidPeriod, 0, true);
    add("interpolated", iss, SatelliteBodyMath::LongValidPeriod, 1, false);
    add("near-Earth, the same elements again", iss, SatelliteBodyMath::LongValidPeriod, 0, true);

    std::vector<OrbitCache*> caches;
    for (const Craft& c : crafts) caches.push_back(c.cache.get());
    caches.push_back(nullptr);
    SatelliteBatch batch;
    EXPECT_EQ(batch.Prime(caches, jd), 4u);
    for (const Craft& c : crafts) {
        const Vector3D own = c.accuracy > 0 ? OrbitCache(c.what, c.body, nullptr, true, c.accuracy).GetPositionFromCache(jd)
                                            : c.body->GetPosition(jd);
        const Vector3D answer = c.cache->GetPositionFromCache(jd);
        // A micrometre: the batch's agreement with the scalar propagator.
        EXPECT_NEAR((answer - own).magnitude(), 0, 1e-9 * KmInEarthRadii) << c.what;
    }
    EXPECT_EQ(batch.builds(), 1);

    // The next frame with the same element sets keeps the batch; a craft dropping out rebuilds it.
    EXPECT_EQ(batch.Prime(caches, jd + 1e-5), 4u);
    EXPECT_EQ(batch.builds(), 1);
    caches.erase(caches.begin());
    EXPECT_EQ(batch.Prime(caches, jd + 2e-5), 3u);
    EXPECT_EQ(batch.builds(), 2);
    // Before its first valid date too the craft's own elements are propagated to the date.
    const double early = iss->Epoch() - SatelliteBodyMath::LongValidPeriod - 1;
    EXPECT_EQ(batch.Prime(std::vector<OrbitCache*>{crafts.back().cache.get()}, early), 1u);
    const Sgp4::Vector km = iss->Position((early - iss->Epoch()) * 1440);
    EXPECT_NEAR((crafts.back().cache->GetPositionFromCache(early) - SatelliteBodyMath::TemeToWorld(km, early)).magnitude(),
                0, 1e-9 * KmInEarthRadii);
}

TEST(SatelliteBatchTest, OnlyADirectCacheRemembersAGivenPosition) {
    const auto iss = Orbit("ISS", IssLine1, IssLine2);
    const auto body = std::make_shared<SatelliteBodyMath>(iss, SatelliteBodyMath::LongValidPeriod);
    const double jd = iss->Epoch() + 0.1;
    OrbitCache direct("direct", body, nullptr, true, 0), spline("spline", body, nullptr, true, 1);
    const Vector3D given(1, 2, 3);
    EXPECT_TRUE(direct.Remember(jd, given));
    EXPECT_EQ(direct.GetPositionFromCache(jd), given);
    EXPECT_NE(direct.GetPositionFromCache(jd + 1e-3), given);
    EXPECT_FALSE(spline.Remember(jd, given));
    EXPECT_NE(spline.GetPositionFromCache(jd), given);
}

}  // namespace
}  // namespace Tarq::Astronomy
