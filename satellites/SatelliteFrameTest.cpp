// The frame's positions of many satellites from flat records: each satellite stands where its own
// object path puts it (bit for bit through a spline, to a micrometre through the batch), over
// frames that cross the splines' intervals; a failing satellite is handed over while the others
// move; new elements, a changed list and a precision scope are followed.
#include "satellites/SatelliteFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephemeris/theories/PrecisionScope.h"
#include "satellites/testdata/SatelliteFixture.h"
#include "sgp4/Orbit.h"

using namespace Tarq::Sky;
using Tarq::MathLib::Vector3D;

namespace {

constexpr double Km = 1 / 6371.0;  // in Earth radii
constexpr double Micrometre = 1e-9 * Km;

struct Pair {
    std::unique_ptr<Satellite> framed, twin;  // the twin is read only through its own object
    bool direct;
};

std::unique_ptr<Satellite> Make(const Sgp4::Tle& t, SolarObject* earth, bool direct) {
    auto s = SatellitesTest::MakeSatellite(t, earth);
    if (direct) s->UpdateData(t.name, t.line1, t.line2, earth, 10.0);
    return s;
}

Vector3D Own(Satellite& s, double jd) { return s.baseObject()->GetHeliocentricEclipticPosition(jd, false); }

class SatelliteFrameTest : public ::testing::Test {
protected:
    Testing::SolarSystem solar;
    Vector3D EarthAt(double jd) { return solar.earth->baseObject()->GetHeliocentricEclipticPosition(jd, false); }
    void Add(const Sgp4::Tle& t, bool direct) {
        pairs.push_back({Make(t, solar.earth.get(), direct), Make(t, solar.earth.get(), direct), direct});
        list.push_back(pairs.back().framed.get());
    }
    std::vector<Pair> pairs;
    std::vector<Satellite*> list;
    SatelliteFrame frame;
};

TEST_F(SatelliteFrameTest, EverySatelliteStandsWhereItsOwnPathPutsIt) {
    const auto snapshot = SatellitesTest::ReadTles("testdata/visual-2025-07-20.txt");
    ASSERT_GE(snapshot.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) Add(snapshot[i], i % 3 == 2);
    double jd = Sgp4::Orbit(snapshot.front()).Epoch() + 3;
    bool allAnswered = false, someOwn = false;
    // 10 s a frame for 20 minutes: a low orbit's spline interval is about 21 s, so intervals
    // end between frames again and again.
    for (int f = 0; f < 120; ++f, jd += 10.0 / 86400) {
        const Vector3D earth = EarthAt(jd);
        frame.Update(list, jd, earth);
        if (f > 0) {
            allAnswered |= frame.answered() == list.size();
            someOwn |= frame.answered() < list.size();
        }
        for (Pair& p : pairs) {
            const Vector3D own = Own(*p.twin, jd);
            const Vector3D got = p.framed->realPosition;
            if (p.direct) {
                EXPECT_NEAR((got - own).magnitude(), 0, Micrometre) << p.framed->Name << " frame " << f;
            } else {
                EXPECT_EQ(got.x, own.x) << p.framed->Name << " frame " << f;
                EXPECT_EQ(got.y, own.y) << p.framed->Name << " frame " << f;
                EXPECT_EQ(got.z, own.z) << p.framed->Name << " frame " << f;
            }
            const Vector3D fromEarth = got - earth;
            EXPECT_EQ(p.framed->position.x, fromEarth.x);
            EXPECT_EQ(p.framed->position.y, fromEarth.y);
            EXPECT_EQ(p.framed->position.z, fromEarth.z);
            // Its own object answers the same afterwards, at the frame's date.
            const Vector3D again = Own(*p.framed, jd);
            EXPECT_EQ(again.x, got.x);
            EXPECT_EQ(again.y, got.y);
            EXPECT_EQ(again.z, got.z);
            EXPECT_NEAR((p.framed->GetPosition(jd, {}) - p.twin->GetPosition(jd, {})).magnitude(), 0, Micrometre);
        }
    }
    EXPECT_TRUE(allAnswered);
    EXPECT_TRUE(someOwn);
    EXPECT_EQ(frame.builds(), 1);
}

TEST_F(SatelliteFrameTest, AFailingSatelliteIsHandedOverAndTheOthersStillMove) {
    // The decaying element set has fallen a day after its epoch; the geostationary one flies on.
    const Sgp4::Tle decaying = SatellitesTest::Decaying(), geo = SatellitesTest::Geostationary();
    Add(geo, false);
    Add(decaying, false);
    Add(geo, true);
    Add(decaying, true);
    const double jd = Sgp4::Orbit(decaying).Epoch() + 1;
    const Vector3D marker(7, 8, 9);
    for (Pair& p : pairs) p.framed->realPosition = marker;
    std::vector<Satellite*> failed;
    frame.Update(list, jd, EarthAt(jd), [&](Satellite& s, const std::exception&) { failed.push_back(&s); });
    EXPECT_EQ(failed, (std::vector<Satellite*>{list[1], list[3]}));
    for (int i : {1, 3}) EXPECT_EQ(list[i]->realPosition, marker);
    for (int i : {0, 2}) EXPECT_NEAR((list[i]->realPosition - Own(*pairs[i].twin, jd)).magnitude(), 0, Micrometre);
    // Without a handler the satellite's own error comes out.
    EXPECT_THROW(frame.Update(list, jd + 1e-4, EarthAt(jd + 1e-4)), std::exception);
}

TEST_F(SatelliteFrameTest, NewElementsAListChangeAndAPrecisionScopeAreFollowed) {
    const auto snapshot = SatellitesTest::ReadTles("testdata/visual-2025-07-20.txt");
    ASSERT_GE(snapshot.size(), 3u);
    Add(snapshot[0], false);
    Add(snapshot[1], false);
    double jd = Sgp4::Orbit(snapshot[0]).Epoch() + 1;
    frame.Update(list, jd, EarthAt(jd));
    frame.Update(list, jd + 1e-5, EarthAt(jd + 1e-5));
    EXPECT_EQ(frame.builds(), 1);

    // The first takes the third's elements (a direct cache now): from the next frame on it stands there.
    const Sgp4::Tle& t = snapshot[2];
    list[0]->UpdateData(t.name, t.line1, t.line2, solar.earth.get(), 10.0);
    const auto reference = Make(t, solar.earth.get(), true);
    jd += 2e-5;
    frame.Update(list, jd, EarthAt(jd));
    EXPECT_NEAR((list[0]->realPosition - Own(*reference, jd)).magnitude(), 0, Micrometre);
    EXPECT_GT((list[0]->realPosition - Own(*pairs[0].twin, jd)).magnitude(), 100 * Km);
    EXPECT_EQ(frame.answered(), 2u);

    // One more satellite in the list.
    Add(snapshot[2], false);
    jd += 1e-5;
    frame.Update(list, jd, EarthAt(jd));
    EXPECT_EQ(list[2]->realPosition, Own(*pairs[2].twin, jd));
    EXPECT_EQ(frame.builds(), 3);

    // Within a search's precision every satellite is read its own way, in that precision.
    {
        Tarq::Astronomy::Planets::Orrery::PrecisionScope scope(60);
        jd += 1e-5;
        frame.Update(list, jd, EarthAt(jd));
        EXPECT_EQ(frame.answered(), 0u);
        for (std::size_t i = 1; i < pairs.size(); ++i) EXPECT_EQ(list[i]->realPosition, Own(*pairs[i].twin, jd));
    }
}

}  // namespace
