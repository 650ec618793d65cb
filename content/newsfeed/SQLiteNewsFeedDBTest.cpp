/*
 * Runs the news store against real SQLite files in the test's persistent data folder, from seeding
 * and reopening to damage, schema upgrade, failed pages and validation. Tests write through Apply,
 * which makes one page of its entries, and read back through the store's own getters. Where the
 * file itself must be altered or inspected, a test goes around the store with Raw or a file
 * stream. Stores that are to be reopened sit in an inner scope, so that their connection is closed
 * before the next one opens the file.
 */
#include "content/newsfeed/SQLiteNewsFeedDB.h"

#include <filesystem>
#include <fstream>

#include "sky/catalogue/SQLiteFactory.h"

#include "content/testing/NewsTest.h"

namespace Tarq::Service::NewsFeed {
namespace {

namespace fs = std::filesystem;
using Content::Testing::NewsNode;

class SQLiteNewsFeedDBTest : public Content::Testing::NewsTest {
protected:
    static std::string Folder() { return Engine::Application::persistentDataPath(); }
    // One call is one page. A nullopt node removes the entry of that id, and the cursor is stored
    // along with the page.
    void Apply(SQLiteNewsFeedDB& db, std::vector<std::pair<std::string, std::optional<Json>>> changes,
               const std::string& cursor = "c1") {
        NewsChangesMap map;
        for (auto& [id, node] : changes) SetChange(map, id, node);
        db.ApplyNewsChangesFeed(&map, cursor);
    }
    // Ids keep the order GetNewsFeedItems returns, so comparing the whole vector is
    // order-sensitive; tests with several entries left compare only the size.
    static std::vector<std::string> Ids(SQLiteNewsFeedDB& db) {
        std::vector<std::string> ids;
        for (auto& item : db.GetNewsFeedItems()) ids.push_back(item.ID);
        return ids;
    }
};

TEST_F(SQLiteNewsFeedDBTest, TheFileIsNamedByTheVersion) {
    // The version goes between "news" and ".sqlite" with no separator.
    EXPECT_EQ(SQLiteNewsFeedDB::CombineDbFilename("1.4.2"), "news1.4.2.sqlite");
    EXPECT_EQ(SQLiteNewsFeedDB::CombineDbFilename(std::nullopt), "news.sqlite");
    EXPECT_EQ(SQLiteNewsFeedDB::CombineInBundleDbPath(), "catalogs/news.sqlite");
}

TEST_F(SQLiteNewsFeedDBTest, TheSeedHasBothFeedParametersAndNoEntries) {
    auto db = OpenStore();
    ASSERT_TRUE(db->HasConnection());
    // The seed's parameters exist and are empty. That differs from nullopt, which a store without
    // a connection answers.
    EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>(""));
    EXPECT_EQ(db->GetNewsFeedLanguage(), std::optional<std::string>(""));
    EXPECT_TRUE(db->GetNewsFeedItems().empty());
    EXPECT_TRUE(log.HasInfo("SQLiteNewsFeedDB: DB is copied from bundle."));
}

TEST_F(SQLiteNewsFeedDBTest, ANewVersionRemovesThePreviousFileAndTheUnversionedOneThenSeedsOnce) {
    // The contents need not be databases: these three files are only checked for existence.
    Content::Testing::WriteFile(Folder() + "/news1.4.1.sqlite", "old");
    Content::Testing::WriteFile(Folder() + "/news.sqlite", "older");
    Content::Testing::WriteFile(Folder() + "/news1.3.0.sqlite", "oldest");
    {
        SQLiteNewsFeedDB db(StoreLayout("1.4.2", true, "1.4.1"));
        EXPECT_TRUE(db.HasConnection());
        // This entry marks the file: a second copy of the seed at the next start would wipe it.
        Apply(db, {{"n1", NewsNode("n1")}});
    }
    EXPECT_FALSE(fs::exists(Folder() + "/news1.4.1.sqlite"));
    EXPECT_FALSE(fs::exists(Folder() + "/news.sqlite"));
    EXPECT_TRUE(fs::exists(Folder() + "/news1.3.0.sqlite"));  // only the previous version's goes
    EXPECT_TRUE(fs::exists(Folder() + "/news1.4.2.sqlite"));
    // A second start copies nothing: the entry written before is still there.
    SQLiteNewsFeedDB again(StoreLayout("1.4.2", false));
    EXPECT_EQ(Ids(again), std::vector<std::string>{"n1"});
}

TEST_F(SQLiteNewsFeedDBTest, AMissingSeedLeavesAStoreWithoutConnectionThatReadsNothingAndRefusesWrites) {
    auto layout = StoreLayout();
    // An empty optional is how a layout reports a missing seed; the path set next is the one the
    // error message names.
    layout.seed = [] { return std::optional<std::string>(); };
    layout.seedPath = "catalogs/news.sqlite";
    SQLiteNewsFeedDB db(layout);
    EXPECT_FALSE(db.HasConnection());
    EXPECT_TRUE(log.HasError("SQLiteNewsFeedDB: No DB file to copy: catalogs/news.sqlite."));
    EXPECT_EQ(db.GetNewsFeedCursor(), std::nullopt);
    EXPECT_EQ(db.GetNewsFeedLanguage(), std::nullopt);
    EXPECT_TRUE(db.GetNewsFeedItems().empty());
    NewsChangesMap changes;
    // The page is empty and still throws, so the refusal does not depend on there being something
    // to write.
    EXPECT_ANY_THROW(db.ApplyNewsChangesFeed(&changes, "c"));
    EXPECT_ANY_THROW(db.UpdateNewsFeedLanguage("de"));
}

// A second connection to the store's file, past the store's own checks and lock. Each caller
// closes it before the store is used again.
std::shared_ptr<SQLite::ISQLiteConnection> Raw(const std::string& path) {
    return SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
}

// A store that fails its integrity check at opening would show no news at every start: it is
// moved aside and seeded again, whatever part of it is damaged.
TEST_F(SQLiteNewsFeedDBTest, ADamagedStoreIsMovedAsideAndSeededAgain) {
    const std::string path = SQLiteNewsFeedDB::CombineDbPath(Folder(), "1.4.2");
    struct Case {
        const char* what;
        std::streamoff at;
    };
    // Junk at 0 destroys the SQLite header itself. Junk at 4096 leaves the first 4096 bytes
    // intact, so the file still begins like a database and the damage lies further in.
    for (const Case& c : {Case{"its header", 0}, Case{"an inner page", 4096}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly seeded file, not from the one the case before left with n1
        // in it.
        fs::remove(path);
        {
            auto db = OpenStore();
            // Forty entries, each its own page, make the file large enough to have inner pages to
            // damage.
            for (int i = 0; i < 40; ++i) Apply(*db, {{"n" + std::to_string(i), NewsNode("n" + std::to_string(i))}});
            ASSERT_EQ(Ids(*db).size(), 40u);
        }
        // The junk must overwrite existing bytes, not extend the file: for the offset 4096 the
        // file has to be longer than 8192 bytes.
        ASSERT_GT(fs::file_size(path), uintmax_t(c.at + 4096));
        {
            // Opening with both in and out keeps the existing bytes; out alone would truncate the
            // file, and the test would no longer be about a partly damaged one.
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(c.at);
            const std::string junk(4096, '\x5a');
            file.write(junk.data(), std::streamsize(junk.size()));
        }
        // Errors logged until now are dropped, so that the count of one below covers the reopening
        // alone.
        log.errors.clear();
        auto db = OpenStore();
        ASSERT_TRUE(db->HasConnection());
        EXPECT_TRUE(Ids(*db).empty());
        EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>(""));
        EXPECT_TRUE(fs::exists(path + ".damaged"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("is moved to " + path + ".damaged and seeded again"), std::string::npos);
        // The replacement must also accept writes, not just open and read as empty.
        Apply(*db, {{"n1", NewsNode("n1")}});
        EXPECT_EQ(Ids(*db), std::vector<std::string>{"n1"});
    }
}

// A store of the schema before the indexes gets them at opening, with its rows kept; the step
// runs once.
TEST_F(SQLiteNewsFeedDBTest, AnOlderSchemaGetsItsIndexesAndKeepsItsRows) {
    const std::string path = SQLiteNewsFeedDB::CombineDbPath(Folder(), "1.4.2");
    // Returns how many of the two indexes exist and the schema step. It uses its own short
    // connection, so it works whether or not a store is open.
    auto indexes = [&] {
        auto raw = Raw(path);
        const auto n = raw->ExecuteScalar<int64_t>(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('news_objects_news_id', 'news_events_news_id')");
        const auto version = raw->ExecuteScalar<int64_t>("PRAGMA user_version");
        raw->Close();
        return std::pair<int64_t, int64_t>(n, version);
    };
    {
        auto db = OpenStore();
        Apply(*db, {{"n1", NewsNode("n1")}, {"n2", NewsNode("n2")}}, "c7");
    }
    EXPECT_EQ(indexes(), (std::pair<int64_t, int64_t>(2, SQLiteNewsFeedDB::SchemaVersion)));
    {
        // Takes the file back to step 0. The step has to be reset along with the indexes, since
        // user_version is what tells UpgradeSchema that the file is older.
        auto raw = Raw(path);
        raw->Execute("DROP INDEX news_objects_news_id");
        raw->Execute("DROP INDEX news_events_news_id");
        raw->Execute("PRAGMA user_version = 0");
        raw->Close();
    }
    // Confirms the downgrade took effect, so the two indexes found next can only come from the
    // reopening.
    EXPECT_EQ(indexes(), (std::pair<int64_t, int64_t>(0, 0)));
    auto db = OpenStore();
    EXPECT_EQ(indexes(), (std::pair<int64_t, int64_t>(2, SQLiteNewsFeedDB::SchemaVersion)));
    EXPECT_EQ(Ids(*db).size(), 2u);
    EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>("c7"));
    EXPECT_EQ(db->GetNewsFeedItems()[0].SkyObjects.size(), 2u);
}

// One page is one transaction: a store error at its second entry leaves none of the page, not
// even the first entry, and the cursor where it was.
TEST_F(SQLiteNewsFeedDBTest, AStoreErrorInThePageLeavesNoneOfIt) {
    const std::string path = SQLiteNewsFeedDB::CombineDbPath(Folder(), "1.4.2");
    auto db = OpenStore();
    Apply(*db, {{"n0", NewsNode("n0")}}, "before");
    {
        auto raw = Raw(path);
        // The trigger is part of the file's schema, so it also fires for the store's open
        // connection. ABORT undoes only the failing statement and leaves the transaction open:
        // n1's rows disappear only because the store rolls the page back.
        raw->Execute("CREATE TRIGGER fail_second BEFORE INSERT ON news_objects WHEN NEW.news_id = 'n2' "
                     "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        raw->Close();
    }
    EXPECT_ANY_THROW(Apply(*db, {{"n1", NewsNode("n1")}, {"n2", NewsNode("n2")}, {"n3", NewsNode("n3")}}, "after"));
    EXPECT_EQ(Ids(*db), std::vector<std::string>{"n0"});
    // Had the cursor moved to "after", the feed would continue past a page that was never stored.
    EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>("before"));
    EXPECT_EQ(db->GetNewsFeedItems()[0].SkyObjects.size(), 2u);
}

TEST_F(SQLiteNewsFeedDBTest, AnEntryIsStoredWithItsObjectsAndEventsAndReadBack) {
    auto db = OpenStore();
    Apply(*db, {{"n1", NewsNode("n1")}}, "cursor-1");
    EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>("cursor-1"));
    auto items = db->GetNewsFeedItems();
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items[0];
    EXPECT_EQ(item.Name, "Title n1");
    EXPECT_EQ(item.EnTitle, "En n1");
    EXPECT_EQ(item.Description, "**Body**");
    EXPECT_EQ(item.ContentTitle, "Toc");
    // The column is text, so the number 5 is written as "5" and turned back into a number on
    // reading.
    EXPECT_EQ(item.ReadingTime, 5);
    EXPECT_EQ(item.ShareURL, "https://share/n1");
    // The list passes through a single text column and must come back split, in the same order.
    EXPECT_EQ(item.Tags, (std::vector<std::string>{"space", "moon"}));
    EXPECT_EQ(item.SkyObjects, (std::vector<NewsFeedSkyObject>{{"mars", "Planet"}, {"sirius", "Star"}}));
    EXPECT_EQ(item.CalendarEvents, std::vector<std::string>{"e1"});
    ASSERT_EQ(item.Topics.size(), 1u);
    EXPECT_EQ(item.Topics[0].Title, "Moon");
    ASSERT_TRUE(item.Image.has_value());
    EXPECT_EQ(item.Image->Id, "img-n1");
    EXPECT_EQ(item.Copyright.Author, std::optional<std::string>("Text Author"));
}

// Each field of the wrong JSON type fails the entry with its own message; the entry is not written.
TEST_F(SQLiteNewsFeedDBTest, AFieldOfTheWrongTypeFailsTheEntryWithItsMessage) {
    struct Case {
        const char* path;
        Json value;
        const char* message;
    };
    const Case cases[] = {
        {"shareUrl", 7, "SQLiteNewsFeedDB: error parse news share url!"},
        {"readingTime", "5", "SQLiteNewsFeedDB: error parse news reading time!"},
        {"tags", "a", "SQLiteNewsFeedDB: error parse news tags!"},
        {"image", Json::array(), "SQLiteNewsFeedDB: error parse news image!"},
        {"tocHeader", 1, "SQLiteNewsFeedDB: error parse news content title!"},
        {"skyObjects", "x", "SQLiteNewsFeedDB: error parse news objects!"},
        {"events", 3, "SQLiteNewsFeedDB: error parse news events!"},
        {"content", "text", "SQLiteNewsFeedDB: error parse news content!"},
    };
    auto db = OpenStore();
    for (const auto& c : cases) {
        // Starting from a complete node leaves one wrong field per case, so the entry fails for
        // that field alone.
        Json node = NewsNode("bad");
        const std::string field = c.path;
        // These two fields lie inside "content"; the others are at the node's top level, "content"
        // itself included.
        if (field == "readingTime" || field == "tocHeader") node["content"][field] = c.value;
        else node[field] = c.value;
        // The cursor differs per case, for example "after-tags", so the check below cannot pass on
        // a value left by an earlier case.
        Apply(*db, {{"bad", node}}, std::string("after-") + c.path);
        EXPECT_TRUE(log.HasInfo(c.message)) << c.path;
        EXPECT_TRUE(log.HasError("Error parse news! news id bad")) << c.path;
        EXPECT_TRUE(db->GetNewsFeedItems().empty()) << c.path;
        // A page whose every entry fails still moves the cursor.
        EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>(std::string("after-") + c.path));
    }
}

TEST_F(SQLiteNewsFeedDBTest, NullFieldsAreStoredAsNullAndANumberReadingTimeAsItsText) {
    auto db = OpenStore();
    Json node = NewsNode("n1");
    // Two ways of having no value: an explicit JSON null here and an absent key on the next line.
    // Neither fails the entry.
    node["shareUrl"] = nullptr;
    node.erase("copyright");
    Apply(*db, {{"n1", node}});
    auto items = db->GetNewsFeedItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].CanBeShared());
    EXPECT_EQ(items[0].ReadingTime, 5);
    // The text link is still there, with neither author nor address.
    ASSERT_FALSE(items[0].Links.empty());
    EXPECT_EQ(items[0].Links.back().Title, std::nullopt);
    EXPECT_EQ(items[0].Links.back().Url, std::nullopt);
}

TEST_F(SQLiteNewsFeedDBTest, ResendingWithFewerObjectsAndRemovingEntries) {
    auto db = OpenStore();
    Apply(*db, {{"n1", NewsNode("n1")}, {"n2", NewsNode("n2")}});
    Json fewer = NewsNode("n1");
    fewer["skyObjects"] = Json::array({{{"__typename", "Moon"}, {"id", "moon"}}});
    // One page mixes a resend, a removal and the removal of an id the store never had, which must
    // pass without failing the page.
    Apply(*db, {{"n1", fewer}, {"n2", std::nullopt}, {"never-stored", std::nullopt}}, "c2");
    auto items = db->GetNewsFeedItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ID, "n1");
    // The resent list replaces the stored one. If the old rows stayed, mars and sirius would be
    // read along with moon.
    EXPECT_EQ(items[0].SkyObjects, (std::vector<NewsFeedSkyObject>{{"moon", "Moon"}}));
    EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>("c2"));
}

TEST_F(SQLiteNewsFeedDBTest, ALanguageChangeEmptiesTheFeedAndTheCursor) {
    auto db = OpenStore();
    Apply(*db, {{"n1", NewsNode("n1")}}, "c9");
    db->UpdateNewsFeedLanguage("de");
    EXPECT_TRUE(db->GetNewsFeedItems().empty());
    // The cursor returns to the seed's empty value; a kept "c9" would point past entries the
    // emptied store no longer holds.
    EXPECT_EQ(db->GetNewsFeedCursor(), std::optional<std::string>(""));
    EXPECT_EQ(db->GetNewsFeedLanguage(), std::optional<std::string>("de"));
}

// An entry whose picture is missing or has no id is kept without a picture.
TEST_F(SQLiteNewsFeedDBTest, AnEntryWithoutPictureOrWithAPictureWithoutIdIsReadWithoutPicture) {
    auto db = OpenStore();
    Json noImage = NewsNode("n1");
    noImage.erase("image");
    Json noId = NewsNode("n2");
    noId["image"].erase("id");
    Apply(*db, {{"n1", noImage}, {"n2", noId}, {"n3", NewsNode("n3")}});
    auto items = db->GetNewsFeedItems();
    ASSERT_EQ(items.size(), 3u);
    // Checked by id, so the order of the items does not matter. n3 is the control: its picture
    // survives next to the two entries without one.
    for (auto& item : items) EXPECT_EQ(item.Image.has_value(), item.ID == "n3") << item.ID;
}

}  // namespace
}  // namespace Tarq::Service::NewsFeed
