/*
 * Checks which links are handed to the system's opener and which are refused. The fixture loads an
 * app directory with two schemes, and the tables, the generated links and the test of Open start
 * from it. Opened links are recorded by UrlOpener and refusals by the log, so both outcomes can be
 * checked.
 */
#include "services/ExternalLink.h"

#include <algorithm>
#include <cctype>

#include "engine/core/testdata/FuzzInputs.h"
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
        // The directory is one process-wide instance: it is reset before loading, so that entries
        // of another test cannot widen the check, and again in TearDown.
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
    // The NUL case gives its length, 22, because a literal alone would end at the NUL: 21
    // characters and the NUL itself. The one-slash case has an allowed scheme, but ":/o" stands
    // where "://" must follow.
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

// The directory comes from the server: an entry naming a system scheme widens nothing.
TEST_F(ExternalLinkTest, TheDirectoryAddsOnlyPlainAppSchemes) {
    std::string entries;
    // Each is entered as scheme and as baseScheme. The slash in weird/scheme rules it out as a
    // plain scheme; good-app.v2 is the one that passes.
    const char* schemes[] = {"file", "JavaScript", "intent", "content", "data", "about", "tel", "sms", "mailto",
                             "ftp", "weird/scheme", "good-app.v2"};
    // The length of the text so far serves as a number, 0 for the first entry, so each bundleId
    // differs.
    for (const char* scheme : schemes)
        entries += std::string(entries.empty() ? "" : ",") + R"({"bundleId":"com.x.)" + std::to_string(entries.size()) +
                   R"(","name":"x","platform":"android","scheme":")" + scheme + R"(","baseScheme":")" + scheme + R"("})";
    AppIds::Instance().LoadAppsInfo(Json::parse("[" + entries + "]"), false);
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"content://contacts/people", false},
        {"data:text/html,<script>", false},
        {"about:blank", false},
        {"tel:+100", false},
        {"sms:+100", false},
        {"mailto:a@b.example", false},
        {"ftp://host.example/x", false},
        {"good-app.v2://show", true},
    };
    // The javascript link stays refused although the directory lists JavaScript: its lower-cased
    // scheme is found in the system list before the directory is asked.
    for (auto& c : cases) EXPECT_EQ(ExternalLink::IsAllowed(c.url), c.allowed) << c.url;
}

// Generated damaged links: an allowed one holds no blank or control character and has one of the
// allowed schemes.
TEST_F(ExternalLinkTest, GeneratedDamagedLinksPassOnlyWithAnAllowedScheme) {
    const auto links = Engine::Testing::FuzzInputs::Make(
        {"https://site.example/page?a=1", "market://details?id=com.tarq.moon", "zandrel://select/25544", "moonapp://show"},
        {":", "//", "file:", "javascript:", "intent:", " ", "\n", "\x7f", "HTTP", "+", "."}, 3000);
    for (const auto& link : links) {
        // Refused links are skipped; the checks below apply to what got through.
        if (!ExternalLink::IsAllowed(link)) continue;
        // The cast matters: where char is signed, bytes from 0x80 up are negative and would count
        // as control characters.
        EXPECT_TRUE(std::none_of(link.begin(), link.end(), [](char c) { return (unsigned char)c <= 0x20 || c == 0x7f; }))
            << link;
        std::string scheme = link.substr(0, link.find(':'));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(scheme == "https" || scheme == "http" || scheme == "market" || scheme == "zandrel" || scheme == "moonapp")
            << link;
    }
}

TEST_F(ExternalLinkTest, OpenHandsOnAllowedLinksAndLogsRefusedOnes) {
    EXPECT_TRUE(ExternalLink::Open("https://site.example/", "Test.Caller"));
    EXPECT_FALSE(ExternalLink::Open("file:///etc/passwd", "Test.Caller"));
    // The refused link must not reach the opener, so the list holds the first link alone.
    EXPECT_EQ(Engine::UrlOpener::Opened(), std::vector<std::string>{"https://site.example/"});
    EXPECT_TRUE(log.HasError("ExternalLink.Open: refused a link from Test.Caller: file:///etc/passwd"));
}

}  // namespace
