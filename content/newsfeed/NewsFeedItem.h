#pragma once
// One news entry as the screens use it: identity, date, texts, reading time, links, picture,
// tags, topics, actions, sky objects and calendar events. Built from the fourteen text columns of
// the news store, or from a change-feed edge ({"cursor", "node"}) of the older pipeline.
//
// Malformed parts are logged and take empty values; the item is still built. An entry whose
// picture is missing or has no id gets no picture (logged): the screens show the placeholder.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/gallery/MediaLink.h"
#include "content/media/MediaItem.h"
#include "content/newsfeed/NewsJson.h"
#include "engine/text/DateTime.h"

namespace Tarq::Service::NewsFeed {

struct NewsFeedTopic {
    NewsFeedTopic() = default;
    explicit NewsFeedTopic(const Json& node);
    std::string Id, Title, Description;
};

struct NewsFeedAction {
    NewsFeedAction() = default;
    explicit NewsFeedAction(const Json& node);
    std::string Id, Title, IconName, Url;
};

struct NewsFeedSkyObject {
    NewsFeedSkyObject() = default;
    NewsFeedSkyObject(std::string id, std::string type) : Id(std::move(id)), Type(std::move(type)) {}
    explicit NewsFeedSkyObject(const Json* node);
    std::string Id;
    // The object's GraphQL type name ("__typename").
    std::string Type;
    bool operator==(const NewsFeedSkyObject&) const = default;
};

class NewsFeedItem {
public:
    using ImageItem = Media::MediaItem<Media::ImageContent>;

    // The store form: the columns as read (none for NULL).
    NewsFeedItem(std::string id, std::optional<std::string> title, std::optional<std::string> enTitle,
                 std::optional<std::string> preview, std::optional<std::string> description,
                 std::optional<std::string> contentTitle, std::optional<std::string> readingTime,
                 std::optional<std::string> shareUrl, const std::optional<std::string>& copyright,
                 const std::optional<std::string>& date, const std::optional<std::string>& tags,
                 const std::optional<std::string>& topics, const std::optional<std::string>& actions,
                 const std::optional<std::string>& image, std::vector<NewsFeedSkyObject> skyObjects,
                 std::vector<std::string> calendarEvents);
    // An empty item (the screens' placeholder); the title is not kept.
    explicit NewsFeedItem(const std::string& title);
    // The edge form.
    explicit NewsFeedItem(const Json& edge);

    std::string Cursor;
    std::string ID;
    Engine::DateTime Date;
    std::string ShareURL;
    std::vector<std::string> Tags;
    std::vector<NewsFeedTopic> Topics;
    Media::Copyright Copyright;
    std::vector<std::string> CalendarEvents;
    std::vector<NewsFeedSkyObject> SkyObjects;
    std::vector<NewsFeedAction> Actions;
    // None when the entry's picture is missing or cannot be read.
    std::optional<ImageItem> Image;
    std::string Name;
    std::string EnTitle;
    std::string Description;
    std::string ContentTitle;
    std::optional<std::map<std::string, std::string>> Names;
    std::optional<std::map<std::string, std::string>> Descriptions;
    std::optional<std::map<std::string, bool>> AutoLocalization;
    std::vector<Gallery::MediaLink> Links;
    int32_t ReadingTime = 0;
    std::string Preview;

    bool CanBeShared() const { return !ShareURL.empty(); }
    // The third piece of an id split at "_" when it has at least three; else the id itself.
    std::string ShortID() const;

    // An ISO 8601 date-time ("2023-05-01T12:00:00+02:00"), converted to UTC when it names a zone
    // or offset and taken as it is otherwise; the minimum date-time (logged) when it does not parse.
    Engine::DateTime ParseDate(const Json* node) const;
    static std::optional<Engine::DateTime> ParseDateText(const std::string& text);
    int32_t ParseReadingTime(const std::optional<std::string>& text) const;
    static std::vector<std::string> ParseTags(const Json* node);
    static std::vector<NewsFeedTopic> ParseTopics(const Json* node);
    static std::vector<NewsFeedAction> ParseActions(const Json* node);
    static std::vector<NewsFeedSkyObject> ParseSkyObjects(const Json* node);
    static std::vector<std::string> ParseCalendarEvents(const Json* node);
    static std::optional<std::string> DefaultLocalization(const std::optional<std::map<std::string, std::string>>& values);

private:
    void ParseImage(const Json* node);
    void ParseLinks();
};

}  // namespace Tarq::Service::NewsFeed
