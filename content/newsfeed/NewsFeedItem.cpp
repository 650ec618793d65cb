#include "content/newsfeed/NewsFeedItem.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "framework/Localization.h"

namespace Tarq::Service::NewsFeed {
namespace {

using NewsJson::Member;
using NewsJson::String;
using NewsJson::Text;

std::optional<Json> Parsed(const std::optional<std::string>& text) { return NewsJson::ParseText(text); }

// The pointer is valid only as long as the optional. The constructor below passes temporaries,
// which live to the end of the full expression, so the result may be used inside that one call but
// not stored.
const Json* Ptr(const std::optional<Json>& node) { return node ? &*node : nullptr; }

// Reads exactly count decimal digits starting at the given position. It checks the length itself,
// so callers may pass a position beyond the end. The value is meaningful only when the result is
// true: a text that is too short leaves it untouched, and "1x" leaves a 1 behind. Callers ask for
// two or four digits, far from overflowing an int.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

NewsFeedTopic::NewsFeedTopic(const Json& node) {
    if (!node.is_object()) {
        Engine::Log::Error("error parse news topic: node is not an object!");
        return;
    }
    if (auto id = String(&node, "id")) Id = *id;
    else Engine::Log::Error("error parse news topic id!");
    // The title and description sit one level deeper than the id, in the content object. A missing
    // field is logged and keeps its default, and the others are still read.
    const Json* content = Member(&node, "content");
    if (auto title = String(content, "title")) Title = *title;
    else Engine::Log::Error("error parse news topic title!");
    if (auto description = String(content, "description")) Description = *description;
    else Engine::Log::Error("error parse news topic description!");
}

NewsFeedAction::NewsFeedAction(const Json& node) {
    if (!node.is_object()) {
        Engine::Log::Error("error parse news action: node is not an object!");
        return;
    }
    if (auto id = String(&node, "id")) Id = *id;
    else Engine::Log::Error("error parse news action id!");
    if (auto title = String(&node, "title")) Title = *title;
    else Engine::Log::Error("error parse news action title!");
    // The icon is the one optional field: its absence is not logged.
    if (auto icon = String(&node, "iconName")) IconName = *icon;
    if (auto url = String(&node, "url")) Url = *url;
    else Engine::Log::Error("error parse news action url!");
}

// Takes a pointer, unlike the topic and the action, so a null node is handled like a node that is
// not an object: logged, with the fields left at their defaults.
NewsFeedSkyObject::NewsFeedSkyObject(const Json* node) {
    if (!node || !node->is_object()) {
        Engine::Log::Error("error parse news sky object: node is not an object!");
        return;
    }
    if (auto id = String(node, "id")) Id = *id;
    else Engine::Log::Error("error parse news sky object id!");
    if (auto type = String(node, "__typename")) Type = *type;
    else Engine::Log::Error("error parse news sky object type!");
}

NewsFeedItem::NewsFeedItem(std::string id, std::optional<std::string> title, std::optional<std::string> enTitle,
                           std::optional<std::string> preview, std::optional<std::string> description,
                           std::optional<std::string> contentTitle, std::optional<std::string> readingTime,
                           std::optional<std::string> shareUrl, const std::optional<std::string>& copyright,
                           const std::optional<std::string>& date, const std::optional<std::string>& tags,
                           const std::optional<std::string>& topics, const std::optional<std::string>& actions,
                           const std::optional<std::string>& image, std::vector<NewsFeedSkyObject> skyObjects,
                           std::vector<std::string> calendarEvents)
    : ID(std::move(id)),
      ShareURL(shareUrl.value_or("")),
      CalendarEvents(std::move(calendarEvents)),
      SkyObjects(std::move(skyObjects)),
      Name(title.value_or("")),
      EnTitle(enTitle.value_or("")),
      Description(description.value_or("")),
      ContentTitle(contentTitle.value_or("")),
      Preview(preview.value_or("")) {
    ReadingTime = ParseReadingTime(readingTime);
    if (auto node = Parsed(copyright)) Copyright = Media::Copyright(*node);
    // Wrapped as a JSON string so that both constructors share ParseDate; without a date the node
    // is JSON null, which ParseDate logs and answers with the minimum date.
    const Json dateNode = date ? Json(*date) : Json();
    Date = ParseDate(&dateNode);
    // The optional text goes through Parsed and Ptr, so a result without a value reaches the
    // helper as a null pointer and gives an empty list.
    Tags = ParseTags(Ptr(Parsed(tags)));
    Topics = ParseTopics(Ptr(Parsed(topics)));
    Actions = ParseActions(Ptr(Parsed(actions)));
    ParseImage(Ptr(Parsed(image)));
    ParseLinks();
}

NewsFeedItem::NewsFeedItem(const std::string&) {}

NewsFeedItem::NewsFeedItem(const Json& edge) {
    Cursor = Text(Member(&edge, "cursor")).value_or("");
    const Json* node = Member(&edge, "node");
    const Json* content = Member(node, "content");
    // Read before the date and the reading time, whose error messages quote it.
    ID = Text(Member(node, "id")).value_or("");
    ShareURL = Text(Member(node, "shareUrl")).value_or("");
    Date = ParseDate(Member(node, "date"));
    Tags = ParseTags(Member(node, "tags"));
    Topics = ParseTopics(Member(node, "topics"));
    if (auto copyright = Member(node, "copyright")) Copyright = Media::Copyright(*copyright);
    SkyObjects = ParseSkyObjects(Member(node, "skyObjects"));
    CalendarEvents = ParseCalendarEvents(Member(node, "events"));
    Actions = ParseActions(Member(node, "actions"));
    Preview = Text(Member(content, "preview")).value_or("");
    ReadingTime = ParseReadingTime(Text(Member(content, "readingTime")));
    const std::string language = Localization::activeLanguage();
    // The reply holds one language, so each map gets a single entry under the active language. The
    // entry exists even when the text is missing, as an empty string, so a lookup by that key
    // succeeds either way.
    Names.emplace();
    Descriptions.emplace();
    AutoLocalization.emplace();
    (*Names)[language] = Text(Member(content, "title")).value_or("");
    (*Descriptions)[language] = Text(Member(content, "text")).value_or("");
    // Anything but a JSON true, including a missing member, counts as not automatic; the type is
    // tested first because get<bool> throws on other types.
    const Json* automatic = Member(content, "auto");
    (*AutoLocalization)[language] = automatic && automatic->is_boolean() && automatic->get<bool>();
    Name = DefaultLocalization(Names).value_or("");
    Description = DefaultLocalization(Descriptions).value_or("");
    ContentTitle = Text(Member(content, "tocHeader")).value_or("");
    ParseImage(Member(node, "image"));
    ParseLinks();
}

// Returns the third part of an ID split at underscores: "a_b_15_x" gives "15", and so does
// "a_b_15", where the part runs to the end. An ID with fewer than two underscores is returned
// whole.
std::string NewsFeedItem::ShortID() const {
    if (ID.empty()) return {};
    size_t first = ID.find('_');
    if (first == std::string::npos) return ID;
    size_t second = ID.find('_', first + 1);
    if (second == std::string::npos) return ID;
    size_t third = ID.find('_', second + 1);
    return ID.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
}

// Walks the text once with a cursor and gives nullopt at the first thing that does not fit. A text
// with a zone is converted to UTC; one without keeps its clock time and is marked Unspecified.
std::optional<Engine::DateTime> NewsFeedItem::ParseDateText(const std::string& text) {
    // YYYY-MM-DD, then optionally [T or blank]hh:mm[:ss[.fraction]], then Z or ±hh[:]mm.
    int year, month, day, hour = 0, minute = 0, second = 0;
    // The length test has to stand before the direct character reads; Digits checks its own
    // bounds.
    if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day))
        return std::nullopt;
    size_t at = 10;
    int64_t fractionTicks = 0;
    // The time is optional, but once the separator is there, hours and minutes must follow. The
    // cursor then skips six characters, the separator and hh:mm.
    if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ')) {
        if (!Digits(text, at + 1, 2, hour) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !Digits(text, at + 4, 2, minute))
            return std::nullopt;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (!Digits(text, at + 1, 2, second)) return std::nullopt;
            at += 3;
            if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
                ++at;
                // Each digit is worth a tenth of the one before: ".25" adds two tenths and five
                // hundredths of a second in ticks. Once the integer scale has shrunk to 0, further
                // digits are passed over without adding anything, so a long fraction is cut, not
                // rejected.
                int64_t scale = Engine::TimeSpan::TicksPerSecond;
                size_t digits = 0;
                while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                    scale /= 10;
                    fractionTicks += (text[at] - '0') * scale;
                    ++at;
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
            }
        }
    }
    bool zoned = false;
    int offsetMinutes = 0;
    if (at < text.size()) {
        if ((text[at] == 'Z' || text[at] == 'z') && at + 1 == text.size()) {
            zoned = true;
        } else if (text[at] == '+' || text[at] == '-') {
            int oh, om;
            // The minutes start right behind the two hour digits, or one further if a colon stands
            // between, so +0530 and +05:30 both give 330.
            size_t mAt = at + 3;
            if (!Digits(text, at + 1, 2, oh)) return std::nullopt;
            if (mAt < text.size() && text[mAt] == ':') ++mAt;
            // The offset must end the text exactly, so trailing characters make the whole date
            // invalid.
            if (!Digits(text, mAt, 2, om) || mAt + 2 != text.size() || oh > 14 || om > 59) return std::nullopt;
            offsetMinutes = (oh * 60 + om) * (text[at] == '-' ? -1 : 1);
            zoned = true;
        } else {
            return std::nullopt;
        }
    }
    // Digits checks only the form, so a month of 13 gets this far; an exception from the date
    // arithmetic becomes nullopt like other bad input.
    try {
        Engine::DateTime value(year, month, day, hour, minute, second,
                               zoned ? Engine::DateTimeKind::Utc : Engine::DateTimeKind::Unspecified);
        value = value.AddTicks(fractionTicks);
        // The offset is subtracted to reach UTC: 10:00+02:00 becomes 08:00, and 10:00-05:00
        // becomes 15:00.
        if (zoned) value = value.AddMinutes(-offsetMinutes);
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Never fails towards the caller: a missing node, a node that is not a string and an unreadable
// text are all logged and give DateTime::MinValue, so that value means an unknown date.
Engine::DateTime NewsFeedItem::ParseDate(const Json* node) const {
    if (node && node->is_string())
        if (auto date = ParseDateText(node->get<std::string>())) return *date;
    Engine::Log::Error("Error parse date for news " + Engine::LogText::Excerpt(ID));
    return Engine::DateTime::MinValue();
}

// A result of 0 can mean either a text of zero or a missing or unreadable one; only the latter is
// logged.
int32_t NewsFeedItem::ParseReadingTime(const std::optional<std::string>& text) const {
    if (text)
        if (auto value = NewsJson::ParseInt32(*text)) return *value;
    Engine::Log::Error("Error parse reading time for news " + Engine::LogText::Excerpt(ID));
    return 0;
}

// An element without readable text becomes an empty string instead of being dropped, so the list
// keeps the length and order of the array.
std::vector<std::string> NewsFeedItem::ParseTags(const Json* node) {
    std::vector<std::string> tags;
    if (!node || !node->is_array()) return tags;
    for (auto& element : *node) tags.push_back(Text(&element).value_or(""));
    return tags;
}

std::vector<NewsFeedTopic> NewsFeedItem::ParseTopics(const Json* node) {
    std::vector<NewsFeedTopic> topics;
    if (!node || !node->is_array()) return topics;
    // An element that is not an object still adds a topic, with default fields and a logged error;
    // actions and sky objects behave the same.
    for (auto& element : *node) topics.emplace_back(element);
    return topics;
}

std::vector<NewsFeedAction> NewsFeedItem::ParseActions(const Json* node) {
    std::vector<NewsFeedAction> actions;
    if (!node || !node->is_array()) return actions;
    for (auto& element : *node) actions.emplace_back(element);
    return actions;
}

std::vector<NewsFeedSkyObject> NewsFeedItem::ParseSkyObjects(const Json* node) {
    std::vector<NewsFeedSkyObject> objects;
    if (!node || !node->is_array()) return objects;
    for (auto& element : *node) objects.emplace_back(&element);
    return objects;
}

std::vector<std::string> NewsFeedItem::ParseCalendarEvents(const Json* node) {
    std::vector<std::string> events;
    if (!node || !node->is_array()) return events;
    // Only the id of each event is kept; an event without one leaves an empty string in its place.
    for (auto& element : *node) events.push_back(Text(Member(&element, "id")).value_or(""));
    return events;
}

// Prefers the active language, then English: with "de" active, a map of "en" and "fr" gives the
// English text. With neither entry, or no map, there is no value, and no other language is picked.
std::optional<std::string> NewsFeedItem::DefaultLocalization(
    const std::optional<std::map<std::string, std::string>>& values) {
    if (!values) return std::nullopt;
    if (auto it = values->find(Localization::activeLanguage()); it != values->end()) return it->second;
    if (auto it = values->find("en"); it != values->end()) return it->second;
    return std::nullopt;
}

void NewsFeedItem::ParseImage(const Json* node) {
    if (!node || !node->is_object()) {
        Engine::Log::Warning("NewsFeedItem.ParseImage: news " + Engine::LogText::Excerpt(ID) + " has no image");
        return;
    }
    try {
        // If the constructor throws, emplace leaves the optional empty, so a broken image ends up
        // the same as a missing one and the item is still built.
        Image.emplace(*node);
    } catch (const std::exception& e) {
        Engine::Log::Warning("NewsFeedItem.ParseImage: news " + ID + " has an image that can't be read: " + e.what());
    }
}

void NewsFeedItem::ParseLinks() {
    if (Image && Image->Content && Image->Content->Copyrights)
        for (auto& copyright : *Image->Content->Copyrights)
            Links.emplace_back(copyright.Author, copyright.Url, std::vector<std::string>{"author", "image"});
    Links.emplace_back(Copyright.Author, Copyright.Url, std::vector<std::string>{"author", "text"});
}

}  // namespace Tarq::Service::NewsFeed
