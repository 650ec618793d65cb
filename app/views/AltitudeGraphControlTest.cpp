// The altitude strip: its span, its labels and, drawn at a pinned time, the curve crossing the
// zero line at the rise and set the propagator gives, where the marks stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/testdata/ReferencePasses.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/testdata/ViewsFixture.h"
#include "engine/render/testing/Pictures.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/TimeUtils.h"
#include "satellites/Satellite.h"

namespace Tarq::Zandrel {
namespace {

// "HH:MM" on the 24-hour clock.
bool IsClockTime(const std::string& t) {
    auto digit = [](char c, char high) { return c >= '0' && c <= high; };
    return t.size() == 5 && digit(t[0], '2') && digit(t[1], '9') && t[2] == ':' && digit(t[3], '5') &&
           digit(t[4], '9');
}

using namespace ViewsTest;

TEST(AltitudeGraphTest, TheSpanIsOneAndAHalfOrbitsWithinOneToThreeHours) {
    struct Case {
        double periodMinutes, spanMinutes;
    } cases[] = {{90, 135}, {1436.07, 180}, {39, 60}, {20, 60}, {100, 150}, {120, 180}};
    for (const auto& c : cases)
        EXPECT_NEAR(AltitudeGraphObject::PeriodFor(c.periodMinutes / 1440, 1.5) * 1440, c.spanMinutes, 1e-9)
            << c.periodMinutes;
}

TEST(AltitudeGraphTest, TheLabelAtLocalMidnightShowsTheDateAndTheOthersTheTime) {
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    AstronomyTimeZoneInfo::ClearCachedData();
    const double night = TimeUtils::StartOfDay(ViewsTest::Noon);
    const double step = AltitudeGraphControl::GridStep;
    EXPECT_EQ(AltitudeGraphControl::FormatTimeGridLabel(night, night, step), "Nov 28");
    EXPECT_EQ(AltitudeGraphControl::FormatTimeGridLabel(night + 1, night, step), "Nov 29");
    EXPECT_EQ(AltitudeGraphControl::FormatTimeGridLabel(night + 2 * step, night, step), "00:30");
    EXPECT_EQ(AltitudeGraphControl::FormatTimeGridLabel(night - 2 * step, night, step), "23:30");
    EXPECT_EQ(AltitudeGraphControl::FormatTimeGridLabel(ViewsTest::Noon, night, step), "12:00");
    EXPECT_EQ(AltitudeGraphControl::FormatTime(0), std::nullopt);
    EXPECT_EQ(AltitudeGraphControl::FormatDate(-1), std::nullopt);
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    AstronomyTimeZoneInfo::ClearCachedData();
}

class AltitudeGraphPictureTest : public ViewsPictureTest {
protected:
    // The curve (its colour faded toward the span's ends: any clearly yellow pixel) within r.
    bool CurveNear(int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Engine::Color p = target->GetPixel(x + dx, y + dy);
                if (p.r > 0.45f && p.r - p.b > 0.25f) return true;
            }
        return false;
    }
};

// The zero of the altitude by the pass search's propagator, between a and b (bisection).
double Crossing(Sky::Satellite& sat, double a, double b) {
    double fa = SkyCore::ElevationDegrees(sat, a);
    for (int i = 0; i < 60; ++i) {
        const double m = (a + b) / 2, fm = SkyCore::ElevationDegrees(sat, m);
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

TEST_F(AltitudeGraphPictureTest, TheCurveCrossesTheZeroLineAtTheRiseAndSetWhereTheMarksStand) {
    Start(Noon, SkyCore::Mode::Big);
    for (int i = 0; i < 5; ++i) Frame();
    Engine::Testing::SavePicture(*target, "AltitudeStrip");
    AltitudeGraphControl& strip = *views->strip;
    Sky::Satellite& iss = *core->Object();
    // The marks within the strip (those of the pass at 10:35 stand left of it, faded out).
    std::vector<AltitudeGraphControl::Item> marks;
    for (const auto& m : strip.EventMarks())
        if (m.x >= 0 && m.x <= W) marks.push_back(m);
    // From 55 N 83 E the ISS rises at about 12:11 and sets at 12:21: both within the span.
    ASSERT_EQ(marks.size(), 2u);
    const double y0 = BandCentreY;
    const double riseRoot = Crossing(iss, marks[0].jd - 0.01, marks[0].jd + 0.005);
    const double setRoot = Crossing(iss, marks[1].jd - 0.005, marks[1].jd + 0.01);
    for (const double root : {riseRoot, setRoot}) {
        const int x = static_cast<int>(std::lround(W / 2.0 + strip.XOf(root)));
        // The curve on the zero line there.
        EXPECT_TRUE(CurveNear(x, static_cast<int>(y0), 3)) << "the curve at " << x << ", " << y0;
        // And a mark's line standing over it (faint white, above the curve).
        const int y = static_cast<int>(y0) + 40;
        EXPECT_GT(Engine::Testing::BrightestNear(*target, x, y, 1), 0.4f) << "a mark at " << x;
        EXPECT_LT(Engine::Testing::BrightestNear(*target, x + 6, y, 1), 0.1f) << "only there";
    }
    // The marks stand at the propagator's rise and set within two seconds, labelled with the time.
    EXPECT_NEAR((marks[0].jd - riseRoot) * 86400, 0, 2);
    EXPECT_NEAR((marks[1].jd - setRoot) * 86400, 0, 2);
    EXPECT_TRUE(IsClockTime(marks[0].label)) << marks[0].label;
    // Between them the ISS is up: the curve above the zero line.
    const int mid = static_cast<int>(std::lround(W / 2.0 + strip.XOf((riseRoot + setRoot) / 2)));
    const double top = SkyCore::ElevationDegrees(iss, (riseRoot + setRoot) / 2);
    EXPECT_TRUE(CurveNear(mid, static_cast<int>(y0 + strip.YOf(top)), 4)) << top;
    EXPECT_FALSE(CurveNear(mid, static_cast<int>(y0 - strip.YOf(top)), 4)) << "not below the horizon";
    // The grid: an item every 15 minutes, labelled every 30.
    const auto grid = strip.GridItems();
    ASSERT_GE(grid.size(), 8u);
    EXPECT_NEAR((grid[1].jd - grid[0].jd) * 1440, 15, 1e-6);
    EXPECT_FALSE(grid[0].label.empty());
}

// At any age of the elements the curve follows the passes the marks show: at the highest point of
// a pass 0, 12 and 30 days after the epoch, from the default place, the marks stand at the rise
// and set python-sgp4 gives (testdata/reference-passes.json), the curve meets the zero line
// there and stands at the reference's highest altitude between them.
class AltitudeGraphReferenceTest : public AltitudeGraphPictureTest, public testing::WithParamInterface<const char*> {};

TEST_P(AltitudeGraphReferenceTest, TheCurveCrossesZeroAtTheReferenceRiseAndSet) {
    const auto reference = AppTest::Reference::Read("testdata/reference-passes.json");
    const auto& c = reference.Find(GetParam());
    const AppTest::Reference::Pass* pass = nullptr;
    for (const auto& p : c.passes)
        if (p.rise > c.jd && p.highest > 25) {
            pass = &p;
            break;
        }
    ASSERT_NE(pass, nullptr);
    SCOPED_TRACE(std::to_string(c.daysAfterEpoch) + " days after the epoch, the pass rising at JD " +
                 std::to_string(pass->rise));
    Start(pass->max, SkyCore::Mode::Big);
    for (int i = 0; i < 5; ++i) Frame();
    Engine::Testing::SavePicture(*target, std::string("AltitudeStrip-") + GetParam());
    AltitudeGraphControl& strip = *views->strip;
    const double y0 = BandCentreY;
    for (const double t : {pass->rise, pass->set}) {
        double nearest = 1e9;
        for (const auto& m : strip.EventMarks()) nearest = std::min(nearest, std::abs(m.jd - t) * 86400);
        EXPECT_LT(nearest, 5) << "a mark within 5 s of the reference's " << (t == pass->rise ? "rise" : "set");
        const int x = static_cast<int>(std::lround(W / 2.0 + strip.XOf(t)));
        EXPECT_TRUE(CurveNear(x, static_cast<int>(y0), 3)) << "the curve on the zero line at " << x;
    }
    const int mid = static_cast<int>(std::lround(W / 2.0 + strip.XOf(pass->max)));
    EXPECT_TRUE(CurveNear(mid, static_cast<int>(y0 + strip.YOf(pass->highest)), 4)) << pass->highest;
    EXPECT_FALSE(CurveNear(mid, static_cast<int>(y0 - strip.YOf(pass->highest)), 4)) << "not below the horizon";
}

INSTANTIATE_TEST_SUITE_P(AtAnyAge, AltitudeGraphReferenceTest,
                         testing::Values("Novosibirsk-e0", "Novosibirsk-e12", "Novosibirsk-e30"),
                         [](const auto& info) { return std::string(info.param).substr(12); });

}  // namespace
}  // namespace Tarq::Zandrel
