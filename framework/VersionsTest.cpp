/*
 * Tests the facts read from a packaged JSON file, strict version parsing, the first-launch check
 * and the app identifiers. A test writes its file with Ship and then asks for the facts. As these
 * are read once and kept, a changed file shows only after Init or Relaunch; Relaunch also forgets
 * the settings held in memory, so the launch check has to work from what was stored.
 */
#include "framework/Versions.h"

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/platform/SettingsStore.h"
#include "framework/AppIdentifier.h"
#include "framework/ConfigurationConstants.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"

namespace Tarq {
namespace {

class VersionsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        _packaged = Testing::ScratchFolder("packaged");
        Engine::Application::SetStreamingAssetsPath(_packaged);
        Versions::ResetForTesting();
    }
    void TearDown() override {
        // The facts are static and would otherwise carry this test's version into the next one.
        Versions::ResetForTesting();
        // The identifiers keep what they read: a later test reads its own settings.
        AppIdentifier::ResetForTesting();
        ProductNameIdentifier::ResetForTesting();
        AnalyticsServiceIdentifier::ResetForTesting();
        PushServiceIdentifier::ResetForTesting();
        Testing::EngineTest::TearDown();
    }
    void Ship(const std::string& json) { Utils::WriteAllText(_packaged + "/versions.json", json); }
    // A later launch: settings read back from disk, version facts read afresh.
    void Relaunch() {
        Engine::SettingsStore::ForgetAll();
        Versions::ResetForTesting();
    }
    std::string _packaged;
};

TEST_F(VersionsTest, FileWithVersionOnlyAndWithoutFile) {
    Ship(R"({"version":"1.2.6"})");
    EXPECT_EQ(Versions::Version(), Version(1, 2, 6));
    EXPECT_EQ(Versions::GitHash(), "Unknown");
    EXPECT_EQ(Versions::BundleId(), "Unknown");
    EXPECT_TRUE(Versions::IsInited());
    EXPECT_EQ(Versions::FilePath(), _packaged + "/versions.json");

    // The suffix makes the version unreadable, but that costs only the version: it falls to 0.0.0,
    // the hash is still read and Init still returns true.
    Ship(R"({"version":"1.2.6-beta","gitHash":"abc","bundleId":"com.x"})");
    EXPECT_TRUE(Versions::Init());
    EXPECT_EQ(Versions::Version().ToString(), "0.0.0");
    EXPECT_EQ(Versions::GitHash(), "abc");

    std::remove((_packaged + "/versions.json").c_str());
    EXPECT_FALSE(Versions::Init());
    EXPECT_FALSE(Versions::IsInited());
    EXPECT_EQ(Versions::Version().ToString(), "0.0.0");
}

TEST_F(VersionsTest, VersionTextsParseStrictly) {
    EXPECT_EQ(Version::TryParse("1.2"), Version(1, 2));
    EXPECT_EQ(Version::TryParse("1.2.3.4")->ToString(), "1.2.3.4");
    // The texts break different rules: too few parts, too many, an empty part, letters, a trailing
    // space, a sign, and no text at all.
    for (auto bad : {"1", "1.2.3.4.5", "1..2", "a.b", "1.2 ", "-1.2", ""}) EXPECT_FALSE(Version::TryParse(bad)) << bad;
    EXPECT_NE(Version(0, 0), Version(0, 0, 0));
    // The first difference decides: 2 against 3 in the second part settles it, so the 6 and the
    // absent build do not matter.
    EXPECT_LT(Version(1, 2, 6), Version(1, 3));
}

TEST_F(VersionsTest, FirstLaunchOfEachNewVersion) {
    Ship(R"({"version":"1.2.6"})");
    EXPECT_TRUE(Versions::IsNewVersionLaunch());
    // With nothing stored, the default text 0.0 is parsed, which gives a version of two parts.
    EXPECT_EQ(Versions::PreviousVersion(), Version(0, 0));
    EXPECT_TRUE(Versions::IsNewVersionLaunch());  // cached for the run
    Relaunch();
    EXPECT_EQ(Engine::SettingsStore::Default().GetString("Version"), "1.2.6");
    EXPECT_FALSE(Versions::IsNewVersionLaunch());
    Ship(R"({"version":"1.3"})");
    // The stored 1.2.6 now differs from the shipped 1.3, and becomes the previous version.
    Relaunch();
    EXPECT_TRUE(Versions::IsNewVersionLaunch());
    EXPECT_EQ(Versions::PreviousVersion(), Version(1, 2, 6));
}

TEST_F(VersionsTest, IdentifiersFallBackAndTheAppNameNeverWraps) {
    ConfigurationConstants::ResetForTesting();
    AppIdentifier::ResetForTesting();
    ProductNameIdentifier::ResetForTesting();
    AnalyticsServiceIdentifier::ResetForTesting();
    PushServiceIdentifier::ResetForTesting();
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "defaultAppID-google");
    EXPECT_EQ(AnalyticsServiceIdentifier::ApiKey(), "defaultApiKey");
    EXPECT_EQ(PushServiceIdentifier::AppID(), "defaultPushServiceAppId");
    EXPECT_EQ(ProductNameIdentifier::ProductName(), "Zandrel");

    // The identifiers keep the defaults they have just read, so they are reset before the new
    // values are set.
    AppIdentifier::ResetForTesting();
    ProductNameIdentifier::ResetForTesting();
    AnalyticsServiceIdentifier::ResetForTesting();
    ConfigurationConstants::SetConstant("TarqAppIdentifier", "appID", "zandrel");
    ConfigurationConstants::SetConstant("TarqProductName", "productNameInApp", "Sky Watch");
    Engine::Config::Set("AnalyticsServiceKey.apiKey", "ABCDEFGHIJ0123456789");
    EXPECT_EQ(AppIdentifier::ApplicationIdentifier(), "zandrel-google");
    EXPECT_EQ(AnalyticsServiceIdentifier::ApiKey(), "ABCDEFGHIJ0123456789");
    // C2 A0 is the no-break space in UTF-8. It replaces the space inside the name so that a line
    // cannot break there, and both placeholders are filled.
    EXPECT_EQ(ProductNameIdentifier::ReplaceAppName("Rate %{RT_APP_NAME} today, %{RT_APP_NAME}!"),
              "Rate Sky\xC2\xA0Watch today, Sky\xC2\xA0Watch!");
    // TearDown resets the identifiers but not these two stores, so the test clears its own values.
    Engine::Config::Reset();
    ConfigurationConstants::ResetForTesting();
}

}  // namespace
}  // namespace Tarq
