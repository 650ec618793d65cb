/*
 * Stores the news feed in an SQLite file that is first copied from the application bundle. Opening
 * seeds the file if it is absent, checks it, upgrades its schema, and replaces a damaged store
 * with a fresh seed. Downloaded changes are collected with SetChange and written by
 * ApplyNewsChangesFeed in one transaction together with the feed cursor, so rows and cursor stay
 * in step. GetNewsFeedItems joins the three news tables back into items. The public reads and
 * writes take _connectionUse; a store without a connection answers reads with nothing and makes
 * writes throw.
 */
#include "content/newsfeed/SQLiteNewsFeedDB.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/DamagedFile.h"
#include "framework/Utils.h"
#include "framework/Versions.h"
#include "sky/catalogue/PackagedData.h"
#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/TableMapping.h"

namespace Tarq::Service::NewsFeed {

using DAL = SQLiteNewsFeedDB::DAL;

// The pointer argument is not used: its type alone selects the overload for a row type. The
// mapping is built on the first call and shared from then on. Column names must match the tables
// of the seed file, which this code does not create.
const SQLite::TableMapping<DAL::news>& TableMappingFor(const DAL::news*) {
    using R = DAL::news;
    static const auto m = SQLite::TableMapping<R>("news")
                              .Field("id", &R::id, true)
                              .Field("title", &R::title)
                              .Field("en_title", &R::en_title)
                              .Field("preview", &R::preview)
                              .Field("description", &R::description)
                              .Field("content_title", &R::content_title)
                              .Field("reading_time", &R::reading_time)
                              .Field("share_url", &R::share_url)
                              .Field("copyright", &R::copyright)
                              .Field("date", &R::date)
                              .Field("tags", &R::tags)
                              .Field("topics", &R::topics)
                              .Field("actions", &R::actions)
                              .Field("image", &R::image);
    return m;
}

// No field is marked as key here, unlike the id of the news table: one entry may have many links,
// and they are removed with a DELETE by news_id.
const SQLite::TableMapping<DAL::news_objects>& TableMappingFor(const DAL::news_objects*) {
    using R = DAL::news_objects;
    static const auto m = SQLite::TableMapping<R>("news_objects")
                              .Field("news_id", &R::news_id)
                              .Field("object_type", &R::object_type)
                              .Field("object_id", &R::object_id);
    return m;
}

const SQLite::TableMapping<DAL::news_events>& TableMappingFor(const DAL::news_events*) {
    using R = DAL::news_events;
    static const auto m =
        SQLite::TableMapping<R>("news_events").Field("news_id", &R::news_id).Field("event_id", &R::event_id);
    return m;
}

const SQLite::TableMapping<DAL::feed_params>& TableMappingFor(const DAL::feed_params*) {
    using R = DAL::feed_params;
    static const auto m =
        SQLite::TableMapping<R>("feed_params").Field("name", &R::name, true).Field("param", &R::param);
    return m;
}

namespace fs = std::filesystem;

// An id that is already listed gets its new node in its old place: the edges a, b, a leave two
// changes, a with the later node and then b. A change without a node stands for a removal.
void SetChange(NewsChangesMap& changes, const std::string& id, std::optional<Json> node) {
    // The index of each id follows the list, so that a page of n edges is read in linear time; it
    // is rebuilt when the list was filled or emptied by someone else.
    if (changes.index.size() != changes.size()) {
        changes.index.clear();
        for (size_t i = 0; i < changes.size(); ++i) changes.index.emplace(changes[i].first, i);
    }
    // The position is taken before the entry is appended, so for a new id it is the index that the
    // entry gets at the end of this function.
    auto [it, added] = changes.index.emplace(id, changes.size());
    if (!added) {
        changes[it->second].second = std::move(node);
        return;
    }
    changes.emplace_back(id, std::move(node));
}

// Static, so that two stores opened at the same time do not both copy the seed to one path.
std::mutex SQLiteNewsFeedDB::_copySyncRoot;

// The version becomes part of the file name, which gives each application version its own store.
// The version questions and the seed are functions, so the bundle is read only when a copy is
// really needed.
SQLiteNewsFeedDB::Layout SQLiteNewsFeedDB::Layout::Default() {
    Layout layout;
    layout.persistentFolder = Utils::persistentDataPath();
    layout.version = Versions::Version().ToString();
    layout.isNewVersionLaunch = [] { return Versions::IsNewVersionLaunch(); };
    layout.previousVersion = [] { return Versions::PreviousVersion().ToString(); };
    layout.seedPath = CombineInBundleDbPath();
    layout.seed = [path = layout.seedPath] { return Sky::PackagedData::ReadBytes(Sky::PackagedData::PathOf(path)); };
    return layout;
}

// A given path is opened as it is, without seeding or repair. If that fails, the object exists
// without a connection.
SQLiteNewsFeedDB::SQLiteNewsFeedDB(const std::optional<std::string>& path) {
    if (path) {
        Open(*path);
        return;
    }
    OpenSeeded(Layout::Default());
}

SQLiteNewsFeedDB::SQLiteNewsFeedDB(const Layout& layout) { OpenSeeded(layout); }

void SQLiteNewsFeedDB::OpenSeeded(const Layout& layout) {
    const std::string target = CombineDbPath(layout.persistentFolder, layout.version);
    Seed(layout, target);
    std::error_code ignored;
    // Seeding failed and has logged why; the store stays without a connection.
    if (!fs::exists(target, ignored)) return;
    std::string why;
    // With a place for the reason, Open does not log the failure itself; it is told once, in the
    // message below.
    if (Open(target, &why)) return;
    // A damaged store would show no news at every start: it goes aside and the seed is copied
    // again (the news come back with the next download).
    Engine::Log::Error("SQLiteNewsFeedDB: " + target + " is damaged (" + why + "); it is moved to " +
                       Engine::DamagedFile::AsideName(target) + " and seeded again");
    if (!Engine::DamagedFile::MoveAside(target)) fs::remove_all(target, ignored);
    // These side files belong to the old database. SQLite could otherwise apply a leftover journal
    // to the fresh copy and damage it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(target + suffix, ignored);
    Seed(layout, target);
    // There is no third attempt: if the new copy fails too, the store has no connection for this
    // run.
    if (fs::exists(target, ignored) && !Open(target, &why))
        Engine::Log::Error("SQLiteNewsFeedDB: the seeded store does not open either (" + why + ")");
}

SQLiteNewsFeedDB::~SQLiteNewsFeedDB() { Dispose(); }

std::unique_ptr<SQLiteNewsFeedDB> SQLiteNewsFeedDB::Create(const std::optional<std::string>& path) {
    return std::make_unique<SQLiteNewsFeedDB>(path);
}

// Puts the bundled database at the path unless a file is there, so stored news are not
// overwritten. The first launch of a new version also deletes the previous version's store and the
// one without a version in its name. Failures are logged, not thrown; the caller finds out by
// looking for the file.
void SQLiteNewsFeedDB::Seed(const Layout& layout, const std::string& path) {
    std::lock_guard lock(_copySyncRoot);
    std::error_code ignored;
    if (layout.isNewVersionLaunch && layout.isNewVersionLaunch()) {
        if (layout.previousVersion) fs::remove(CombineDbPath(layout.persistentFolder, layout.previousVersion()), ignored);
        fs::remove(CombineDbPath(layout.persistentFolder, std::nullopt), ignored);
    }
    if (fs::exists(path, ignored)) return;
    auto bytes = layout.seed ? layout.seed() : std::nullopt;
    if (!bytes) {
        Engine::Log::Error("SQLiteNewsFeedDB: No DB file to copy: " + layout.seedPath + ".");
        return;
    }
    try {
        fs::create_directories(fs::path(path).parent_path());
        Utils::WriteAllBytes(path, *bytes);
        Engine::Log::Info("SQLiteNewsFeedDB: DB is copied from bundle.");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SQLiteNewsFeedDB: can't copy the DB from bundle: ") + e.what());
    }
}

// Leaves either a checked and upgraded connection or none at all; the other methods rely on a null
// pointer to recognise a store that cannot be used.
bool SQLiteNewsFeedDB::Open(const std::string& path, std::string* why) {
    try {
        _dbConnection = SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
        // The quick check reads every page once; a store that fails it is damaged, not empty.
        const auto check = _dbConnection->ExecuteScalar<std::string>("PRAGMA quick_check");
        // Thrown inside the same try so that a failed check takes the same way out as a failed
        // opening: reason kept, connection closed and dropped.
        if (check != "ok") throw std::runtime_error("integrity check: " + Engine::LogText::Excerpt(check));
        UpgradeSchema(*_dbConnection);
        return true;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        else Engine::Log::Error("SQLiteNewsFeedDB: can't open " + path + ": " + e.what());
        if (_dbConnection) {
            // A failing Close is ignored here because the reason for giving up is already recorded
            // and must not be replaced.
            try {
                _dbConnection->Close();
            } catch (const std::exception&) {
            }
        }
        _dbConnection.reset();
        return false;
    }
}

// To add a step, raise SchemaVersion and add a block for versions below the new number; a store
// several versions behind then runs the missing blocks in order. An exception here makes Open
// fail, and OpenSeeded then treats the store as damaged.
void SQLiteNewsFeedDB::UpgradeSchema(SQLite::ISQLiteConnection& db) {
    // Each step runs once, in one transaction with its version, and keeps the stored rows. Step 1:
    // the link tables are searched by entry (each entry's rewrite deletes its links), so they are
    // indexed by it.
    const auto version = db.ExecuteScalar<int64_t>("PRAGMA user_version");
    // A store with a higher version is left alone, not marked down.
    if (version >= SchemaVersion) return;
    db.RunInTransaction([&] {
        if (version < 1) {
            db.Execute("CREATE INDEX IF NOT EXISTS \"news_objects_news_id\" ON \"news_objects\" (\"news_id\")");
            db.Execute("CREATE INDEX IF NOT EXISTS \"news_events_news_id\" ON \"news_events\" (\"news_id\")");
        }
        db.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    });
}

// Takes the lock, so a read or write in progress ends first. The flag is set before closing: a
// second call, such as the destructor's after an explicit one, does nothing even if Close failed.
void SQLiteNewsFeedDB::Dispose() {
    std::lock_guard lock(_connectionUse);
    if (disposedValue) return;
    disposedValue = true;
    if (_dbConnection) {
        try {
            _dbConnection->Close();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("SQLiteNewsFeedDB.Dispose: ") + e.what());
        }
        _dbConnection.reset();
    }
}

// No suffix gives "news.sqlite"; the suffix "2.5" gives "news2.5.sqlite".
std::string SQLiteNewsFeedDB::CombineDbFilename(const std::optional<std::string>& suffix) {
    return "news" + suffix.value_or("") + ".sqlite";
}

std::string SQLiteNewsFeedDB::CombineDbPath(const std::string& persistentFolder, const std::optional<std::string>& suffix) {
    return (fs::path(persistentFolder) / CombineDbFilename(suffix)).string();
}

std::string SQLiteNewsFeedDB::CombineInBundleDbPath() { return (fs::path("catalogs") / DbFilename).string(); }

// For the writing methods, which must not lose data silently; the reading ones test the pointer
// themselves and return nothing.
SQLite::ISQLiteConnection& SQLiteNewsFeedDB::Connection() {
    if (!_dbConnection) throw std::runtime_error("SQLiteNewsFeedDB: the store has no connection");
    return *_dbConnection;
}

// Does not lock; the callers hold _connectionUse. A missing row, a null value and a failed read
// all come back as none.
std::optional<std::string> SQLiteNewsFeedDB::GetParam(const std::string& name) {
    if (!_dbConnection) return std::nullopt;
    try {
        auto row = _dbConnection->Find<DAL::feed_params>(SQLite::Value(name));
        if (!row) return std::nullopt;
        return row->param;
    } catch (const std::exception& e) {
        Engine::Log::Warning("SQLiteNewsFeedDB.GetParam: " + name + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> SQLiteNewsFeedDB::GetNewsFeedCursor() {
    std::lock_guard lock(_connectionUse);
    return GetParam("cursor");
}
std::optional<std::string> SQLiteNewsFeedDB::GetNewsFeedLanguage() {
    std::lock_guard lock(_connectionUse);
    return GetParam("language");
}

// The stored texts belong to the old language, so the entries and their links are removed and the
// cursor that described them is blanked. One transaction keeps a crash from leaving old news under
// the new language or an old cursor over empty tables.
void SQLiteNewsFeedDB::UpdateNewsFeedLanguage(const std::string& language) {
    std::lock_guard lock(_connectionUse);
    auto& db = Connection();
    db.RunInTransaction([&] {
        db.DeleteAll<DAL::news>();
        db.DeleteAll<DAL::news_objects>();
        db.DeleteAll<DAL::news_events>();
        db.Update(DAL::feed_params{"cursor", std::string()});
        db.Update(DAL::feed_params{"language", language});
    });
}

// Expects the lock to be held and runs inside the caller's transaction. The indexes from
// UpgradeSchema serve these two searches.
void SQLiteNewsFeedDB::DeleteEntryLinks(const std::string& id) {
    auto& db = Connection();
    db.Execute("DELETE FROM \"news_objects\" WHERE \"news_id\" = ?", {SQLite::Value(id)});
    db.Execute("DELETE FROM \"news_events\" WHERE \"news_id\" = ?", {SQLite::Value(id)});
}

// Writes one batch of changes. An exception undoes the rows and the cursor together and reaches
// the caller, so the stored cursor does not run ahead of the stored news. A null list does nothing
// and leaves the cursor alone.
void SQLiteNewsFeedDB::ApplyNewsChangesFeed(const NewsChangesMap* changes, const std::string& cursor) {
    if (!changes) return;
    std::lock_guard lock(_connectionUse);
    auto& db = Connection();
    db.RunInTransaction([&] {
        for (const auto& [id, node] : *changes) {
            // A removal deletes the links as well, since they are separate rows that would
            // otherwise outlive their entry.
            if (!node || node->is_null()) {
                DeleteEntryLinks(id);
                db.DeleteByKey<DAL::news>(SQLite::Value(id));
                continue;
            }
            DAL::news row;
            std::vector<NewsFeedSkyObject> objects;
            std::vector<std::string> events;
            // Everything is parsed before anything is written, so a rejected entry keeps its
            // earlier stored form. The three results are held in variables, not chained, so each
            // parser runs and logs its own complaint.
            const bool news = ParseNews(id, *node, row);
            const bool skyObjects = ParseSkyObjects(*node, objects);
            const bool calendarEvents = ParseCalendarEvents(*node, events);
            if (!news || !skyObjects || !calendarEvents) {
                Engine::Log::Error("Error parse news! news id " + Engine::LogText::Excerpt(id));
                // One unreadable entry does not stop the batch: the others are written and the
                // cursor still moves on.
                continue;
            }
            db.InsertOrReplace(row);
            // The old links go first. The link tables have no key that would replace them, so each
            // update of an entry would add another set.
            DeleteEntryLinks(id);
            for (auto& object : objects) db.Insert(DAL::news_objects{id, object.Type, object.Id});
            for (auto& event : events) db.Insert(DAL::news_events{id, event});
        }
        db.Update(DAL::feed_params{"cursor", cursor});
    });
}

// Fills the row from a table of fields. A missing or null field leaves its column without a value,
// but a field of the wrong kind rejects the whole entry. After a false result the row may be half
// filled and must not be stored.
bool SQLiteNewsFeedDB::ParseNews(const std::string& id, const Json& node, DAL::news& row) {
    if (!node.is_object()) {
        Engine::Log::Info("SQLiteNewsFeedDB: error parse news node!");
        return false;
    }
    const Json* content = NewsJson::Member(&node, "content");
    // The content object is required, unlike the single fields: most texts of the entry are read
    // from it.
    if (!content || !content->is_object()) {
        Engine::Log::Info("SQLiteNewsFeedDB: error parse news content!");
        return false;
    }
    enum class Kind { String, Number, Object, Array };
    // Ties a JSON name to its column through a member pointer. The last word is only for the log,
    // which is why "text" is called "description" there.
    struct Field {
        const Json* from;
        const char* name;
        Kind kind;
        std::optional<std::string> DAL::news::*column;
        const char* word;
    };
    const Field fields[] = {
        {&node, "id", Kind::String, &DAL::news::id, "id"},
        {content, "title", Kind::String, &DAL::news::title, "title"},
        {content, "enTitle", Kind::String, &DAL::news::en_title, "enTitle"},
        {content, "preview", Kind::String, &DAL::news::preview, "preview"},
        {content, "text", Kind::String, &DAL::news::description, "description"},
        {content, "tocHeader", Kind::String, &DAL::news::content_title, "content title"},
        {content, "readingTime", Kind::Number, &DAL::news::reading_time, "reading time"},
        {&node, "shareUrl", Kind::String, &DAL::news::share_url, "share url"},
        {&node, "copyright", Kind::Object, &DAL::news::copyright, "copyright"},
        {&node, "date", Kind::String, &DAL::news::date, "date"},
        {&node, "tags", Kind::Array, &DAL::news::tags, "tags"},
        {&node, "topics", Kind::Array, &DAL::news::topics, "topics"},
        {&node, "actions", Kind::Array, &DAL::news::actions, "actions"},
        {&node, "image", Kind::Object, &DAL::news::image, "image"},
    };
    // Clears values from an earlier use, since fields that are skipped below are not assigned.
    row = DAL::news{};
    for (const auto& field : fields) {
        const Json* value = NewsJson::Member(field.from, field.name);
        if (!value || value->is_null()) continue;
        bool ok = false;
        switch (field.kind) {
            case Kind::String: ok = value->is_string(); break;
            case Kind::Number: ok = value->is_number(); break;
            case Kind::Object: ok = value->is_object(); break;
            case Kind::Array: ok = value->is_array(); break;
        }
        if (!ok) {
            Engine::Log::Info(std::string("SQLiteNewsFeedDB: error parse news ") + field.word + "!");
            return false;
        }
        // Strings are stored without quotes and other kinds as JSON text: a reading time of 5
        // becomes "5", and a list of tags keeps its brackets for a later parse.
        row.*field.column = value->is_string() ? value->get<std::string>() : value->dump();
    }
    // The row's key is the id the change was sent under, so that a later removal finds it.
    if (!row.id) row.id = id;
    return true;
}

// No list, or a null one, is a valid entry without objects; only a value of another type is an
// error. Results are appended, so the caller passes an empty vector.
bool SQLiteNewsFeedDB::ParseSkyObjects(const Json& node, std::vector<NewsFeedSkyObject>& objects) {
    const Json* list = NewsJson::Member(&node, "skyObjects");
    if (!list || list->is_null()) return true;
    if (!list->is_array()) {
        Engine::Log::Info("SQLiteNewsFeedDB: error parse news objects!");
        return false;
    }
    for (auto& element : *list) objects.emplace_back(&element);
    return true;
}

bool SQLiteNewsFeedDB::ParseCalendarEvents(const Json& node, std::vector<std::string>& events) {
    const Json* list = NewsJson::Member(&node, "events");
    if (!list || list->is_null()) return true;
    if (!list->is_array()) {
        Engine::Log::Info("SQLiteNewsFeedDB: error parse news events!");
        return false;
    }
    // Text also accepts numbers, so an id of 42 is stored as "42", the same as the string "42".
    for (auto& element : *list) events.push_back(NewsJson::Text(NewsJson::Member(&element, "id")).value_or(""));
    return true;
}

// Reads each table once and groups the links by entry in memory, instead of two queries for every
// entry. Items come in table order, not sorted by date. A failed read is logged, and what was
// built so far is returned.
std::vector<NewsFeedItem> SQLiteNewsFeedDB::GetNewsFeedItems() {
    std::vector<NewsFeedItem> items;
    std::lock_guard lock(_connectionUse);
    if (!_dbConnection) return items;
    try {
        auto rows = _dbConnection->Table<DAL::news>().ToList();
        std::map<std::string, std::vector<NewsFeedSkyObject>> objects;
        std::map<std::string, std::vector<std::string>> events;
        // Links are grouped under their news_id in the order they are read; the item constructor
        // below takes each group whole. The object's id is passed before its type here.
        for (auto& o : _dbConnection->Table<DAL::news_objects>().ToList())
            if (o.news_id) objects[*o.news_id].emplace_back(o.object_id.value_or(""), o.object_type.value_or(""));
        for (auto& e : _dbConnection->Table<DAL::news_events>().ToList())
            if (e.news_id) events[*e.news_id].push_back(e.event_id.value_or(""));
        items.reserve(rows.size());
        // The link lists are moved out of the maps, which relies on an id occurring in one row
        // only, as the key of the news table ensures.
        for (auto& r : rows) {
            if (!r.id) continue;
            auto o = objects.find(*r.id);
            auto e = events.find(*r.id);
            items.emplace_back(*r.id, r.title, r.en_title, r.preview, r.description, r.content_title, r.reading_time,
                               r.share_url, r.copyright, r.date, r.tags, r.topics, r.actions, r.image,
                               o == objects.end() ? std::vector<NewsFeedSkyObject>{} : std::move(o->second),
                               e == events.end() ? std::vector<std::string>{} : std::move(e->second));
        }
    } catch (const std::exception& ex) {
        Engine::Log::Error(std::string("SQLiteNewsFeedDB.GetNewsFeedItems: ") + ex.what());
    }
    return items;
}

namespace {
// Holds the shared store in a local static, so it is made on first use and does not depend on the
// order in which static objects are initialised.
std::unique_ptr<INewsFeedDB>& Shared() {
    static std::unique_ptr<INewsFeedDB> store;
    return store;
}
}  // namespace

// Opens the default, seeded store on the first call. The pointer stays owned here, so callers must
// not delete it.
INewsFeedDB* NewsFeedDB::Instance() {
    auto& store = Shared();
    if (!store) store = Create(std::nullopt);
    return store.get();
}

std::unique_ptr<INewsFeedDB> NewsFeedDB::Create(const std::optional<std::string>& path) {
    return SQLiteNewsFeedDB::Create(path);
}

// Destroys the store held before, so pointers obtained from Instance are no longer valid
// afterwards. Passing null makes the next Instance call create the default store again.
void NewsFeedDB::SetInstanceForTesting(std::unique_ptr<INewsFeedDB> store) { Shared() = std::move(store); }

}  // namespace Tarq::Service::NewsFeed
