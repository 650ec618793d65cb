/*
 * Checks unpacking and archive testing against real files, then the threaded wrapper on top of
 * them. Helpers build small archives with libzip and zlib, and some tests patch the finished bytes
 * to get faults the libraries would not write. Each fixture test works in a folder named after
 * itself and compares the files left on disk, which also reveals temporary files that were not
 * removed. The threaded tests step frames until the callbacks have run.
 */
#include "services/Zip.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/MainThread.h"
#include "framework/TestSupport.h"
#include "services/ThreadedExtractor.h"

namespace {

namespace fs = std::filesystem;
using Tarq::ThreadedExtractor;
using Tarq::Zip;

// The defaults make {"b.txt", "B"} an ordinary file; for a symbolic link, data holds the link's
// target.
struct Entry {
    std::string name;
    std::string data;
    bool folder = false;
    bool symlink = false;
};

// Returns void because the ASSERT macros need it. A failed assertion leaves only this helper, and
// the calling test goes on.
void MakeZip(const std::string& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (auto& e : entries) {
        if (e.folder) {
            zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The source refers to the entry's own bytes and takes no ownership, so entries must stay
        // alive until zip_close, which does the actual writing.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        // With the overwrite flag a repeated name replaces the earlier entry, so this helper can't
        // produce an archive with two entries of one name.
        zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << e.name;
        // Stored data appears unchanged in the archive, which lets Damage find it by its text.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // The mode goes into the upper 16 bits, where IsSymlinkEntry looks for it.
        if (e.symlink)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A missing file reads as an empty string, so comparing with a text that is not empty also proves
// that the file exists.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Flips one byte of the stored data of an entry (stored uncompressed, found by its text).
void Damage(const std::string& path, const std::string& data) {
    std::string bytes = Read(path);
    // The last match is taken: for 64 characters out of a run of 10000 equal ones it starts at
    // offset 9936 of the run, close to the end of the data.
    auto at = bytes.rfind(data);
    ASSERT_NE(at, std::string::npos);
    // Flipping this bit turns 'q' into 'Q'. The length and the headers stay as they were, so only
    // the CRC can reveal the change.
    bytes[at] ^= 0x20;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Gzip(const std::string& path, const std::string& data) {
    gzFile f = gzopen(path.c_str(), "wb");
    gzwrite(f, data.data(), static_cast<unsigned>(data.size()));
    gzclose(f);
}

std::vector<std::string> FilesBelow(const fs::path& root) {
    std::vector<std::string> out;
    // Folders get a closing slash to tell them from files. The order of directory iteration is
    // unspecified, hence the sort before any comparison.
    for (auto& e : fs::recursive_directory_iterator(root))
        out.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

class ZipTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the scratch folder builds on it.
        EngineTest::SetUp();
        dir = Tarq::Testing::ScratchFolder(std::string("zip-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string dir;
};

TEST_F(ZipTest, ExtractsFilesSkipsFoldersAndIniEntries) {
    // "notes.ini.bak" shows that .ini counts anywhere in a name, not only at its end. The data/
    // folder in the result comes from writing data/a.txt, as the folder entry itself is skipped.
    MakeZip(dir + "/a.zip", {{"data/", "", true}, {"data/a.txt", "A"}, {"settings.ini", "x"},
                             {"notes.ini.bak", "y"}, {"b.txt", "B"}});
    Zip::ExtractFiles(dir + "/a.zip", dir + "/out");
    EXPECT_EQ(FilesBelow(dir + "/out"), (std::vector<std::string>{"b.txt", "data/", "data/a.txt"}));
    EXPECT_EQ(Read(dir + "/out/data/a.txt"), "A");
}

TEST_F(ZipTest, ReplacesAnExistingFile) {
    fs::create_directories(dir + "/out");
    // The old text is longer than the new one, so a write over it without truncation would leave a
    // visible tail.
    std::ofstream(dir + "/out/b.txt") << "old and longer";
    MakeZip(dir + "/a.zip", {{"b.txt", "new"}});
    Zip::ExtractFiles(dir + "/a.zip", dir + "/out");
    EXPECT_EQ(Read(dir + "/out/b.txt"), "new");
}

TEST_F(ZipTest, RefusesEntriesLeadingOutsideTheFolder) {
    const std::string absolute = dir + "/absolute.txt";
    // The second name goes down one level and up two, which would land in dir/y.txt. The last
    // entry is harmless and proves that a refusal skips one entry and does not end the extraction.
    MakeZip(dir + "/evil.zip", {{"../x.txt", "up"},
                                {"a/../../y.txt", "up2"},
                                {absolute, "abs"},
                                {"link", "../../outside", false, true},
                                {"ok.txt", "fine"}});
    Zip::ExtractFiles(dir + "/evil.zip", dir + "/out");
    EXPECT_FALSE(fs::exists(dir + "/x.txt"));
    EXPECT_FALSE(fs::exists(dir + "/y.txt"));
    EXPECT_FALSE(fs::exists(absolute));
    // symlink_status looks at the link itself. A plain exists would follow it and report false for
    // a dangling link, even if the link had been made.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/out/link")));
    EXPECT_EQ(FilesBelow(dir + "/out"), std::vector<std::string>{"ok.txt"});
}

TEST_F(ZipTest, RefusesAPathThroughAnExistingLinkOutOfTheFolder) {
    fs::create_directories(dir + "/out");
    fs::create_directories(dir + "/elsewhere");
    fs::create_directory_symlink(dir + "/elsewhere", dir + "/out/sub");
    // Both names pass IsSafeEntryName, so only the check of the resolved path can stop them. The
    // second one needs a new folder, which shows that the check comes before any folder is made.
    MakeZip(dir + "/a.zip", {{"sub/f.txt", "F"}, {"sub/deep/g.txt", "G"}});
    Zip::ExtractFiles(dir + "/a.zip", dir + "/out");
    EXPECT_FALSE(fs::exists(dir + "/elsewhere/f.txt"));
    EXPECT_FALSE(fs::exists(dir + "/elsewhere/deep"));  // no folder is made out there either
}

TEST_F(ZipTest, DamagedEntryThrowsAndLeavesNoHalfFile) {
    // With a buffer of 2048 bytes the damaged byte at offset 9936 lies in the fifth chunk, so
    // several chunks have been written when the read fails.
    std::string payload(10000, 'q');
    MakeZip(dir + "/bad.zip", {{"first.txt", "one"}, {"second.txt", payload}});
    Damage(dir + "/bad.zip", payload.substr(0, 64));
    EXPECT_THROW(Zip::ExtractFiles(dir + "/bad.zip", dir + "/out"), std::runtime_error);
    // The entry finished before the failure stays; neither second.txt nor its temporary file may
    // appear in the list.
    EXPECT_EQ(FilesBelow(dir + "/out"), std::vector<std::string>{"first.txt"});
    EXPECT_FALSE(Zip::TestArchive(dir + "/bad.zip"));
}

TEST_F(ZipTest, TestArchive) {
    MakeZip(dir + "/good.zip", {{"a.txt", "A"}});
    EXPECT_TRUE(Zip::TestArchive(dir + "/good.zip"));
    std::ofstream(dir + "/plain.txt") << "not a zip archive";
    EXPECT_THROW(Zip::TestArchive(dir + "/plain.txt"), std::runtime_error);
    EXPECT_THROW(Zip::TestArchive(dir + "/missing.zip"), std::runtime_error);
    // Two entries of one name: a faulty archive, not a failure of the test.
    MakeZip(dir + "/twice.zip", {{"a.txt", "A"}, {"b.txt", "B"}});
    std::string bytes = Read(dir + "/twice.zip");
    // Renames b.txt in both places where the archive keeps the name. Each change removes a match,
    // so the loop ends, and the equal length keeps all offsets valid.
    for (size_t at; (at = bytes.find("b.txt")) != std::string::npos;) bytes[at] = 'a';
    std::ofstream(dir + "/twice.zip", std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(Zip::TestArchive(dir + "/twice.zip"));
}

// An archive bomb is refused and logged: by its declared sizes before anything is written, and
// by the bytes that come out when there are none to trust (gzip).
TEST_F(ZipTest, ExtractionPastTheSizeLimitIsRefused) {
    MakeZip(dir + "/three.zip", {{"a.txt", std::string(1000, 'a')}, {"b.txt", std::string(1000, 'b')}, {"c.txt", std::string(1000, 'c')}});
    // The declared sizes add up to 1000, 2000 and then 3000, one past the limit, so the refusal
    // comes in the first pass. The same archive passes below with a limit of exactly 3000.
    EXPECT_THROW(Zip::ExtractFiles(dir + "/three.zip", dir + "/refused", 2999), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir + "/refused/a.txt"));
    EXPECT_TRUE(log.HasError("Zip: refused " + dir + "/three.zip: it unpacks to more than 2999 bytes"));
    Zip::ExtractFiles(dir + "/three.zip", dir + "/whole", 3000);
    EXPECT_EQ(Read(dir + "/whole/c.txt"), std::string(1000, 'c'));

    // One byte stored, 300 MB declared: refused under the default limit, nothing written.
    MakeZip(dir + "/bomb.zip", {{"big.txt", "x"}});
    std::string bytes = Read(dir + "/bomb.zip");
    // Finds the header in the central directory, from which libzip takes the declared size. The
    // entry's local header keeps the true size of one byte.
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    const uint32_t declared = 300u << 20;
    // Writes the uncompressed size in little-endian order: 300 << 20 is 0x12C00000, stored as 00
    // 00 C0 12. That exceeds the default limit of 256 << 20.
    for (int k = 0; k < 4; ++k) bytes[central + 24 + k] = static_cast<char>((declared >> (8 * k)) & 0xFF);
    std::ofstream(dir + "/bomb.zip", std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_THROW(Zip::ExtractFiles(dir + "/bomb.zip", dir + "/bomb"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir + "/bomb/big.txt"));
    EXPECT_TRUE(log.HasError("Zip: refused " + dir + "/bomb.zip: it unpacks to more than " +
                             std::to_string(Zip::MaxExtractedBytes) + " bytes"));

    Gzip(dir + "/zeros.gz", std::string(100000, '\0'));
    // Chunks of 2048 bytes give 49152 after 24 reads and 51200 after the 25th, which is refused.
    // Part of the output was in the temporary file by then, so the search for .part names below
    // has something to prove.
    EXPECT_THROW(Zip::UnzipFile(dir + "/zeros.gz", dir + "/zeros.bin", 50000), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir + "/zeros.bin"));
    EXPECT_TRUE(log.HasError("Zip: refused " + dir + "/zeros.gz: it unpacks to more than 50000 bytes"));
    for (auto& name : FilesBelow(dir)) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST_F(ZipTest, UnzipFile) {
    Gzip(dir + "/f.gz", "hello gzip");
    // The folder "deep" does not exist yet and has to be made by the call.
    Zip::UnzipFile(dir + "/f.gz", dir + "/deep/f.txt");
    EXPECT_EQ(Read(dir + "/deep/f.txt"), "hello gzip");

    Zip::UnzipFile(dir + "/missing.gz", dir + "/m.txt");  // nothing, no failure
    EXPECT_FALSE(fs::exists(dir + "/m.txt"));

    std::ofstream(dir + "/plain.gz") << "plain text";
    EXPECT_THROW(Zip::UnzipFile(dir + "/plain.gz", dir + "/p.txt"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir + "/p.txt"));

    std::string big(100000, 'g');
    Gzip(dir + "/cut.gz", big);
    // Half of the file has neither the end of the data nor the trailer, so the reader runs out of
    // input in the middle of the stream.
    fs::resize_file(dir + "/cut.gz", fs::file_size(dir + "/cut.gz") / 2);
    std::ofstream(dir + "/cut.txt") << "previous";
    EXPECT_THROW(Zip::UnzipFile(dir + "/cut.gz", dir + "/cut.txt"), std::runtime_error);
    // The older file survives because the rename is not reached.
    EXPECT_TRUE(Read(dir + "/cut.txt") == "previous");
    for (auto& name : FilesBelow(dir)) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST(ZipNames, SafeEntryNames) {
    for (auto name : {"a.txt", "d/e/f.txt", "a..b.txt", "..a"}) EXPECT_TRUE(Zip::IsSafeEntryName(name)) << name;
    // "a/.." would resolve to the folder itself and is refused all the same: any ".." component is
    // enough.
    for (auto name : {"", "/etc/x", "../x", "a/../../x", "a/..", "..", "c:/x", "a\\..\\x"})
        EXPECT_FALSE(Zip::IsSafeEntryName(name)) << name;
}

class ThreadedExtractorTest : public ZipTest {
protected:
    // Starts all jobs before the first frame is stepped. The results come in the order of
    // completion, which need not be the order of the jobs.
    std::vector<ThreadedExtractor::ExtractResult> Run(
        std::vector<std::tuple<std::string, std::string, ThreadedExtractor::ExtractMode>> jobs) {
        std::vector<ThreadedExtractor::ExtractResult> results;
        for (auto& [src, dst, mode] : jobs)
            ThreadedExtractor::Extract(src, dst, mode, [&](auto r) { results.push_back(r); });
        FramesUntil([&] { return results.size() >= jobs.size(); });
        return results;
    }
};

TEST_F(ThreadedExtractorTest, ReportsOnTheMainThreadInALaterFrame) {
    MakeZip(dir + "/good.zip", {{"a.txt", "A"}});
    bool called = false;
    ThreadedExtractor::Extract(dir + "/good.zip", dir + "/out", ThreadedExtractor::ExtractMode::FolderMode,
                               [&](auto r) {
                                   called = true;
                                   EXPECT_TRUE(Engine::MainThread::IsCurrent());
                                   EXPECT_EQ(r, ThreadedExtractor::ExtractResult::Extracted);
                               });
    // Not even when the thread is done before Extract returns.
    EXPECT_FALSE(called);
    // The flag can be a plain bool, since the callback runs on the same thread that steps the
    // frames.
    EXPECT_TRUE(FramesUntil([&] { return called; }));
    EXPECT_EQ(Read(dir + "/out/a.txt"), "A");
    ASSERT_NE(Engine::GameObject::Find("Extractor"), nullptr);
}

TEST_F(ThreadedExtractorTest, ResultsOfFailures) {
    using M = ThreadedExtractor::ExtractMode;
    using R = ThreadedExtractor::ExtractResult;
    std::ofstream(dir + "/plain.zip") << "not a zip archive";
    std::string payload(5000, 'w');
    MakeZip(dir + "/bad.zip", {{"w.txt", payload}});
    Damage(dir + "/bad.zip", payload.substr(0, 64));
    std::ofstream(dir + "/plain.gz") << "not gzip";

    EXPECT_EQ(Run({{dir + "/plain.zip", dir + "/o1", M::FolderMode}}), std::vector<R>{R::ErrorUndefined});
    // Makes sure the message is not in the log yet, so the check two lines down can only be met by
    // the run between them.
    EXPECT_TRUE(log.HasInfo("TestArchive " + dir + "/bad.zip failed") == false);
    EXPECT_EQ(Run({{dir + "/bad.zip", dir + "/o2", M::FolderMode}}), std::vector<R>{R::ErrorBadArchive});
    EXPECT_TRUE(log.HasInfo("TestArchive " + dir + "/bad.zip failed"));
    // A missing gzip source counts as Extracted, because UnzipFile returns without a throw.
    EXPECT_EQ(Run({{dir + "/missing.gz", dir + "/o3.txt", M::FileMode}}), std::vector<R>{R::Extracted});
    // Extraction throws for plain text, and so does the zip test that follows, so the result stays
    // ErrorUndefined.
    EXPECT_EQ(Run({{dir + "/plain.gz", dir + "/o4.txt", M::FileMode}}), std::vector<R>{R::ErrorUndefined});
}

TEST_F(ThreadedExtractorTest, TwoExtractionsInOneFrameBothReport) {
    using M = ThreadedExtractor::ExtractMode;
    MakeZip(dir + "/a.zip", {{"a.txt", "A"}});
    MakeZip(dir + "/b.zip", {{"b.txt", "B"}});
    // Both tasks run on the same host object, but each has its own extractor and thread. Only the
    // number of results is compared, as their order is open.
    auto results = Run({{dir + "/a.zip", dir + "/oa", M::FolderMode}, {dir + "/b.zip", dir + "/ob", M::FolderMode}});
    EXPECT_EQ(results.size(), 2u);
    EXPECT_TRUE(fs::exists(dir + "/oa/a.txt") && fs::exists(dir + "/ob/b.txt"));
}

}  // namespace
