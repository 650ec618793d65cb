/*
 * Builds input for the news tests from two sides: JSON text shaped like a change-feed answer, and
 * stores opened on the build's seed. A test nests the helpers, NewsNode inside Edge inside Page,
 * and gets the text that a server would send. The fixture fills a store layout whose version
 * answers are fixed by the arguments, so a test can play a first launch of a new version or an
 * ordinary one.
 */
#pragma once
// The news tests' fixture: a store made from the build's generated seed in the test's own
// persistent folder, and change-feed entries and pages as the server writes them.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/newsfeed/SQLiteNewsFeedDB.h"
#include "content/testing/ContentTest.h"
#include "engine/core/Application.h"

namespace Tarq::Content::Testing {

using NewsJson = nlohmann::ordered_json;

// A valid change-feed node.
inline NewsJson NewsNode(const std::string& id, const std::string& date = "2023-05-01T12:00:00Z") {
    // Only the id and date vary, and the id also runs into the titles and the image id: "n1" gives
    // "Title n1" and "img-n1", so stored nodes can be told apart. NewsJson::array is spelled out
    // because nlohmann reads a brace list as an object when every item is a pair starting with a
    // string.
    return {{"id", id},
            {"date", date},
            {"shareUrl", "https://share/" + id},
            {"tags", {"space", "moon"}},
            {"topics", NewsJson::array({{{"id", "t1"}, {"content", {{"title", "Moon"}, {"description", "About"}}}}})},
            {"events", NewsJson::array({{{"id", "e1"}}})},
            {"skyObjects", NewsJson::array({{{"__typename", "Planet"}, {"id", "mars"}}, {{"__typename", "Star"}, {"id", "sirius"}}})},
            {"copyright", {{"author", "Text Author"}, {"url", "https://text/"}}},
            {"actions", NewsJson::array({{{"id", "a1"}, {"title", "Open"}, {"url", "https://act/"}}})},
            {"content",
             {{"title", "Title " + id}, {"enTitle", "En " + id}, {"preview", "Preview"}, {"text", "**Body**"},
              {"auto", false}, {"readingTime", 5}, {"tocHeader", "Toc"}}},
            {"image",
             {{"id", "img-" + id},
              {"content",
               {{"langCode", "en"},
                {"sourceUrl", "https://cdn/"},
                {"copyrights", NewsJson::array({{{"author", "P1"}, {"url", "https://p1/"}}, {{"author", "P2"}, {"url", "https://p2/"}}})},
                {"thumbnails",
                 NewsJson::array({{{"fileName", "a.jpg"}, {"etag", "e"}, {"width", 100}, {"height", 50}, {"length", 10},
                                   {"contentType", "image/jpeg"}}})}}}}}};
}

// A change-feed edge; a removed one carries "removed": true.
inline NewsJson Edge(const std::string& cursor, const NewsJson& node, bool removed = false) {
    NewsJson edge = {{"cursor", cursor}, {"node", node}};
    // An ordinary edge has no "removed" key at all, rather than a false one.
    if (removed) edge["removed"] = true;
    return edge;
}

// A change-feed page as the server answers it.
inline std::string Page(int offset, int total, NewsJson edges) {
    // The total is not checked against the edges: Page(0, 3, ...) with one edge describes a first
    // page with more to come. The edges go in as they are, so pass a JSON array.
    return NewsJson({{"data", {{"newsChangesFeed", {{"totalCount", total}, {"offset", offset}, {"edges", std::move(edges)}}}}}})
        .dump();
}

inline std::string GeneratedNewsSeed() {
    return (std::filesystem::path(ZANDREL_GENERATED_DATA_DIR) / "catalogs" / "news.sqlite").string();
}

class NewsTest : public ContentTest {
protected:
    // The layout of version `version` in the test's persistent folder, seeded from the build's seed.
    Service::NewsFeed::SQLiteNewsFeedDB::Layout StoreLayout(const std::string& version = "1.4.2",
                                                             bool newVersion = false,
                                                             const std::string& previous = "1.4.1") {
        Service::NewsFeed::SQLiteNewsFeedDB::Layout layout;
        layout.persistentFolder = Engine::Application::persistentDataPath();
        layout.version = version;
        // Both answers are captured by value, as the layout outlives this call and its parameters.
        layout.isNewVersionLaunch = [newVersion] { return newVersion; };
        layout.previousVersion = [previous] { return previous; };
        layout.seedPath = GeneratedNewsSeed();
        layout.seed = [] {
            // The file is read when the store calls this, not when the layout is made. An empty
            // read becomes nullopt, so it counts as no seed rather than as an empty database.
            auto bytes = ReadFile(GeneratedNewsSeed());
            return bytes.empty() ? std::nullopt : std::optional<std::string>(bytes);
        };
        return layout;
    }
    // Uses the default layout; a test that needs other versions makes its store from StoreLayout
    // itself.
    std::unique_ptr<Service::NewsFeed::SQLiteNewsFeedDB> OpenStore() {
        return std::make_unique<Service::NewsFeed::SQLiteNewsFeedDB>(StoreLayout());
    }
};

}  // namespace Tarq::Content::Testing
