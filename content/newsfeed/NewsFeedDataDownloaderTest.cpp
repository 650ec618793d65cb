#include "content/newsfeed/NewsFeedDataDownloader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "content/testing/GraphQLServer.h"
#include "content/testing/NewsTest.h"
#include "engine/core/JsonText.h"
#include "engine/core/testdata/FuzzInputs.h"

namespace Tarq::Service::NewsFeed {
namespace {

using Content::Testing::GraphQLServer;
using Content::Testing::Edge;
using Content::Testing::NewsNode;
using Content::Testing::Page;

// The arguments of one completion, kept together so that a test can compare them in a single
// expectation.
struct Result {
    bool saved = false, notModified = false, firstDownload = false;
    std::vector<std::string> changed;
    bool operator==(const Result&) const = default;
};

// A store that fails every page it is given.
class FailingStore : public INewsFeedDB {
public:
    explicit FailingStore(INewsFeedDB& inner) : _inner(inner) {}
    // The reads and the language pass through, so a download gets as far as writing its first page
    // before it fails.
    std::optional<std::string> GetNewsFeedCursor() override { return _inner.GetNewsFeedCursor(); }
    std::optional<std::string> GetNewsFeedLanguage() override { return _inner.GetNewsFeedLanguage(); }
    void UpdateNewsFeedLanguage(const std::string& language) override { _inner.UpdateNewsFeedLanguage(language); }
    void ApplyNewsChangesFeed(const NewsChangesMap*, const std::string&) override {
        // Thrown on the worker thread; the downloader has to catch it there and bring it back as
        // an unsaved result.
        throw std::runtime_error("disk I/O error");
    }
    std::vector<NewsFeedItem> GetNewsFeedItems() override { return _inner.GetNewsFeedItems(); }

private:
    INewsFeedDB& _inner;
};

// A store whose page writes wait at a gate until the test opens it; a write asked on the main
// thread is only noted (held there, it would stop the frames the test runs).
class GatedStore : public INewsFeedDB {
public:
    explicit GatedStore(INewsFeedDB& inner) : _inner(inner) {}
    std::optional<std::string> GetNewsFeedCursor() override { return _inner.GetNewsFeedCursor(); }
    std::optional<std::string> GetNewsFeedLanguage() override { return _inner.GetNewsFeedLanguage(); }
    void UpdateNewsFeedLanguage(const std::string& language) override { _inner.UpdateNewsFeedLanguage(language); }
    void ApplyNewsChangesFeed(const NewsChangesMap* changes, const std::string& cursor) override {
        // Compared with the thread that made the store, so a GatedStore has to be constructed on
        // the main thread.
        if (std::this_thread::get_id() == main) {
            onMain = true;
        } else {
            std::unique_lock lock(mutex);
            entered = true;
            // The wait releases the mutex, which lets Entered and Open take it meanwhile. The gate
            // is not closed again, so later pages pass without stopping.
            gate.wait(lock, [this] { return open; });
        }
        _inner.ApplyNewsChangesFeed(changes, cursor);
        // Counted after the inner store returns, so a write that throws is not counted.
        ++written;
    }
    std::vector<NewsFeedItem> GetNewsFeedItems() override { return _inner.GetNewsFeedItems(); }

    bool Entered() {
        std::lock_guard lock(mutex);
        return entered;
    }
    void Open() {
        {
            // Changed under the mutex: otherwise the worker could test the flag, miss the
            // notification and then sleep for good.
            std::lock_guard lock(mutex);
            open = true;
        }
        gate.notify_all();
    }

    const std::thread::id main = std::this_thread::get_id();
    // Atomic because the test reads it, and the count below, without taking the mutex.
    std::atomic<bool> onMain{false};
    std::atomic<int> written{0};

private:
    INewsFeedDB& _inner;
    std::mutex mutex;
    std::condition_variable gate;
    bool entered = false, open = false;
};

class NewsFeedDataDownloaderTest : public Content::Testing::NewsTest {
protected:
    void SetUp() override {
        NewsTest::SetUp();
        store = OpenStore();
        downloader = std::make_unique<NewsFeedDataDownloader>(*graph.states, *store);
        // The lambda reads the fixture's time at each call, so moving it acts on the existing
        // downloader.
        downloader->UtcNow = [this] { return now; };
    }
    void TearDown() override {
        // Goes first, while the store and the server are still there: its destructor may have to
        // wait for a page being written.
        downloader.reset();
        NewsTest::TearDown();
    }
    // One download, to its completion.
    Result Download() {
        std::optional<Result> result;
        downloader->DownloadAndSaveNewsChangesFeed([&](bool s, bool n, bool f, const std::vector<std::string>& c) {
            result = Result{s, n, f, c};
        });
        // An EXPECT, as an ASSERT cannot return from a function with a result. If the frames run
        // out, the default Result below is compared and the test fails there too.
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        return result.value_or(Result{});
    }
    std::vector<std::string> Afters() {
        std::vector<std::string> afters;
        // The fallback text keeps a request without the variable apart from one that sent the
        // empty cursor.
        for (auto& v : graph.Variables()) afters.push_back(v.value("after", "<none>"));
        return afters;
    }
    std::vector<std::string> StoredIds() {
        std::vector<std::string> ids;
        for (auto& item : store->GetNewsFeedItems()) ids.push_back(item.ID);
        return ids;
    }

    std::function<std::string(const Json&)> answer = [](const Json&) { return Page(0, 0, Json::array()); };
    // The server calls through the fixture, not a copy of the function, so a test may replace the
    // answer between two downloads. It is declared after the answer it uses.
    GraphQLServer graph{[this](const Json& variables) { return answer(variables); }};
    std::unique_ptr<SQLiteNewsFeedDB> store;
    // Declared after the store and the server it refers to, so it is destroyed before them even
    // without TearDown.
    std::unique_ptr<NewsFeedDataDownloader> downloader;
    Engine::DateTime now{2026, 1, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
};

TEST_F(NewsFeedDataDownloaderTest, TheOperationTextIsTheServersCharacterForCharacter) {
    const std::string& text = NewsFeedDataDownloader::QueryText();
    // The length catches a tab or space lost anywhere, also in the parts the excerpts below do not
    // look at.
    EXPECT_EQ(text.size(), 1272u);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "query GetNewsChangesFeed ($after: NewsChangesFeedCursor, $langCode: LangCode, $appTags: [String!]) {");
    EXPECT_NE(text.find("\n\t\t\t\tnewsChangesFeed (after: $after) {\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 5), "\n\t\t\t}");
}

TEST_F(NewsFeedDataDownloaderTest, AShortPageAsksForTheNextAfterItsLastCursor) {
    answer = [](const Json& v) {
        // The first page reaches 0 + 3 = 3 of 5, so the next is asked after c3; the second reaches
        // 3 + 2 = 5 and ends the download.
        if (v["after"] == "")
            return Page(0, 5, Json::array({Edge("c1", NewsNode("n1")), Edge("c2", NewsNode("n2")), Edge("c3", NewsNode("n3"))}));
        return Page(3, 5, Json::array({Edge("c4", NewsNode("n4")), Edge("c5", NewsNode("n5"))}));
    };
    EXPECT_EQ(Download(), (Result{true, false, true, {"n1", "n2", "n3", "n4", "n5"}}));
    EXPECT_EQ(Afters(), (std::vector<std::string>{"", "c3"}));
    auto first = graph.Variables()[0];
    EXPECT_EQ(first["langCode"], "en");
    // With no installed apps the variable is still sent, as an empty list.
    EXPECT_EQ(first["appTags"], Json::array());
    EXPECT_EQ(store->GetNewsFeedCursor(), std::optional<std::string>("c5"));
    EXPECT_EQ(store->GetNewsFeedLanguage(), std::optional<std::string>("en"));
    EXPECT_EQ(StoredIds().size(), 5u);
}

TEST_F(NewsFeedDataDownloaderTest, WithinTheHourNothingIsAskedAndAfterItTheNextDownloadIsNoFirstOne) {
    answer = [](const Json&) { return Page(0, 1, Json::array({Edge("c1", NewsNode("n1"))})); };
    Download();
    ASSERT_EQ(graph.Variables().size(), 1u);
    // 59 minutes after the end of the first download, one minute short of the pause.
    now = now.AddMinutes(59);
    Result immediate;
    bool called = false;
    downloader->DownloadAndSaveNewsChangesFeed([&](bool s, bool n, bool f, const std::vector<std::string>& c) {
        immediate = {s, n, f, c};
        called = true;
    });
    // No frame has run since the call, so the completion can only have been called inside it.
    EXPECT_TRUE(called);  // at once, without a request
    EXPECT_EQ(immediate, (Result{true, true, false, {}}));
    EXPECT_EQ(graph.Variables().size(), 1u);
    // Now 61 minutes. The request goes out from the stored c1, so it is no first download, and the
    // empty page it gets back makes it not modified.
    now = now.AddMinutes(2);
    answer = [](const Json&) { return Page(1, 1, Json::array()); };
    EXPECT_EQ(Download(), (Result{true, true, false, {}}));
    EXPECT_EQ(Afters(), (std::vector<std::string>{"", "c1"}));
}

TEST_F(NewsFeedDataDownloaderTest, ASecondCallDuringADownloadJoinsIt) {
    answer = [](const Json&) { return Page(0, 1, Json::array({Edge("c1", NewsNode("n1"))})); };
    std::vector<Result> results;
    for (int i = 0; i < 2; ++i)
        downloader->DownloadAndSaveNewsChangesFeed([&](bool s, bool n, bool f, const std::vector<std::string>& c) {
            results.push_back({s, n, f, c});
        });
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[0], (Result{true, false, true, {"n1"}}));
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(graph.Variables().size(), 1u);
}

TEST_F(NewsFeedDataDownloaderTest, AnEmptyFirstAnswerIsNotModifiedAndEndsTheFeed) {
    // No edges means no cursor, which is reported as saved but not modified. It is still a first
    // download, as the store had no cursor to start from.
    EXPECT_EQ(Download(), (Result{true, true, true, {}}));
    now = now.AddMinutes(10);
    Download();
    // Ten minutes later the second download is answered without a request: an empty answer starts
    // the pause too.
    EXPECT_EQ(graph.Variables().size(), 1u);
}

TEST_F(NewsFeedDataDownloaderTest, ALastElementThatIsNoObjectCarriesNoCursorAndNothingIsWritten) {
    answer = [](const Json&) { return Page(0, 2, Json::array({Edge("c1", NewsNode("n1")), 42})); };
    EXPECT_EQ(Download(), (Result{true, true, true, {}}));
    EXPECT_TRUE(StoredIds().empty());
    // The readable n1 is dropped with the page, and the cursor has not moved, so a later download
    // asks for the same changes again.
    EXPECT_EQ(store->GetNewsFeedCursor(), std::optional<std::string>(""));
}

TEST_F(NewsFeedDataDownloaderTest, TwoEdgesWithOneIdCountOnceAndTheLaterWins) {
    answer = [](const Json&) {
        Json later = NewsNode("a");
        later["content"]["title"] = "Later";
        // Three edges but two ids: 0 + 2 reaches the total of 2, so one request is enough.
        return Page(0, 2, Json::array({Edge("c1", NewsNode("a")), Edge("c2", later), Edge("c3", NewsNode("b"))}));
    };
    EXPECT_EQ(Download(), (Result{true, false, true, {"a", "b"}}));
    EXPECT_EQ(graph.Variables().size(), 1u);
    auto items = store->GetNewsFeedItems();
    ASSERT_EQ(items.size(), 2u);
    // The title of the second edge for the same id, not the first.
    EXPECT_EQ(items[0].Name, "Later");
}

TEST_F(NewsFeedDataDownloaderTest, RemovalsAndBadEntriesAreReportedButNotStored) {
    answer = [](const Json&) { return Page(0, 1, Json::array({Edge("c1", NewsNode("gone")), Edge("c2", NewsNode("kept"))})); };
    Download();
    // Past the hour, so that the second download really asks.
    now = now.AddHours(2);
    answer = [](const Json&) {
        Json bad = NewsNode("bad");
        bad["shareUrl"] = 3;
        // Offset 2 and three changes reach the total of 5, which ends the download after this
        // page.
        return Page(2, 5, Json::array({Edge("c3", NewsNode("gone"), true), Edge("c4", bad), Edge("c5", NewsNode("new"))}));
    };
    // The ids come from the page, not from what the store kept, so the entry that could not be
    // parsed is listed beside the removed one.
    EXPECT_EQ(Download(), (Result{true, false, false, {"gone", "bad", "new"}}));
    std::vector<std::string> ids = StoredIds();
    // Sorted because the store's own order does not matter here.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"kept", "new"}));
    EXPECT_TRUE(log.HasError("Error parse news! news id bad"));
}

TEST_F(NewsFeedDataDownloaderTest, ADataErrorEndsUnsavedOnceAndTheNextCallDownloadsAgain) {
    // Two errors in one answer must still give a single completion.
    answer = [](const Json&) { return std::string(R"({"errors":[{"message":"boom"},{"message":"bang"}]})"); };
    EXPECT_EQ(Download(), (Result{false, false, true, {}}));
    // Gives a second report time to arrive after the completion has run.
    Frames(3);
    answer = [](const Json&) { return Page(0, 0, Json::array()); };
    // The clock has not moved: a failed download sets no time, so this call asks the server again
    // at once.
    EXPECT_EQ(Download(), (Result{true, true, true, {}}));
    EXPECT_EQ(graph.Variables().size(), 2u);
}

TEST_F(NewsFeedDataDownloaderTest, CountsThatDoNotParseFailThePage) {
    answer = [](const Json&) {
        return std::string(R"({"data":{"newsChangesFeed":{"totalCount":"many","offset":0,"edges":[]}}})");
    };
    // With a readable total this empty page would have been saved and not modified; the bad count
    // makes it a failure.
    EXPECT_EQ(Download(), (Result{false, false, true, {}}));
    EXPECT_TRUE(log.HasError("error parrse count or offset"));
}

// A store that cannot apply a page ends the download unsaved, calling every waiting completion,
// and a later call downloads again.
TEST_F(NewsFeedDataDownloaderTest, AStoreErrorEndsTheDownloadAndLeavesNoCompletionWaiting) {
    FailingStore failing(*store);
    NewsFeedDataDownloader broken(*graph.states, failing);
    answer = [](const Json&) { return Page(0, 1, Json::array({Edge("c1", NewsNode("n1"))})); };
    int calls = 0;
    Result last;
    // The second call joins the first, so one failed write has to answer both.
    for (int i = 0; i < 2; ++i)
        broken.DownloadAndSaveNewsChangesFeed([&](bool s, bool n, bool f, const std::vector<std::string>& c) {
            ++calls;
            last = {s, n, f, c};
        });
    ASSERT_TRUE(FramesUntil([&] { return calls == 2; }));
    // No ids are reported, because they are collected only after a page has been stored.
    EXPECT_EQ(last, (Result{false, false, true, {}}));
    EXPECT_FALSE(broken.IsDownloading());
    // Had the failed download left a completion behind, this call would join it and wait without
    // an answer.
    broken.DownloadAndSaveNewsChangesFeed([&](bool, bool, bool, const std::vector<std::string>&) { ++calls; });
    ASSERT_TRUE(FramesUntil([&] { return calls == 3; }));
    // One request for the two joined calls and one for the third.
    EXPECT_EQ(graph.Variables().size(), 2u);
}

// A page is written on a worker: while its write is held, the main thread goes on running frames
// and the download waits for it; once written, the download ends as it would have.
TEST_F(NewsFeedDataDownloaderTest, APageIsWrittenOffTheMainThreadWhileTheFramesGoOn) {
    GatedStore gated(*store);
    auto writer = std::make_unique<NewsFeedDataDownloader>(*graph.states, gated);
    // Whatever fails below, the gate opens before the downloader (which waits for its write) goes.
    struct Ending {
        // Declared after the store and the writer, so it runs before their destructors, also when
        // an ASSERT leaves the test early. Opening comes before the reset, since the writer's
        // destructor would otherwise wait at a closed gate.
        GatedStore& gated;
        std::unique_ptr<NewsFeedDataDownloader>& writer;
        ~Ending() {
            gated.Open();
            writer.reset();
        }
    } ending{gated, writer};
    answer = [](const Json& v) {
        if (v["after"] == "") return Page(0, 3, Json::array({Edge("c1", NewsNode("n1")), Edge("c2", NewsNode("n2"))}));
        return Page(2, 3, Json::array({Edge("c3", NewsNode("n3"))}));
    };
    std::optional<Result> result;
    writer->DownloadAndSaveNewsChangesFeed(
        [&](bool s, bool n, bool f, const std::vector<std::string>& c) { result = Result{s, n, f, c}; });
    // Frames without waiting for the pool, whose worker is held.
    ASSERT_TRUE(FramesUntil([&] { return gated.Entered() || gated.onMain; }, false));
    // A write on the main thread ends the wait above as well, so this case fails with a message
    // instead of running out of frames.
    ASSERT_FALSE(gated.onMain) << "the page was written on the main thread";
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.1);  // frames run while the write is held
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(writer->IsDownloading());
    EXPECT_EQ(graph.Variables().size(), 1u);  // the next page waits for this one's write
    // The first page's write goes through, and the second then passes the open gate by itself.
    gated.Open();
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, (Result{true, false, true, {"n1", "n2", "n3"}}));
    EXPECT_FALSE(gated.onMain);
    // One write for each page, and none repeated.
    EXPECT_EQ(gated.written, 2);
    EXPECT_EQ(Afters(), (std::vector<std::string>{"", "c2"}));
    EXPECT_EQ(store->GetNewsFeedCursor(), std::optional<std::string>("c3"));
    EXPECT_EQ(StoredIds().size(), 3u);
}

// A server that answers the cursor just sent with the same last cursor is not asked for ever.
TEST_F(NewsFeedDataDownloaderTest, APageEndingAtTheCursorJustSentEndsTheDownload) {
    // The first answer reaches 1 of 100 and c1 has not been asked yet, so it is requested. The
    // second answer ends at c1 again, which is now among the asked cursors, and the download
    // stops.
    answer = [](const Json&) { return Page(0, 100, Json::array({Edge("c1", NewsNode("n1"))})); };
    // The same id twice: ids are distinct within a page, but the lists of the pages are simply
    // joined.
    EXPECT_EQ(Download(), (Result{true, false, true, {"n1", "n1"}}));
    EXPECT_EQ(Afters(), (std::vector<std::string>{"", "c1"}));
}

// Two cursors answered in turn (A, B, A...) end the download at the first one asked for again,
// keeping what was stored; the download is logged as cut with the cursor's excerpt.
TEST_F(NewsFeedDataDownloaderTest, CursorsAnsweredInTurnEndTheDownloadWithWhatWasStored) {
    answer = [](const Json& v) {
        if (v["after"] == "c1") return Page(1, 100, Json::array({Edge("c2", NewsNode("n2"))}));
        // By now the empty cursor, c1 and c2 have been asked, so this page's c1 ends the download
        // as the third page.
        if (v["after"] == "c2") return Page(2, 100, Json::array({Edge("c1", NewsNode("n3"))}));
        return Page(0, 100, Json::array({Edge("c1", NewsNode("n1"))}));
    };
    EXPECT_EQ(Download(), (Result{true, false, true, {"n1", "n2", "n3"}}));
    EXPECT_EQ(Afters(), (std::vector<std::string>{"", "c1", "c2"}));
    EXPECT_EQ(StoredIds().size(), 3u);
    // The page is stored before its cursor is checked for repetition, so the store ends at c1 and
    // n3 is kept.
    EXPECT_EQ(store->GetNewsFeedCursor(), std::optional<std::string>("c1"));
    EXPECT_TRUE(log.HasError("NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: the server answered the cursor c1 "
                             "again after 3 pages; the download ends here"));
}

TEST_F(NewsFeedDataDownloaderTest, ALanguageChangeEmptiesTheStoreFirst) {
    answer = [](const Json&) { return Page(0, 1, Json::array({Edge("c1", NewsNode("n1"))})); };
    Download();
    // Makes the stored language differ from the "en" of the service states, as if the user had
    // switched since the last download.
    store->UpdateNewsFeedLanguage("de");
    now = now.AddHours(2);
    answer = [](const Json&) { return Page(0, 1, Json::array({Edge("c9", NewsNode("n9"))})); };
    // A first download again, because the emptied store has no cursor left; the last request below
    // therefore starts from the empty one.
    EXPECT_EQ(Download(), (Result{true, false, true, {"n9"}}));
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"n9"});
    EXPECT_EQ(Afters().back(), "");
}

TEST_F(NewsFeedDataDownloaderTest, WithoutAServerNothingIsAskedAndOneLineIsLogged) {
    graph.states->url.clear();
    // The first-download flag is false even though the store is empty: the download ends before
    // the cursor is read.
    EXPECT_EQ(Download(), (Result{false, false, false, {}}));
    // A second attempt ends the same way but adds no further line to the log, as the count below
    // shows.
    Download();
    EXPECT_TRUE(graph.Variables().empty());
    const std::string line =
        "NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: no server is configured; the news are not downloaded";
    EXPECT_EQ(std::count(log.infos.begin(), log.infos.end(), line), 1);
}

TEST_F(NewsFeedDataDownloaderTest, CreateNeedsBoth) {
    EXPECT_EQ(NewsFeedDataDownloader::Create(nullptr, store.get()), nullptr);
    EXPECT_EQ(NewsFeedDataDownloader::Create(graph.states.get(), nullptr), nullptr);
    // The downloader made here is dropped at once; with no write running, its destructor does not
    // wait.
    EXPECT_NE(NewsFeedDataDownloader::Create(graph.states.get(), store.get()), nullptr);
}

// Generated damaged answers: a page is read or refused; a read page holds each id once.
TEST(NewsChangesFeedTest, GeneratedDamagedAnswersGivePagesOfDistinctIds) {
    // The seed already holds a repeated id and a removal, so the inputs damaged from it can reach
    // those branches of the parser.
    const std::string sound = Page(0, 5, Json::array({Edge("c1", NewsNode("n1")), Edge("c2", NewsNode("n2"), true),
                                                      Edge("c3", NewsNode("n1")), Edge("c4", NewsNode("n4"))}));
    const auto inputs = Engine::Testing::FuzzInputs::Make({sound, Page(0, 0, Json::array())},
                                                          Engine::Testing::FuzzInputs::JsonTokens(), 2000);
    for (const auto& input : inputs) {
        const Json root = Engine::JsonText::TryParse<Json>(input);
        // Input that is no JSON at all does not reach the page parser.
        if (root.is_discarded()) continue;
        const auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(root);
        // A refusal is a valid outcome; the rule below concerns only pages that were read.
        if (!page) continue;
        std::set<std::string> ids;
        // The insertion fails on an id seen before, and the message names it.
        for (const auto& change : page->NewsChanges) EXPECT_TRUE(ids.insert(change.first).second) << change.first;
    }
}

}  // namespace
}  // namespace Tarq::Service::NewsFeed
