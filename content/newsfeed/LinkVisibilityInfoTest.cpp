/*
 * Checks the sorting of links with a table of addresses, and the choice between the two titles
 * with single links. Expected titles are localized from their keys at run time, so the tests do
 * not depend on one language. The second test installs an object name lookup that is shared by all
 * links, and removes it once its links are built.
 */
#include "content/newsfeed/LinkVisibilityInfo.h"

#include <gtest/gtest.h>

#include "framework/Localization.h"

namespace Tarq::Interface::NewsFeed {
namespace {

using Service::Gallery::MediaLink;
using Service::NewsFeed::NewsFeedFormatter;

TEST(LinkVisibilityInfoTest, EachLinkIsClassifiedByItsFirstMatchingTest) {
    struct Case {
        const char* url;
        std::vector<std::string> relations;
        LinkType type;
        const char* icon;
        const char* key;
        bool visible;
    };
    // The rows also pin the order of the tests: the Mirosa2 link carries "author" as well and
    // still counts as the app's link. The Apple rows are related yet hidden, and the last row
    // shows that a link without relations is hidden too.
    const Case cases[] = {
        {"pellion2://object/moon", {"related"}, LinkType::Pellion2, "Pellion2", "COMMON_IN_SKY", true},
        {"mirosa2free://planet/mars", {"related", "author"}, LinkType::Mirosa2, "Mirosa2", "COMMON_IN_SPACE", true},
        {"https://play.google.com/store/apps/details?id=x", {"related"}, LinkType::Store, "GooglePlay", "COMMON_INSTALL",
         true},
        {"https://apps.apple.com/app/id1", {"related"}, LinkType::Store, "GooglePlay", "COMMON_INSTALL", false},
        {"https://itunes.apple.com/app/id1", {"related"}, LinkType::Store, "GooglePlay", "COMMON_INSTALL", false},
        {"https://example.org/author", {"author"}, LinkType::Copyright, "Web", "COMMON_SOURCE", false},
        {"https://example.org/more", {"related"}, LinkType::External, "Web", "COMMON_URL", true},
        {"https://example.org/plain", {}, LinkType::External, "Web", "COMMON_URL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const LinkVisibilityInfo info(MediaLink("Title", std::string(c.url), c.relations));
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.iconName, c.icon);
        EXPECT_EQ(info.localizedTitle, Localization::Localize(c.key, "common"));
        // Without this check, a missing text that came out empty on both sides would pass the
        // comparison above.
        EXPECT_FALSE(info.localizedTitle.empty());
        EXPECT_EQ(info.secondaryTitle, "Title");
        EXPECT_EQ(info.visible, c.visible);
    }
    // An empty address cannot match an Apple host, so the false has to come from IsRelated.
    EXPECT_FALSE(LinkVisibilityInfo(MediaLink("t", std::string(), {"related"})).visible);  // no address
}

TEST(LinkVisibilityInfoTest, SiblingAppLinksTakeTheObjectNameAndTheTitleChoiceFollowsTheSwitch) {
    NewsFeedFormatter::GetObjectNameByURL = [](const std::string& url) -> std::optional<std::string> {
        if (url.find("moon") != std::string::npos) return "Moon";
        // An empty string rather than no value, to reach the case where a name is returned but has
        // nothing in it.
        return std::string();
    };
    LinkVisibilityInfo moon(MediaLink("Look up", std::string("pellion2://object/moon"), {"related"}));
    LinkVisibilityInfo other(MediaLink("Look up", std::string("pellion2://object/x"), {"related"}));
    // The address contains "moon" on purpose: "Page" is kept only if the lookup is not used for
    // web addresses.
    LinkVisibilityInfo web(MediaLink("Page", std::string("https://example.org/moon"), {"related"}));
    // The names were read in the constructors, so the lookup can go before the checks; left in
    // place it would act on links built by later tests.
    NewsFeedFormatter::GetObjectNameByURL = nullptr;
    EXPECT_EQ(moon.secondaryTitle, "Moon");
    EXPECT_EQ(other.secondaryTitle, "Look up");  // an empty name keeps the link's title
    EXPECT_EQ(web.secondaryTitle, "Page");
    EXPECT_EQ(moon.Title(), moon.localizedTitle);
    moon.useSecondaryTitle = true;
    EXPECT_EQ(moon.Title(), "Moon");
    // With no title the secondary one is empty, so Title falls back to the localized text even
    // with the switch on.
    LinkVisibilityInfo untitled(MediaLink(std::nullopt, std::string("https://example.org"), {"related"}));
    untitled.useSecondaryTitle = true;
    EXPECT_EQ(untitled.Title(), untitled.localizedTitle);
}

}  // namespace
}  // namespace Tarq::Interface::NewsFeed
