#pragma once
// The news store: an SQLite file per application version ("news" + version + ".sqlite" in the
// persistent data folder), seeded from the packaged "catalogs/news.sqlite" (which defines the
// tables; the application only adds its indexes, in schema steps). A file that fails its integrity
// check at opening is moved aside and seeded again. Each change-feed entry is validated
// before it is written with its sky-object and event rows; a page is one transaction.
//
// The change feed's pages are written on a worker thread while the main thread may read: each
// operation holds the connection alone (a read asked during a page's write waits for it).
//
// A store whose file could not be seeded or opened has no connection: its reads answer nothing
// and its writes throw, so that a download reports that it saved nothing.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "content/newsfeed/INewsFeedDB.h"
#include "sky/catalogue/ISQLiteConnection.h"

namespace Tarq::Service::NewsFeed {

class SQLiteNewsFeedDB final : public INewsFeedDB {
public:
    // The tables' rows; every column is text or NULL.
    struct DAL {
        struct news {
            std::optional<std::string> id, title, en_title, preview, description, content_title, reading_time,
                share_url, copyright, date, tags, topics, actions, image;
        };
        struct news_objects {
            std::optional<std::string> news_id, object_type, object_id;
        };
        struct news_events {
            std::optional<std::string> news_id, event_id;
        };
        struct feed_params {
            std::optional<std::string> name, param;
        };
    };

    // Where the versioned file lives and what seeds it.
    struct Layout {
        std::string persistentFolder;
        std::string version;
        std::function<bool()> isNewVersionLaunch;
        std::function<std::string()> previousVersion;
        // The packaged seed's bytes, none when it is missing.
        std::function<std::optional<std::string>()> seed;
        std::string seedPath;
        // The running application's: the persistent folder, Versions, the packaged catalogs.
        static Layout Default();
    };

    static constexpr const char* DbFilename = "news.sqlite";

    // Opens path directly; without a path, the current version's file (seeded when missing).
    explicit SQLiteNewsFeedDB(const std::optional<std::string>& path);
    explicit SQLiteNewsFeedDB(const Layout& layout);
    ~SQLiteNewsFeedDB() override;
    static std::unique_ptr<SQLiteNewsFeedDB> Create(const std::optional<std::string>& path);

    std::optional<std::string> GetNewsFeedCursor() override;
    std::optional<std::string> GetNewsFeedLanguage() override;
    void UpdateNewsFeedLanguage(const std::string& language) override;
    void ApplyNewsChangesFeed(const NewsChangesMap* changes, const std::string& cursor) override;
    std::vector<NewsFeedItem> GetNewsFeedItems() override;

    // Closes the connection once.
    void Dispose();
    bool HasConnection() const { return _dbConnection != nullptr; }

    // "news" + suffix + ".sqlite"; no suffix gives the unversioned name.
    static std::string CombineDbFilename(const std::optional<std::string>& suffix);
    static std::string CombineDbPath(const std::string& persistentFolder, const std::optional<std::string>& suffix);
    static std::string CombineInBundleDbPath();

    // Validation of one change-feed node into a row (false, logged, when a field has a wrong type).
    static bool ParseNews(const std::string& id, const Json& node, DAL::news& row);
    static bool ParseSkyObjects(const Json& node, std::vector<NewsFeedSkyObject>& objects);
    static bool ParseCalendarEvents(const Json& node, std::vector<std::string>& events);

    // The store's schema step (PRAGMA user_version) that UpgradeSchema brings an older file to.
    static constexpr int64_t SchemaVersion = 1;
    static void UpgradeSchema(SQLite::ISQLiteConnection& db);

private:
    // Opens and checks the file; false (with the reason in *why, or logged without one) when it
    // does not open or fails its integrity check.
    bool Open(const std::string& path, std::string* why = nullptr);
    void OpenSeeded(const Layout& layout);
    void Seed(const Layout& layout, const std::string& path);
    std::optional<std::string> GetParam(const std::string& name);
    SQLite::ISQLiteConnection& Connection();
    void DeleteEntryLinks(const std::string& id);

    std::shared_ptr<SQLite::ISQLiteConnection> _dbConnection;
    // One operation on the connection at a time (see above).
    std::mutex _connectionUse;
    bool disposedValue = false;
    static std::mutex _copySyncRoot;
};

// The store's shared access point.
class NewsFeedDB {
public:
    static INewsFeedDB* Instance();
    static std::unique_ptr<INewsFeedDB> Create(const std::optional<std::string>& path);
    // Tests: the shared instance is this one until reset (none: made again on next use).
    static void SetInstanceForTesting(std::unique_ptr<INewsFeedDB> store);
    static std::string DbFilename() { return SQLiteNewsFeedDB::DbFilename; }
    static std::string CombineInBundleDbPath() { return SQLiteNewsFeedDB::CombineInBundleDbPath(); }
};

}  // namespace Tarq::Service::NewsFeed
