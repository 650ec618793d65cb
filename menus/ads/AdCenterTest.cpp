/*
 * Drives the advert rules through a scripted remote configuration, a settable clock and a seeded
 * random source. Most tests answer the option first and then build an AdCenter, whose constructor
 * reads it; answering again later exercises the reload after a fetch. The quota tests count
 * ignored chances over whole windows, which must come out exact whatever is drawn, while the
 * simple mode is checked within a tolerance. The remaining tests feed faulty, non-finite and
 * generated damaged rules and look at which blocks survive.
 */
#include "menus/ads/AdCenter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/JsonText.h"
#include "engine/core/testdata/FuzzInputs.h"
#include "engine/math/Random.h"
#include "framework/TestSupport.h"
#include "menus/ads/testing/ScriptedAdNetwork.h"
#include "menus/services/RemoteConfig.h"

namespace {

using namespace Tarq;
using namespace Tarq::Service;
using namespace Tarq::Service::Ads;
using J = nlohmann::ordered_json;

class AdCenterTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        provider = std::make_shared<Ads::Testing::ScriptedConfigProvider>();
        // Must come before any AdCenter is built, since its constructor already reads the remote
        // configuration.
        RemoteConfig::Instance()->Init(provider);
        // The clock is static and this function captures the fixture, so TearDown has to replace
        // it before the fixture is gone.
        AdCenter::Clock = [this] { return now; };
        // A fixed seed makes the draws repeat from run to run, so the statistical checks give the
        // same result each time.
        Engine::Random::InitState(12345);
    }
    void TearDown() override {
        AdCenter::Clock = [] { return Engine::Application::realtimeSinceStartup(); };
        EngineTest::TearDown();
    }
    void Rules(const J& rules) { provider->AnswerOptions({{"ads_config_json", rules}}); }
    std::shared_ptr<Ads::Testing::ScriptedConfigProvider> provider;
    double now = 0;
};

TEST_F(AdCenterTest, QuotaWindowsIgnoreExactlyTheTargetNumberOfChances) {
    struct Case {
        J probability;
        int target;
    };
    // The targets follow round(10 × (1 − p)) after the clamp: 1.5 counts as 1 and ignores none,
    // -0.2 counts as 0 and ignores all ten, and the text "0.4" is read as a number, giving 6.
    for (const Case& c : {Case{0.7, 3}, Case{0.75, 3}, Case{1.5, 0}, Case{1, 0}, Case{0, 10}, Case{-0.2, 10}, Case{"0.4", 6}}) {
        Rules(J::array({{{"adID", "Main"}, {"adProbability", c.probability}, {"coef", 1}}}));
        AdCenter center(60);
        // One center runs through all the windows, so a counter that failed to restart after ten
        // chances would spoil the second window.
        for (int window = 0; window < 100; ++window) {
            int ignored = 0;
            for (int chance = 0; chance < 10; ++chance) ignored += center.ShouldIgnoreAd("Main");
            ASSERT_EQ(ignored, c.target) << c.probability << " window " << window;
        }
    }
}

TEST_F(AdCenterTest, ACoefAboveOneMovesTheIgnoredChancesToTheStartOfTheWindow) {
    // Both ads have a target of 3 per window, so only the placement differs. Early starts with 0.3
    // × 27, clamped to a certain skip; Late starts near 0.008 and is mostly forced at the end,
    // when the chances left equal the skips still needed.
    Rules(J::array({{{"adID", "Early"}, {"adProbability", 0.7}, {"coef", 3}},
                    {{"adID", "Late"}, {"adProbability", 0.7}, {"coef", 0.3}}}));
    AdCenter center(60);
    int early = 0, late = 0;
    for (int window = 0; window < 100; ++window)
        for (int chance = 0; chance < 10; ++chance) {
            // The call stands left of the && so that it runs at every chance; with the operands
            // swapped, the window would not advance in its second half.
            if (center.ShouldIgnoreAd("Early") && chance < 5) ++early;
            if (center.ShouldIgnoreAd("Late") && chance < 5) ++late;
        }
    EXPECT_GT(early, late + 50);
}

TEST_F(AdCenterTest, SimpleModeDrawsAgainstTheProbability) {
    Rules(J::array({{{"adID", "Always"}, {"adProbability", 1}},
                    {{"adID", "Never"}, {"adProbability", 0}},
                    {{"adID", "Half"}, {"adProbability", 0.5}}}));
    AdCenter center(60);
    int half = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(center.ShouldIgnoreAd("Always"));
        EXPECT_TRUE(center.ShouldIgnoreAd("Never"));
        half += center.ShouldIgnoreAd("Half");
    }
    // For 1000 even draws the standard deviation is about 16, so 80 leaves a margin of five
    // deviations.
    EXPECT_NEAR(half, 500, 80);
    // Simple mode returns before the quota counters are touched.
    EXPECT_EQ(center.ads.at("Half").tries, 0);
    EXPECT_FALSE(center.ShouldIgnoreAd("Unknown"));
}

TEST_F(AdCenterTest, DelaysCountFromTheStartInSecondsOrInShareOfTheMediumSession) {
    Rules(J::array({{{"adID", "Seconds"}, {"adDelayInSeconds", 120}},
                    {{"adID", "Percents"}, {"adDelayInPercents", 0.5}},
                    {{"adID", "Off"}, {"adDelayInSeconds", -1}, {"adDelayInPercents", -1}}}));
    AdCenter center(60);
    struct Case {
        double t;
        bool seconds, percents;
    };
    // The share of 0.5 of a 60 second session ends at 30 seconds and the fixed delay at 120; the
    // times lie just on either side of both limits.
    for (const Case& c : {Case{0, true, true}, Case{29.9, true, true}, Case{30.1, true, false}, Case{119.9, true, false},
                          Case{120.1, false, false}}) {
        now = c.t;
        EXPECT_EQ(center.ShouldDelayAd("Seconds"), c.seconds) << c.t;
        EXPECT_EQ(center.ShouldDelayAd("Percents"), c.percents) << c.t;
        EXPECT_FALSE(center.ShouldDelayAd("Off"));
        EXPECT_FALSE(center.ShouldDelayAd("Unknown"));
    }
}

TEST_F(AdCenterTest, AFaultyElementStopsTheReadingAndKeepsWhatCameBefore) {
    // The second "Main" repeats an id, which ends the reading: the first stays with its coef of 2
    // and "Later" is never reached.
    Rules(J::array({{{"adID", "Main"}, {"coef", 2}}, {{"adID", "Main"}}, {{"adID", "Later"}}}));
    AdCenter center(60);
    EXPECT_EQ(center.ads.size(), 1u);
    EXPECT_FALSE(center.ads.at("Main").simpleIgnore);
    EXPECT_EQ(center.ads.at("Main").coef, 2);
    EXPECT_TRUE(std::any_of(log.errors.begin(), log.errors.end(),
                            [](const std::string& e) { return e.rfind("AdCenter.LoadAds: ", 0) == 0; }));
    // The summary line is written only after a complete reading, so it must be missing here.
    for (const auto& line : log.infos) EXPECT_EQ(line.find("adBlocks found"), std::string::npos);

    // A value that is no list leaves the blocks as they were and raises nothing.
    int updates = 0;
    // Subscribed after construction, so the load made by the constructor is not counted.
    auto connection = center.OnRulesUpdated().Subscribe([&] { ++updates; });
    provider->AnswerOptions({{"ads_config_json", "text"}});
    EXPECT_TRUE(log.HasInfo("AdCenter.LoadAds: No ad rules found"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(center.ads.size(), 1u);

    // A valid list replaces the old blocks altogether: "Main" goes, and only A and B are counted.
    Rules(J::array({{{"adID", "A"}, {"adProbability", "0.25"}}, {{"adID", "B"}}}));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.HasInfo("AdCenter: Rules loaded. 2 adBlocks found."));
    EXPECT_FLOAT_EQ(center.ads.at("A").adProbability, 0.25f);
    center.Destroy();
    Rules(J::array({{{"adID", "C"}}}));
    // C would have replaced both blocks; two remaining shows that the center no longer follows the
    // fetches.
    EXPECT_EQ(center.ads.size(), 2u);
}

// A number that is not finite refuses its rule alone (logged as a bounded excerpt), before any
// cast: "nan" passes a clamp, and its cast to an int is undefined.
TEST_F(AdCenterTest, ARuleWithANumberThatIsNotFiniteIsRefusedAlone) {
    // Far longer than the 400 characters allowed below, so a message quoting the whole rule would
    // fail the test.
    const std::string pad(100000, 'p');
    // The four bad rules each put the value in a different field, and the good one comes last to
    // show that reading goes on after a refusal.
    Rules(J::array({{{"adID", "Nan"}, {"adProbability", "nan"}, {"coef", 1}, {"pad", pad}},
                    {{"adID", "Inf"}, {"coef", "inf"}},
                    {{"adID", "Delay"}, {"adDelayInSeconds", "-infinity"}},
                    {{"adID", "Percent"}, {"adDelayInPercents", "NaN"}},
                    {{"adID", "Good"}, {"adProbability", 0.5}, {"coef", 1}}}));
    AdCenter center(60);
    EXPECT_EQ(center.ads.size(), 1u);
    ASSERT_TRUE(center.ads.count("Good"));
    int refused = 0;
    for (const auto& e : log.errors)
        if (e.rfind("AdCenter.LoadAds: a number that is not finite; the rule is refused: ", 0) == 0) {
            ++refused;
            EXPECT_LT(e.size(), 400u);
        }
    EXPECT_EQ(refused, 4);
    // A refused rule leaves no block, so its id is treated as unknown and is not ignored.
    EXPECT_FALSE(center.ShouldIgnoreAd("Nan"));
    int ignored = 0;
    for (int chance = 0; chance < 10; ++chance) ignored += center.ShouldIgnoreAd("Good");
    // 0.5 × 10 + 0.5 = 5.5 is cut to 5.
    EXPECT_EQ(ignored, 5);
}

// Generated damaged ad rules: whatever is kept has finite numbers and a probability in 0..1, and
// its chances are drawn without fault.
TEST_F(AdCenterTest, GeneratedDamagedRulesKeepOnlyFiniteBlocks) {
    const auto inputs = Engine::Testing::FuzzInputs::Make(
        {R"([{"adID":"A","adProbability":0.7,"coef":2},{"adID":"B","adDelayInSeconds":"30","adDelayInPercents":0.5}])"},
        Engine::Testing::FuzzInputs::JsonTokens(), 1500);
    for (const auto& input : inputs) {
        const J rules = Engine::JsonText::TryParse<J>(input);
        // Text that is not JSON cannot arrive as an option value, so only damaged input that still
        // parses is tried.
        if (rules.is_discarded()) continue;
        Rules(rules);
        AdCenter center(60);
        for (auto& [id, block] : center.ads) {
            EXPECT_TRUE(std::isfinite(block.adProbability) && std::isfinite(block.coef) &&
                        std::isfinite(block.adDelayInSeconds) && std::isfinite(block.adDelayInPercents))
                << input;
            EXPECT_GE(block.adProbability, 0.0f);
            EXPECT_LE(block.adProbability, 1.0f);
            // Twelve chances go past a window of ten, so the restart of the counters is exercised
            // too. The call changes blocks but adds none, which keeps the loop over the map valid.
            for (int chance = 0; chance < 12; ++chance) center.ShouldIgnoreAd(id);
            center.ShouldDelayAd(id);
        }
    }
}

}  // namespace
