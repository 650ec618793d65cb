/*
 * Checks ZipArchive against packages that libzip writes afresh for each test: one deflated entry,
 * one stored and one empty. Offsets are verified by reading the file directly, so the archive's
 * own reading code does not vouch for itself. The damage test changes a byte of its package on
 * disk, which is harmless to the others because the folder is removed after each test. Address
 * parsing needs no file and is tested from a table.
 */
#include "engine/platform/ZipArchive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/testing/TestZip.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // The environment variable must be set.
        dir = fs::path(std::getenv("ZANDREL_TEST_TMP")) / ("zip-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        package = (dir / "app.apk").string();
        // A long, compressible text so that the deflated entry is smaller than its text.
        for (int i = 0; i < 200; ++i) readme += "line " + std::to_string(i) + " of the packaged text\n";
        // The explicit length takes exactly four bytes, without a terminator. In all 4 + 1000 + 3
        // = 1007 bytes, so repetitive that compression would show in the size.
        texture = std::string("PVR\x03", 4) + std::string(1000, '\x7f') + "end";
        Testing::WriteTestZip(package, {{"assets/readme.txt", readme, false},
                                        {"assets/Textures/Earth.pvr", texture, true},
                                        {"assets/empty.bin", "", true}});
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string BytesAt(uint64_t offset, size_t size) const {
        std::ifstream in(package, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset));
        std::string out(size, '\0');
        in.read(out.data(), static_cast<std::streamsize>(size));
        // Past the end of the file the result is shorter than asked for, not padded with zeros.
        out.resize(static_cast<size_t>(in.gcount()));
        return out;
    }

    fs::path dir;
    std::string package, readme, texture;
};

TEST_F(ZipArchiveTest, AStoredEntryIsFoundInPlaceAtItsDataOffset) {
    std::string error;
    auto archive = ZipArchive::Open(package, &error);
    ASSERT_TRUE(archive) << error;
    auto entry = archive->Find("assets/Textures/Earth.pvr");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->stored);
    EXPECT_EQ(entry->size, texture.size());
    EXPECT_EQ(entry->compressedSize, texture.size());
    // The local header begins with its signature; reading its two lengths at offset 26, as a
    // reader in place does, lands on the data.
    std::string header = BytesAt(entry->localHeaderOffset, 30);
    // Stops the test before the lambda below indexes a short header.
    ASSERT_EQ(header.size(), 30u);
    EXPECT_EQ(header.substr(0, 4), std::string("PK\x03\x04", 4));
    // The bytes go through unsigned char because a plain char may be signed, and a byte from 0x80
    // up would then spoil the sum.
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<unsigned char>(header[at]) |
                                                           static_cast<unsigned char>(header[at + 1]) << 8); };
    EXPECT_EQ(entry->dataOffset, entry->localHeaderOffset + 30 + u16(26) + u16(28));
    EXPECT_EQ(BytesAt(entry->dataOffset, texture.size()), texture);
}

TEST_F(ZipArchiveTest, ADeflatedEntryIsNotStoredButReadsBackWhole) {
    auto archive = ZipArchive::Open(package);
    ASSERT_TRUE(archive);
    auto entry = archive->Find("assets/readme.txt");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->stored);
    EXPECT_LT(entry->compressedSize, entry->size);
    EXPECT_EQ(archive->Read("assets/readme.txt"), readme);
    // An empty entry gives a present but empty string, unlike a missing one, which gives no value.
    EXPECT_EQ(archive->Read("assets/empty.bin"), "");
    // Sorted by bytes, so the capital T comes before the small letters; the package was written in
    // another order.
    EXPECT_EQ(archive->EntryNames(),
              (std::vector<std::string>{"assets/Textures/Earth.pvr", "assets/empty.bin", "assets/readme.txt"}));
}

TEST_F(ZipArchiveTest, MissingEntriesAndNonArchivesAreAnswered) {
    auto archive = ZipArchive::Open(package);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->Find("assets/textures/earth.pvr"));  // names are case-sensitive
    // Only a prefix of the names: the package has no entry for the folder itself.
    EXPECT_FALSE(archive->Contains("assets"));
    std::string error;
    EXPECT_FALSE(archive->Read("missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    EXPECT_FALSE(ZipArchive::Open((dir / "none.apk").string(), &error));
    EXPECT_FALSE(error.empty());
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // looks. Its 21 bytes are one short of the smallest archive, so the size check is what refuses
    // it.
    std::ofstream((dir / "text.apk").string()) << "not an archive at all";
    // Emptied so that the message checked below cannot be left over from the failure before.
    error.clear();
    EXPECT_FALSE(ZipArchive::Open((dir / "text.apk").string(), &error));
    EXPECT_NE(error.find("not a zip archive"), std::string::npos);
}

TEST_F(ZipArchiveTest, ACorruptedStoredEntryFailsItsCheck) {
    // The archive is a temporary that closes with this statement, before the file is changed; the
    // entry is a copy and outlives it.
    auto entry = ZipArchive::Open(package)->Find("assets/Textures/Earth.pvr");
    ASSERT_TRUE(entry);
    {
        // Opened for both reading and writing, which keeps the existing contents instead of
        // truncating them.
        std::fstream f(package, std::ios::binary | std::ios::in | std::ios::out);
        // Byte 10 lies within the run of 0x7f that follows the first four bytes, so the X surely
        // changes it.
        f.seekp(static_cast<std::streamoff>(entry->dataOffset + 10));
        f.put('X');
    }
    auto archive = ZipArchive::Open(package);
    // Opening still succeeds, since only headers and offsets are looked at there. The damage comes
    // to light when the data is read and its checksum compared.
    ASSERT_TRUE(archive);
    std::string error;
    EXPECT_FALSE(archive->Read("assets/Textures/Earth.pvr", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ZipArchiveAddress, PackageAddressesSplitAtTheFirstEntryMark) {
    struct Case {
        const char* url;
        const char* archive;  // null: not a package address
        const char* entry;
    };
    const Case cases[] = {
        {"jar:file:///data/app/x/base.apk!/assets/Textures/Earth.pvr", "/data/app/x/base.apk", "assets/Textures/Earth.pvr"},
        {"jar:file:/data/app.apk!/a!/b", "/data/app.apk", "a!/b"},
        {"jar:file:///data/app.apk", nullptr, nullptr},
        {"jar:file:///data/app.apk!/", nullptr, nullptr},
        {"file:///data/app.apk!/a", nullptr, nullptr},
        {"jar:http://host/app.apk!/a", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto address = ZipArchive::ParseAddress(c.url);
        // A null archive marks an address that must be refused; there is nothing to compare then.
        if (!c.archive) {
            EXPECT_FALSE(address) << c.url;
            continue;
        }
        // Needed before the address is dereferenced. It ends the whole test, so later rows are not
        // tried after a failure here.
        ASSERT_TRUE(address) << c.url;
        EXPECT_EQ(address->archivePath, c.archive) << c.url;
        EXPECT_EQ(address->entry, c.entry) << c.url;
    }
}

}  // namespace
}  // namespace Engine
