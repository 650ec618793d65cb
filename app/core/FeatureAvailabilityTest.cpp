// The feature switches by device quality, the tracking-consent request and the ad network's start,
// and the application's analytics filter.
#include "app/core/FeatureAvailability.h"

#include <gtest/gtest.h>

#include "app/core/AppAnalyticsFilter.h"
#include "app/core/AppTrackingHelper.h"
#include "engine/core/Config.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/ServiceInitializer.h"
#include "framework/TestSupport.h"
#include "menus/ads/AdServicesInitializer.h"

namespace Tarq {
namespace {

// The tests here write to process-wide state: the quality, the tracking helper, the service
// registry and the configuration. TearDown puts each of them back before the base class tears
// down, so that one test's settings do not reach the next.
class FeatureAvailabilityTest : public Testing::EngineTest {
protected:
    void TearDown() override {
        // Zero could not serve as the reset value, as it is itself a quality that the table below
        // tests.
        Device::SetDynamicQuality(-1);
        Zandrel::AppTrackingHelper::ResetForTesting();
        ServiceInitializer::ResetForTesting();
        Engine::Config::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(FeatureAvailabilityTest, AtQuality100EverySwitchIsOn) {
    // This test sets no quality, so the line pins the precondition of all the expectations that
    // follow.
    EXPECT_EQ(Device::Quality(), 100);
    EXPECT_TRUE(FeatureAvailability::SupportStarTwinkle());
    EXPECT_TRUE(FeatureAvailability::SupportStarTrails());
    // The blur is a number, not a switch, and does not simply grow with quality: the table below
    // expects 0 up to quality 3, 3 at 4 and 5, and 2 from 6 on.
    EXPECT_EQ(FeatureAvailability::SupportInterfaceBlur(), 2);
    EXPECT_TRUE(FeatureAvailability::SupportPreloadSelectedObject());
    EXPECT_EQ(FeatureAvailability::StarCoronaResolution(), 1024);
    EXPECT_EQ(FeatureAvailability::TextureMaxLod(), 5);
    EXPECT_TRUE(FeatureAvailability::SupportAtmosphereScatteringInPixel());
    EXPECT_TRUE(FeatureAvailability::ARGBHalfSupported());  // the renderer draws into half floats
    EXPECT_TRUE(FeatureAvailability::SupportHDRVisualEffects());
    EXPECT_TRUE(FeatureAvailability::SupportHIEarth());
    EXPECT_TRUE(FeatureAvailability::SupportShadows());
    EXPECT_EQ(FeatureAvailability::ScreenAntiAliasing(), 4);
}

TEST_F(FeatureAvailabilityTest, LowerQualitiesSwitchFeaturesOffStepByStep) {
    struct Row {
        int quality, blur, corona, lod;
        bool twinkle, trails, hiEarth, hdr, scattering;
        int samples;
    };
    // The rows stand on both sides of the steps. Twinkle and trails come on between 1 and 3, the
    // blur at 4 and the HI Earth at 5. Quality 6 brings HDR, level of detail 4 and two samples, 8
    // brings level 5 and four samples, and 9 the 1024 corona and scattering in the pixel. A moved
    // threshold must be changed in the row where it takes effect.
    for (const Row& r : {Row{0, 0, 256, 3, false, false, false, false, false, 1},
                         Row{1, 0, 256, 3, false, false, false, false, false, 1}, Row{3, 0, 256, 3, true, true, false, false, false, 1},
                         Row{4, 3, 256, 3, true, true, false, false, false, 1}, Row{5, 3, 256, 3, true, true, true, false, false, 1},
                         Row{6, 2, 256, 4, true, true, true, true, false, 2}, Row{7, 2, 256, 4, true, true, true, true, false, 2},
                         Row{8, 2, 256, 5, true, true, true, true, false, 4}, Row{9, 2, 1024, 5, true, true, true, true, true, 4},
                         Row{10, 2, 1024, 5, true, true, true, true, true, 4}}) {
        Device::SetDynamicQuality(r.quality);
        // A failed EXPECT does not end the loop, so the streamed quality tells which row failed.
        EXPECT_EQ(FeatureAvailability::SupportInterfaceBlur(), r.blur) << r.quality;
        EXPECT_EQ(FeatureAvailability::StarCoronaResolution(), r.corona) << r.quality;
        EXPECT_EQ(FeatureAvailability::TextureMaxLod(), r.lod) << r.quality;
        EXPECT_EQ(FeatureAvailability::SupportStarTwinkle(), r.twinkle) << r.quality;
        EXPECT_EQ(FeatureAvailability::SupportStarTrails(), r.trails) << r.quality;
        EXPECT_EQ(FeatureAvailability::SupportHIEarth(), r.hiEarth) << r.quality;
        EXPECT_EQ(FeatureAvailability::SupportHDRVisualEffects(), r.hdr) << r.quality;
        EXPECT_EQ(FeatureAvailability::SupportAtmosphereScatteringInPixel(), r.scattering) << r.quality;
        EXPECT_EQ(FeatureAvailability::ScreenAntiAliasing(), r.samples) << r.quality;
    }
}

// Counts the consent requests that begin each start of the ad network.
class CountingConsent : public Service::Ads::NoConsentSdk {
public:
    // The call is counted and then handed on with its callback, so the start runs on as it would
    // with the plain base class.
    void RequestConsentInfoUpdate(bool underAge, std::function<void(const std::optional<Error>&)> updated) override {
        ++requests;
        NoConsentSdk::RequestConsentInfoUpdate(underAge, std::move(updated));
    }
    int requests = 0;
};

TEST_F(FeatureAvailabilityTest, TheAdNetworkStartsOncePerRunAndOnlyWithAdsEnabled) {
    Dispatcher::Instance()->Ensure();
    Service::Ads::AdServicesInitializer starter;
    auto consent = std::make_shared<CountingConsent>();
    // The test keeps its own shared pointer to read the count while the starter uses the same
    // object.
    starter.consentSdk = consent;
    // The registry is given the address of a local object. It must be taken out again at the end
    // of the body, because TearDown runs only after the local is gone. Keep to EXPECT in between:
    // a failing ASSERT would return before that.
    ServiceInitializer::RegisterInstance(&starter);
    int completions = 0;
    Zandrel::AppTrackingHelper::InitAppTracking([&] { ++completions; });
    Zandrel::AppTrackingHelper::InitAppTracking([&] { ++completions; });  // only its completion
    EXPECT_EQ(consent->requests, 1);
    // No frame has run yet, so both completions came during the calls themselves. A completion
    // therefore tells the caller that the request is done with, not that the network is up.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(Zandrel::AppTrackingHelper::IsAppTrackingAsked());
    // No form on this platform: the network's start follows on the main thread.
    Frames(2);
    EXPECT_TRUE(starter.IsInitialized());

    // Without this reset the next call would count as a repeat in the same run, and the unchanged
    // request count would prove nothing about the setting.
    Zandrel::AppTrackingHelper::ResetForTesting();
    Engine::Config::Set("AdsEnabled", "false");
    Zandrel::AppTrackingHelper::InitAppTracking([&] { ++completions; });
    EXPECT_EQ(consent->requests, 1);
    // With ads disabled the completion still runs, so a caller waiting on it is not held up; just
    // the consent request is left out.
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(Zandrel::AppTrackingHelper::IsAppTrackingAsked());
    ServiceInitializer::UnregisterInstance(&starter);
}

TEST_F(FeatureAvailabilityTest, RemoteConfigEventsBecomeParametersOfTheParameterBackEnd) {
    Zandrel::AppAnalyticsFilter filter;
    std::string category;
    EXPECT_FALSE(filter.ShouldSkipEvent(AnalyticsComponentType::Service, "RemoteConfig", "x"));
    auto withLabel = filter.TuneParameters(AnalyticsComponentType::Service, "RemoteConfig", "Theme", "dark", category);
    // ASSERT rather than EXPECT, since the lines below dereference the result.
    ASSERT_TRUE(withLabel);
    EXPECT_EQ(category, "RemoteConfig");
    EXPECT_EQ(withLabel->size(), 2u);
    EXPECT_EQ(withLabel->at("Key"), "Theme");
    EXPECT_EQ(withLabel->at("Value"), "dark");
    auto noLabel = filter.TuneParameters(AnalyticsComponentType::Service, "RemoteConfig", "Theme", "", category);
    ASSERT_TRUE(noLabel);
    // An empty label yields one parameter instead of an empty second one.
    EXPECT_EQ(noLabel->size(), 1u);
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Cloud, "RemoteConfig", "Theme", "dark", category));
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Service, "Menu", "Open", "x", category));
    // The category is written even when no parameters come back: the refused call just above has
    // replaced "RemoteConfig" with "Menu".
    EXPECT_EQ(category, "Menu");
}

}  // namespace
}  // namespace Tarq
