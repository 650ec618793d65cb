/*
 * Checks the parsing of ad units and the choices of TarqInterfaceProvider. The parsing tests start
 * from the valid node of TextAdNode and spoil or replace single fields; Failure turns the
 * resulting exception into text for comparison. The messages are compared in full, so rewording
 * one in the parser breaks these tests. The date tests call ParseIsoDateTime directly and compare
 * ticks, which makes fractions count too.
 */
#include "menus/adcore/AdUnit.h"

#include <gtest/gtest.h>

#include "menus/adcore/TarqInterfaceProvider.h"

namespace {

using namespace Tarq::Service::AdCore;
using Tarq::Service::Media::MediaFile;

// Has each field that a text ad requires. The second action lacks targetUrl on purpose, to cover
// the optional case.
Json TextAdNode() {
    return Json::parse(R"({"__typename": "TextAd", "id": "ad-1", "campaignId": "c", "adId": "a", "title": "T",
        "text": "X", "expiresAt": "2030-01-02T03:04:05+02:00", "adUnitTriggerCountDelay": 2,
        "sessionStartSecDelay": 0, "initialSessionsCountDelay": 0,
        "actions": [{"id": "go", "title": "Go", "targetUrl": "https://example.org"}, {"id": "no", "title": "No"}]})");
}

// An empty result means that the unit was parsed. Only std::runtime_error is caught, so an
// exception of another kind fails the test by itself.
std::string Failure(const Json& unit) {
    try {
        AdUnit parsed(unit);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(AdUnitTest, AWellFormedTextAdIsRead) {
    // nlohmann turns a braced list of pairs whose first elements are strings into an object, so
    // this is {"id": ..., "ad": ...}.
    AdUnit unit(Json{{"id", "launch"}, {"ad", TextAdNode()}});
    ASSERT_NE(std::dynamic_pointer_cast<TextAd>(unit.Ad), nullptr);
    EXPECT_EQ(unit.Ad->TriggerCountDelay(), 2);
    ASSERT_EQ(unit.Ad->Actions().size(), 2u);
    EXPECT_EQ(unit.Ad->Actions()[0].TargetURL, "https://example.org");
    EXPECT_EQ(unit.Ad->Actions()[1].TargetURL, std::nullopt);
    // 03:04:05 at +02:00 is 01:04:05 UTC.
    EXPECT_EQ(unit.Ad->ExpiresAt().Ticks(), Engine::DateTime(2030, 1, 2, 1, 4, 5).Ticks());
    EXPECT_EQ(AdUnit(Json{{"id", "menu"}, {"ad", nullptr}}).Ad, nullptr);
}

TEST(AdUnitTest, MalformedFieldsAreRejectedWithTheirNames) {
    struct Case {
        const char* key;
        Json value;
        std::string message;
    };
    const Case cases[] = {
        {"id", "", "Id is null"},
        {"campaignId", nullptr, "CampaignId is null"},
        {"title", 5, "Title is null"},
        {"expiresAt", "", "ExpiresAt is null"},
        {"expiresAt", "02/01/2030 03:04", "ExpiresAt is not an ISO 8601 date: 02/01/2030 03:04"},
        {"actions", Json::object(), "Actions is null"},
        {"adUnitTriggerCountDelay", "2", "TriggerCountDelay is null"},
        {"adUnitTriggerCountDelay", 4294967296LL, "TriggerCountDelay is null (outside the 32-bit range)"},
        {"sessionStartSecDelay", nullptr, "SessionStartDelay is null"},
        {"initialSessionsCountDelay", -3000000000LL, "InitialSessionsCountDelay is null (outside the 32-bit range)"},
        {"actions", Json::array({{{"id", "go"}}}), "Title is null"},
        {"__typename", "BannerAd", "Unsupported type of ad"},
    };
    for (const Case& c : cases) {
        // A fresh copy each round, so that exactly one field differs from the valid ad and the
        // message can only come from it.
        Json ad = TextAdNode();
        ad[c.key] = c.value;
        EXPECT_EQ(Failure(Json{{"id", "launch"}, {"ad", ad}}), c.message) << c.key;
    }
    Json video = TextAdNode();
    video["__typename"] = "VideoAd";
    // The copied text ad passes the BaseAd checks and fails only for want of videoUrl.
    EXPECT_EQ(Failure(Json{{"id", "launch"}, {"ad", video}}), "VideoURL is null");
    Json image = TextAdNode();
    image["__typename"] = "ImageAd";
    image["image"] = Json::object();
    // The ad's own id is present, so this message comes from the empty image object.
    EXPECT_EQ(Failure(Json{{"id", "launch"}, {"ad", image}}), "Id is null");
}

TEST(AdUnitTest, ExpiryDatesAreReadWithTheirOffsets) {
    using ::Engine::DateTime;
    struct Case {
        const char* text;
        DateTime utc;
    };
    // The second case goes forward by 5:30 to 08:34:05.5; the third goes back an hour over
    // midnight, from 00:30 to 23:30 the day before.
    for (const Case& c : {Case{"2030-01-02T03:04:05Z", DateTime(2030, 1, 2, 3, 4, 5)},
                          Case{"2030-01-02T03:04:05.5-05:30", DateTime(2030, 1, 2, 8, 34, 5, 500)},
                          Case{"2030-01-02T00:30:00+0100", DateTime(2030, 1, 1, 23, 30, 0)},
                          Case{"2030-01-02T03:04:05", DateTime(2030, 1, 2, 3, 4, 5)}})
        EXPECT_EQ(BaseAd::ParseIsoDateTime(c.text).Ticks(), c.utc.Ticks()) << c.text;
    // These fail at different places: the month in the DateTime constructor, the one-digit offset
    // in Digits, the blank before "Z" in the check for leftovers, and "tomorrow" at the length
    // test.
    for (const char* bad : {"2030-13-02T03:04:05Z", "2030-01-02T03:04:05+2", "2030-01-02T03:04:05 Z", "tomorrow"})
        EXPECT_THROW(BaseAd::ParseIsoDateTime(bad), std::runtime_error) << bad;
}

TEST(TarqInterfaceProviderTest, ThumbnailsAndButtonsChooseAsTheAlertNeeds) {
    auto file = [](int w, int h) { return MediaFile("f", "e", w, h, 1, "image/png"); };
    TarqInterfaceProvider provider(nullptr);
    EXPECT_EQ(provider.SupportedAdTypes(), std::vector<AdType>{AdType::TextAd});
    // The expected pick is third in the list, so taking the first entry would fail; below, 300
    // wins over 410, so taking the widest would fail too.
    auto chosen = provider.AppropriateThumbnail({file(300, 300), file(480, 480), file(1024, 600), file(200, 900)});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Width, 1024);
    EXPECT_EQ(provider.AppropriateThumbnail({file(300, 300), file(410, 500)})->Width, 300);
    EXPECT_FALSE(provider.AppropriateThumbnail({}));

    std::vector<AdAction> one = {AdAction("go", "Go", std::nullopt)};
    std::vector<AdAction> two = {AdAction("go", "Go", std::nullopt), AdAction("no", "No", std::nullopt)};
    // Addresses are compared: the result must point into the vector passed in, not to a copy, and
    // is valid only as long as that vector.
    EXPECT_EQ(TarqInterfaceProvider::ButtonAdAction("ButtonOk", two), &two[0]);
    EXPECT_EQ(TarqInterfaceProvider::ButtonAdAction("ButtonCancel", two), &two[1]);
    // With a single action, the cancel button yields that action too.
    EXPECT_EQ(TarqInterfaceProvider::ButtonAdAction("ButtonCancel", one), &one[0]);
    EXPECT_EQ(TarqInterfaceProvider::ButtonAdAction("ButtonBack", two), nullptr);
    EXPECT_EQ(TarqInterfaceProvider::ButtonAdAction("Other", two), nullptr);
    // A video ad is never shown.
    Json video = TextAdNode();
    video["__typename"] = "VideoAd";
    // Without it the VideoAd constructor would throw before ShowAd is reached.
    video["videoUrl"] = "https://example.org/v.mp4";
    EXPECT_FALSE(provider.ShowAd(AdUnit(Json{{"id", "u"}, {"ad", video}}).Ad, {}));
}

}  // namespace
