#include "services/ExternalLink.h"

#include "engine/platform/UrlOpener.h"
#include "framework/Versions.h"
#include "services/AppIds.h"
#include "services/ServicesTestSupport.h"

namespace {

using Tarq::Service::ExternalLink;
using Tarq::Service::Apps::AppIds;
using Tarq::Service::Apps::Json;

class ExternalLinkTest : public Tarq::Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Engine::UrlOpener::ResetForTesting();
        AppIds::ResetForTesting();
        AppIds::Instance().LoadAppsInfo(Json::parse(R"([
            {"bundleId":")" + Tarq::Versions::BundleId() + R"(","name":"self","platform":"android","scheme":"zandrel"},
            {"bundleId":"com.tarq.moon","name":"moon","platform":"android","scheme":"MoonApp"}])"),
                                        false);
    }
    void TearDown() override {
        AppIds::ResetForTesting();
        ServicesTest::TearDown();
    }
};

TEST_F(ExternalLinkTest, OpensOnlyWebStoreAndKnownAppLinks) {
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://site.example/page?a=1", true},
        {"HTTP://site.example/", true},
        {"market://details?id=com.tarq.moon", true},
        {"zandrel://select/25544", true},   // the application's own scheme
        {"moonapp://show", true},           // schemes compare without case
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"unknownapp://show", false},
        {"https:", false},
        {"https:/one-slash", false},
        {"https://site.example/a b", false},
        {"https://site.example/\n", false},
        {std::string("https://site.example/\0x", 22), false},
        {"//site.example/", false},
        {"", false},
        {"://x", false},
        {"1http://x", false},
    };
    for (auto& c : cases) EXPECT_EQ(ExternalLink::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(ExternalLinkTest, OpenHandsOnAllowedLinksAndLogsRefusedOnes) {
    EXPECT_TRUE(ExternalLink::Open("https://site.example/", "Test.Caller"));
    EXPECT_FALSE(ExternalLink::Open("file:///etc/passwd", "Test.Caller"));
    EXPECT_EQ(Engine::UrlOpener::Opened(), std::vector<std::string>{"https://site.example/"});
    EXPECT_TRUE(log.HasError("ExternalLink.Open: refused a link from Test.Caller: file:///etc/passwd"));
}

}  // namespace
