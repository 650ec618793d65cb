/*
 * Tests the connection, the table queries and the row mapper together against real SQLite files in
 * a temporary folder. The fixture gives each test a fresh table of five rows, reached through the
 * interface; the last test builds connections directly to inspect their open flags. Expected
 * counts and ids below follow from those five rows.
 */
#include "sky/catalogue/SQLiteConnection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using namespace Tarq::SQLite;
using ::testing::HasSubstr;

struct Probe {
    int id = 0;
    std::string name;
    double weight = 0;
    bool flag = false;
    int missing = 7;  // not stored: the mapper never touches it
};

// A sky-object-like row that cannot be copied: the mapper hands it out in its own allocation.
struct Fixed {
    // Declaring the deleted copy constructor removes the implicit default one and suppresses
    // moves, so the default must be asked for.
    Fixed() = default;
    Fixed(const Fixed&) = delete;
    int id() const { return id_; }
    void SetId(int v) { id_ = v; }
    int id_ = 0;
};

}  // namespace

namespace {
// Sits in the same unnamed namespace as Probe, where argument-dependent lookup finds it.
const TableMapping<Probe>& TableMappingFor(const Probe*) {
    static const auto m = TableMapping<Probe>("Probe")
                              .Field("id", &Probe::id, true)
                              .Field("name", &Probe::name)
                              .Field("weight", &Probe::weight)
                              .Field("flag", &Probe::flag);
    return m;
}
// A second row type over the same table, mapping only its key through accessors.
const TableMapping<Fixed>& TableMappingFor(const Fixed*) {
    static const auto m = TableMapping<Fixed>("Probe").Property<int>(
        "id", [](const Fixed& f) { return f.id(); }, [](Fixed& f, int v) { f.SetId(v); }, true);
    return m;
}

class SQLiteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = SQLiteFactory::Instance().CreateConnection((folder / "probe.sqlite").string(), false, false);
        db->Execute("CREATE TABLE Probe (id INTEGER PRIMARY KEY, name TEXT, weight REAL, flag INTEGER, extra TEXT)");
        // Rows 1 to 5 are named p1 to p5, weigh 1.5, 3, 4.5, 6 and 7.5, and have the flag set for
        // 2 and 4.
        for (int i = 1; i <= 5; ++i) db->InsertOrReplace(Probe{i, "p" + std::to_string(i), i * 1.5, i % 2 == 0});
    }
    // Declared before db, so it is destroyed after it: the fixture lets go of the connection
    // before the folder object goes.
    CatalogueTest::TempFolder folder;
    std::shared_ptr<ISQLiteConnection> db;
};

TEST_F(SQLiteConnectionTest, HostileTextIsStoredAsDataNotRunAsSql) {
    // The quote would end a literal if the text were pasted into the SQL; bound as a value it must
    // come back unchanged.
    const std::string hostile = "x'); DROP TABLE Probe; --\"";
    db->InsertOrReplace(Probe{9, hostile, 0, false});
    auto rows = db->Query<Probe>("SELECT * FROM Probe WHERE name = ?", Args(hostile));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 9);
    // Five rows from the fixture plus row 9: the table still exists.
    EXPECT_EQ(db->Table<Probe>().Count(), 6);
}

TEST_F(SQLiteConnectionTest, FillsByColumnNameIgnoringUnknownResultColumns) {
    // The columns come in another order than the mapping's and include one it doesn't know, so
    // filling by position would fail here.
    auto rows = db->Query<Probe>("SELECT 'zz' AS extra, weight, id FROM Probe WHERE id = ?", Args(4));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 4);
    EXPECT_DOUBLE_EQ(rows[0].weight, 6.0);
    EXPECT_EQ(rows[0].name, "");    // not selected: default
    EXPECT_EQ(rows[0].missing, 7);  // not stored: untouched
}

TEST_F(SQLiteConnectionTest, UnknownColumnIsRefusedWithItsName) {
    try {
        (void)db->Table<Probe>().Where("name; DROP TABLE Probe", Value(std::string("x")));
        FAIL() << "no error";
    } catch (const SQLiteException& e) {
        EXPECT_THAT(e.what(), HasSubstr("Unknown column \"name; DROP TABLE Probe\""));
    }
    // The name is checked when the query is built: no row is fetched in either case.
    EXPECT_THROW((void)db->Table<Probe>().OrderBy("nope"), SQLiteException);
    EXPECT_EQ(db->Table<Probe>().Count(), 5);
}

TEST_F(SQLiteConnectionTest, TableQueriesNarrowOrderAndPage) {
    // Each call returns a narrowed query and leaves q as it was, so the later lines start again
    // from all five rows.
    auto q = db->Table<Probe>();
    EXPECT_EQ(q.Where("flag", ToValue(true)).Count(), 2);
    // Descending ids are 5, 4, 3, 2, 1; skipping one and taking two leaves 4 and 3.
    auto page = q.OrderByDescending("id").Skip(1).Take(2).ToList();
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].id, 4);
    EXPECT_EQ(page[1].id, 3);
    // The count respects the page: two rows, not five.
    EXPECT_EQ(q.OrderBy("id").Skip(1).Take(2).Count(), 2);
    EXPECT_EQ(q.Where("id", ToValue(2), Compare::Greater).Count(), 3);
    // ElementAt counts from zero, so index 2 is the third row.
    EXPECT_EQ(q.OrderBy("id").ElementAt(2).id, 3);
    EXPECT_EQ(q.Where("id", ToValue(3)).First().name, "p3");
    EXPECT_FALSE(q.Where("id", ToValue(42)).FirstOrDefault().has_value());
    // With no match, First throws where FirstOrDefault returns an empty optional.
    EXPECT_THROW((void)q.Where("id", ToValue(42)).First(), SQLiteException);
}

TEST_F(SQLiteConnectionTest, InsertOrReplaceReplacesByKeyAndDeleteUsesTheKey) {
    // Id 2 exists already, so the row is replaced and the count stays at five.
    db->InsertOrReplace(Probe{2, "two", 2, true});
    EXPECT_EQ(db->Get<Probe>(ToValue(2)).name, "two");
    EXPECT_EQ(db->Table<Probe>().Count(), 5);
    // Only the id identifies the row: the blank name and zero weight differ from the stored p3,
    // yet one row is deleted.
    EXPECT_EQ(db->Delete(Probe{3, "", 0, false, 0}), 1);
    EXPECT_FALSE(db->Find<Probe>(ToValue(3)).has_value());
    EXPECT_EQ(db->Table<Probe>().Count(), 4);
}

TEST_F(SQLiteConnectionTest, FailedTransactionLeavesTheTableAsItWas) {
    // The emptied table and the first insert both succeed before the duplicate fails, so five rows
    // afterwards prove that all of it was undone.
    EXPECT_THROW(db->RunInTransaction([&] {
        db->DeleteAll<Probe>();
        db->Execute("INSERT INTO Probe (id) VALUES (?)", Args(1));
        db->Execute("INSERT INTO Probe (id) VALUES (?)", Args(1));  // duplicate key fails
    }),
                 SQLiteException);
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(db->Table<Probe>().Count(), 5);
}

TEST_F(SQLiteConnectionTest, FailedCommitRollsBackAndLeavesNoTransactionOpen) {
    // A deferred foreign key is checked only at COMMIT, which then fails.
    db->Execute("PRAGMA foreign_keys = ON");
    db->Execute("CREATE TABLE Child (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES Probe(id) "
                "DEFERRABLE INITIALLY DEFERRED)");
    // Both statements succeed on their own, as parent 99 is not looked up yet. The error arises at
    // COMMIT, which in SQLite leaves the transaction open until it is rolled back.
    EXPECT_THROW(db->RunInTransaction([&] {
        db->Execute("INSERT INTO Child (id, parent) VALUES (1, 99)");
        db->Execute("DELETE FROM Probe WHERE id = 1");
    }),
                 SQLiteException);
    EXPECT_FALSE(db->IsInTransaction());
    // Child was created outside the transaction, so it survives, but empty; the deleted Probe row
    // is back.
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT COUNT(*) FROM Child"), 0);
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT COUNT(*) FROM Probe"), 5);
}

TEST_F(SQLiteConnectionTest, StatementsAreSingleAndTakeExactlyTheirValues) {
    // The second statement is noticed while preparing, before anything is stepped, so the leading
    // DELETE must not run either.
    EXPECT_THROW(db->Execute("DELETE FROM Probe; DROP TABLE Probe"), SQLiteException);
    EXPECT_THROW(db->Execute("DELETE FROM Probe WHERE id = ?"), SQLiteException);
    EXPECT_THROW(db->Execute("DELETE FROM Probe WHERE id = ?", Args(1, 2)), SQLiteException);
    EXPECT_EQ(db->Table<Probe>().Count(), 5);
    // Weights 4.5, 6 and 7.5 lie above 4.
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT COUNT(*) FROM Probe WHERE weight > ?", Args(4.0)), 3);
}

TEST_F(SQLiteConnectionTest, RowsThatCannotBeCopiedComeInTheirOwnAllocation) {
    // Elements are pointers here, hence the arrow, while Probe rows come as plain values.
    auto rows = db->Query<Fixed>("SELECT id FROM Probe ORDER BY id");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4]->id(), 5);
    EXPECT_EQ(db->Table<Fixed>().Where("id", ToValue(2)).FirstOrDefault()->id(), 2);
    // For such types a missing row is a null pointer, not an empty optional.
    EXPECT_EQ(db->Table<Fixed>().Where("id", ToValue(99)).FirstOrDefault(), nullptr);
}

TEST_F(SQLiteConnectionTest, ClosedConnectionFailsCleanly) {
    // The query is made while the connection is open, so the error has to come from running it.
    auto query = db->Table<Probe>();
    db->Close();
    EXPECT_THAT([&] { (void)query.Count(); }, ::testing::ThrowsMessage<SQLiteException>(HasSubstr("closed")));
}

TEST(SQLiteFactoryTest, OpensReadWriteCreatingAndAddsTheMutexOnlyWhenAsked) {
    CatalogueTest::TempFolder folder;
    SQLiteConnection plain((folder / "a.sqlite").string(), false, false);
    SQLiteConnection shared((folder / "b.sqlite").string(), true, true);
    // Read-write 2 plus create 4 gives 6; the mutex adds 0x10000.
    EXPECT_EQ(plain.OpenFlags(), 6);
    EXPECT_EQ(shared.OpenFlags(), 0x10006);
    EXPECT_TRUE(std::filesystem::exists(folder / "a.sqlite"));
    EXPECT_TRUE(shared.StoreDateTimeAsTicks());
    EXPECT_EQ(plain.DatabasePath(), (folder / "a.sqlite").string());
    // SQLite creates a missing file but not its missing folders, so opening fails and the
    // constructor throws.
    EXPECT_THROW(SQLiteConnection((folder / "no" / "such" / "c.sqlite").string(), false, false), SQLiteException);
}

}  // namespace
