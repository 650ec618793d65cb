// Links, push data and reminder payloads read into the satellite they name: the link forms and
// their "from" parameter, the select parameters, ids that do not fit, and outside text in the log.
#include "app_interface/ExternalLaunch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/notifications/SatelliteNotificationCenter.h"
#include "engine/core/testdata/FuzzInputs.h"
#include "framework/TestSupport.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/NotificationScript.h"

namespace Tarq::Zandrel {
namespace {

using nlohmann::json;

// One recorder and one log per test: the tables below clear log.infos themselves between cases,
// since a fixture is made anew for a test but not for a row of its table.
class ExternalLaunchTest : public Testing::EngineTest {
protected:
    // The base goes first, so that the recorder is installed into an environment that is already
    // set up and stays the current one for the test.
    void SetUp() override {
        EngineTest::SetUp();
        analytics = Testing::RecordingAnalytics::Install();
    }
    // The link handled as the controller handles it; the ids it selected.
    bool Open(const std::string& url, std::vector<int>& selected) {
        // Two stages in one call: OpenedByURL judges the form of the link and hands over its
        // parameters, and SelectByURL looks for an id in them. The inner callback returns nothing,
        // yet a number that does not fit turns the outer result to false, so a failure in the
        // second stage has to reach the first. The vector would also show an id selected twice.
        return ExternalLaunch::OpenedByURL(url, [&](const std::string& parameters) {
            ExternalLaunch::SelectByURL(parameters, [&](int id) { selected.push_back(id); });
        });
    }
    // Searching backwards from position 0 can match only at the very start, so a prefix that turns
    // up inside a line, as part of a quoted link, is not counted.
    std::vector<std::string> InfosStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : log.infos)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    std::shared_ptr<Testing::RecordingAnalytics> analytics;
};

// The table keeps three outcomes apart: handled with an id, handled with nothing selected, and not
// handled. Only links whose number does not fit may log the parse error; an unknown action is
// refused quietly.
TEST_F(ExternalLaunchTest, LinksSelectTheSatelliteTheyName) {
    struct Case {
        const char* url;
        bool handled;
        // Without a value the callback must not have been called at all.
        std::optional<int> selected;
        bool unparseable;  // logged "OpenedByURL: can't parse url: "
    } cases[] = {
        {"x://select/satelliteId=25544", true, 25544, false},
        {"zandrel.app-2://select/satelliteId=25544", true, 25544, false},
        {"x://select/satelliteId=25544?from=mail", true, 25544, false},
        {"x://select/satelliteId=25544&from=push", true, 25544, false},
        {"x://select/typeID=6&objectID=25544", true, 25544, false},
        {"x://select/satelliteId=0025544", true, 25544, false},
        {"x://select/satelliteId=2147483647", true, 2147483647, false},
        {"https://example.org/app/select/typeID=6&objectID=43013", true, 43013, false},
        {"https://example.org/app/select/typeID=6&objectID=43013?from=web", true, 43013, false},
        {"app/select/satelliteId=25544", true, 25544, false},
        // The leftmost "app/" that a search accepts, not merely the first one.
        {"https://example.org/app/v2/app/select/satelliteId=25544", true, 25544, false},
        // The path form wins over the scheme form wherever it stands.
        {"x://select/app/open/satelliteId=25544", false, std::nullopt, false},
        {"x://app/select/satelliteId=25544", true, 25544, false},
        // Other types, other actions, parameters that name nothing.
        {"x://select/typeID=2&objectID=3", true, std::nullopt, false},
        {"x://select/typeID=4294967302&objectID=25544", true, std::nullopt, false},  // 2^32 + 6
        {"x://select/typeID=6&objectID=", true, std::nullopt, false},
        {"x://select/satelliteId=", true, std::nullopt, false},
        {"x://select/satelliteId=25544/", true, std::nullopt, false},
        {"x://select/satelliteId=-1", true, std::nullopt, false},
        {"x://select/satelliteId=\xd9\xa2", true, std::nullopt, false},  // an Arabic-Indic digit
        {"x://select", true, std::nullopt, false},
        {"x://SELECT/satelliteId=25544", false, std::nullopt, false},
        {"x://open/satelliteId=25544", false, std::nullopt, false},
        {"x://select2/satelliteId=25544", false, std::nullopt, false},
        {"x:/select/satelliteId=25544", false, std::nullopt, false},
        {"x y://select/satelliteId=25544", false, std::nullopt, false},
        {"", false, std::nullopt, false},
        // Numbers that do not fit.
        {"x://select/satelliteId=123456789012345678901", false, std::nullopt, true},
        {"x://select/satelliteId=9223372036854775808", false, std::nullopt, true},
        {"x://select/satelliteId=9223372036854775807", false, std::nullopt, true},
        {"x://select/satelliteId=2147483648", false, std::nullopt, true},
        {"x://select/typeID=6&objectID=4294992840", false, std::nullopt, true},  // 2^32 + 25544
        {"x://select/typeID=99999999999999999999&objectID=25544", false, std::nullopt, true},
        {"x://select/typeID=2&objectID=99999999999999999999", false, std::nullopt, true},
    };
    // The numbers past 32 bits guard against silent narrowing. An objectID of 4294992840 cut to 32
    // bits would be 25544, a real-looking id, and must be an error instead. A typeID of 4294967302
    // would be cut to 6 and pass as a satellite; here it counts as some other type, so nothing is
    // selected and nothing logged. A typeID of twenty digits is an error, and so is such an
    // objectID beside typeID 2: both numbers are read before the type is dismissed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Error lines of the previous link would otherwise be counted for this one.
        log.infos.clear();
        std::vector<int> selected;
        EXPECT_EQ(Open(c.url, selected), c.handled);
        // Comparing whole vectors checks the id and also that it was selected once.
        EXPECT_EQ(selected, c.selected ? std::vector<int>{*c.selected} : std::vector<int>{});
        auto errors = InfosStartingWith("OpenedByURL: can't parse url: ");
        EXPECT_EQ(errors.size(), c.unparseable ? 1u : 0u);
    }
}

// Removal must leave a link that still matches, so the separators matter as much as the value. A
// "from" counts only after "?" or "&" and with a value: "afrom=s" and "?from=" stay in the link
// and give an empty result.
TEST_F(ExternalLaunchTest, TheFromParameterIsCutOutBeforeMatching) {
    struct Case {
        const char* url;
        const char* link;
        const char* from;
    } cases[] = {
        {"x://select/satelliteId=25544?from=mail", "x://select/satelliteId=25544", "mail"},
        {"x://select/a?from=s&b=1", "x://select/a?b=1", "s"},
        {"x://select/a?b=1&from=s", "x://select/a?b=1", "s"},
        {"x://select/a?from=s&b=1&from=s&c=2", "x://select/a?b=1&c=2", "s"},
        {"x://select/a?from=", "x://select/a?from=", ""},
        {"x://select/afrom=s", "x://select/afrom=s", ""},
        {"x://select/a", "x://select/a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto [link, from] = ExternalLaunch::ExtractUrlParameters(c.url);
        EXPECT_EQ(link, c.link);
        EXPECT_EQ(from, c.from);
    }
}

TEST_F(ExternalLaunchTest, TheAppPathGroupsAreLoggedOnePerLine) {
    std::vector<int> selected;
    ASSERT_TRUE(Open("https://example.org/x/app/select/typeID=6&objectID=43013", selected));
    // Group 0 begins at "app/", so the host and the "x/" before it are missing from it. Groups 2
    // and 3 differ by the leading slash.
    EXPECT_EQ(InfosStartingWith("url.match "),
              (std::vector<std::string>{"url.match 0 app/select/typeID=6&objectID=43013", "url.match 1 select",
                                        "url.match 2 /typeID=6&objectID=43013", "url.match 3 typeID=6&objectID=43013"}));
    // The parameters handed on are group 3, the one without the slash.
    EXPECT_EQ(InfosStartingWith("SelectByURL: "), std::vector<std::string>{"SelectByURL: typeID=6&objectID=43013"});
    // Analytics gets the link from its beginning, host included, unlike the matched groups above.
    EXPECT_EQ(analytics->Of("External"),
              (std::vector<Testing::RecordingAnalytics::Event>{
                  {"External", "URL", "https://example.org/x/app/select/typeID=6&objectID=43013"}}));
}

// A link is outside text: a line break in it must not start a line of its own in the log, and a
// huge one must not flood the log or the analytics.
TEST_F(ExternalLaunchTest, TheLinkIsLoggedBoundedAndEscaped) {
    // The text copies the prefix of the real error line, so a line break let through would produce
    // a log line that looks genuine.
    const std::string forged = "OpenedByURL: can't parse url: forged";
    // A bare line feed, a carriage return with line feed, and a break behind 100000 letters, where
    // cutting and escaping meet.
    const std::string links[] = {
        "x://select/satelliteId=1\n" + forged,
        "https://example.org/app/select/satelliteId=1\r\n" + forged,
        "x://select/" + std::string(100000, 'a') + "\n" + forged,
    };
    for (const std::string& url : links) {
        SCOPED_TRACE(url.substr(0, 40));
        log.infos.clear();
        // Needed for the check below that one link makes exactly one event.
        analytics->events.clear();
        std::vector<int> selected;
        Open(url, selected);
        // The digit 1 is followed by more text, so the parameters as a whole name no satellite; a
        // reader that stopped at the line break would select 1.
        EXPECT_TRUE(selected.empty());
        // Without such a line the loop below could pass by having nothing to look at.
        ASSERT_FALSE(InfosStartingWith("OpenedByURL: ").empty());
        for (const auto& line : log.infos) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            EXPECT_EQ(line.find('\r'), std::string::npos) << line;
            EXPECT_NE(line, forged);
            EXPECT_LT(line.size(), 400u);
        }
        auto events = analytics->Of("External");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].label.find('\n'), std::string::npos);
        EXPECT_LT(events[0].label.size(), 400u);
        // In the huge link the break stands after 100000 letters, beyond where a label under 400
        // characters can reach, so the escaped form is asked for in the two short links alone.
        if (url.size() < 1000) {
            EXPECT_NE(events[0].label.find("\\n"), std::string::npos);  // kept, escaped
        }
    }
}

// Whole numbers are taken as any JSON number type or as text, and satelliteId wins over the pair
// of objectID and typeID. Text is stricter than a number: 25544.0 is accepted as a number,
// "25544.0" is not.
TEST_F(ExternalLaunchTest, PushDataNamesASatelliteByNumberOrText) {
    struct Case {
        json data;
        // No value and no error means that the data names no satellite, as with an objectID that
        // lacks its typeID. No value with an error means that it names one by something that is
        // not an int.
        std::optional<int> selected;
        bool unparseable;  // logged "<name>: can't parse data: "
    } cases[] = {
        {{{"satelliteId", "25544"}}, 25544, false},
        {{{"satelliteId", 25544}}, 25544, false},
        {{{"satelliteId", 25544u}}, 25544, false},
        {{{"satelliteId", 25544.0}}, 25544, false},
        {{{"satelliteId", "+25544"}}, 25544, false},
        {{{"satelliteId", "-2147483648"}}, -2147483647 - 1, false},
        {{{"objectID", "43013"}, {"typeID", "6"}}, 43013, false},
        {{{"objectID", 43013}, {"typeID", 6.0}}, 43013, false},
        {{{"satelliteId", 25544}, {"objectID", 43013}, {"typeID", 6}}, 25544, false},
        {{{"objectID", 25544}}, std::nullopt, false},
        {{{"typeID", 6}}, std::nullopt, false},
        {{{"objectID", 3}, {"typeID", 2}}, std::nullopt, false},
        {{{"other", 25544}}, std::nullopt, false},
        {json::object(), std::nullopt, false},
        {{{"satelliteId", 25544.5}}, std::nullopt, true},
        {{{"satelliteId", 1e20}}, std::nullopt, true},
        {{{"satelliteId", -1e20}}, std::nullopt, true},
        {{{"satelliteId", 4294992840LL}}, std::nullopt, true},
        {{{"satelliteId", 18446744073709551615ULL}}, std::nullopt, true},
        {{{"satelliteId", "4294992840"}}, std::nullopt, true},
        {{{"satelliteId", "99999999999999999999999"}}, std::nullopt, true},
        {{{"satelliteId", "abc"}}, std::nullopt, true},
        {{{"satelliteId", "25544.0"}}, std::nullopt, true},
        {{{"satelliteId", " 25544"}}, std::nullopt, true},
        {{{"satelliteId", ""}}, std::nullopt, true},
        {{{"satelliteId", true}}, std::nullopt, true},
        {{{"satelliteId", nullptr}}, std::nullopt, true},
        {{{"satelliteId", json::array({25544})}}, std::nullopt, true},
        {{{"objectID", 4294992840LL}, {"typeID", 6}}, std::nullopt, true},
        {{{"objectID", 25544}, {"typeID", 4294967302LL}}, std::nullopt, true},
    };
    // The limits are those of int: "-2147483648" is still read, while 4294992840, which is 2^32 +
    // 25544, must fail and not shrink to 25544. Unlike in a link, a typeID of 4294967302 is an
    // error here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        log.infos.clear();
        // The name passed in comes back as the start of the error line, which tells the callers
        // apart in the log.
        EXPECT_EQ(ExternalLaunch::PushedSatellite(NotificationEventArgs::FromMap(c.data), "Push"), c.selected);
        EXPECT_EQ(InfosStartingWith("Push: can't parse data: ").size(), c.unparseable ? 1u : 0u);
    }
    // Data that is no dictionary names nothing.
    for (const char* text : {"[25544]", "25544", "not json", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ExternalLaunch::PushedSatellite(NotificationEventArgs::FromText(text), "Push"), std::nullopt);
    }
}

TEST_F(ExternalLaunchTest, AReminderPayloadNamesItsSatellite) {
    const Sky::Appearance pass(2461373.1, 2461373.105, 2461373.1025);
    // The payload is JSON text inside a JSON string, so it is encoded twice. A string is stored as
    // it stands, which lets a case put broken text there; other values are dumped to text first.
    auto userInfo = [](const json& payload) {
        return json{{ExternalLaunch::ReminderKey, payload.is_string() ? payload.get<std::string>() : payload.dump()}}.dump();
    };
    struct Case {
        std::string userInfo;
        std::optional<int> selected;
        bool unparseable;
    } cases[] = {
        // The reminder centre's own payload.
        {userInfo(SatelliteNotificationCenter::Notification(25544, pass).ToString()), 25544, false},
        {userInfo(SatelliteNotificationCenter::Notification(43013, pass).ToString()), 43013, false},
        {userInfo(json{{"satelliteId", "25544"}}), 25544, false},
        {userInfo(json{{"rise", 2461373.1}}), std::nullopt, false},
        {userInfo(json::array({25544})), std::nullopt, false},
        {userInfo(json(25544)), std::nullopt, false},
        {userInfo(json("not json")), std::nullopt, false},
        {userInfo(json("")), std::nullopt, false},
        {json{{ExternalLaunch::ReminderKey, json{{"satelliteId", 25544}}}}.dump(), std::nullopt, false},
        {json{{"other", SatelliteNotificationCenter::Notification(25544, pass).ToString()}}.dump(), std::nullopt, false},
        {"not json", std::nullopt, false},
        {"{}", std::nullopt, false},
        {userInfo(json{{"satelliteId", 25544.5}}), std::nullopt, true},
        {userInfo(json{{"satelliteId", 1e20}}), std::nullopt, true},
        {userInfo(json{{"satelliteId", 4294992840LL}}), std::nullopt, true},
    };
    // Damage to the wrapping is quiet: a missing key, an inner text that is no dictionary, or an
    // object where the string should be gives nothing and logs nothing. An error is due when
    // satelliteId is found but is no int, as with 25544.5 or 1e20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userInfo);
        log.infos.clear();
        EXPECT_EQ(ExternalLaunch::ReminderSatellite(NotificationEventArgs::FromText(c.userInfo), "Tap"), c.selected);
        EXPECT_EQ(InfosStartingWith("Tap: can't parse data: ").size(), c.unparseable ? 1u : 0u);
    }
}

// Generated damaged links, pushes and reminder payloads: none throws out of its reader, a
// satellite comes only from a text that names one, and every log line stays bounded on one line.
TEST_F(ExternalLaunchTest, GeneratedDamagedLinksPushesAndPayloadsAreReadSafely) {
    using Engine::Testing::FuzzInputs;
    const auto links = FuzzInputs::Make({"x://select/satelliteId=25544?from=mail", "https://example.org/app/select/typeID=6&objectID=43013",
                                         "app/select/satelliteId=25544"},
                                        {"/", "?", "&", "=", "://", "select", "app/", "typeID=6", "%00", "99999999999"}, 2000);
    for (const auto& link : links) {
        std::vector<int> selected;
        log.infos.clear();
        Open(link, selected);
        // The reverse is not asked for, since a damaged link may keep "select/" and still name
        // nothing.
        if (!selected.empty()) {
            EXPECT_NE(link.find("select/"), std::string::npos) << link;
        }
        for (const auto& line : log.infos) {
            EXPECT_LT(line.size(), 1000u);
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
    }
    const std::string payload = SatelliteNotificationCenter::Notification(25544, Sky::Appearance(2461373.1, 2461373.2, 2461373.15)).ToString();
    const auto texts = FuzzInputs::Make({json{{"satelliteId", 25544}}.dump(), json{{"typeID", 6}, {"objectID", "43013"}}.dump(),
                                         json{{ExternalLaunch::ReminderKey, payload}}.dump()},
                                        FuzzInputs::JsonTokens(), 2000);
    // Both readers get each text, including those made from the other one's format, so neither may
    // rely on being given its own kind of data.
    for (const auto& text : texts) {
        const auto args = NotificationEventArgs::FromText(text);
        if (ExternalLaunch::PushedSatellite(args, "Push")) {
            EXPECT_TRUE(text.find("satelliteId") != std::string::npos || text.find("objectID") != std::string::npos) << text;
        }
        // A plain push text with a satelliteId but without the reminder key must not pass as a
        // reminder.
        if (ExternalLaunch::ReminderSatellite(args, "Tap")) {
            EXPECT_NE(text.find(ExternalLaunch::ReminderKey), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
