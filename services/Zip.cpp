/*
 * Unpacks gzip files and zip archives to disk and tests zip archives by reading them through. Both
 * unpacking paths pump small chunks from the library through a byte budget into a temporary file,
 * which replaces the destination only once it is complete. Zip extraction makes two passes: the
 * first adds up the declared sizes, the second filters the entry names and writes. The budget is
 * shared by all entries of one call, so it limits the total and not the single file.
 */
#include "services/Zip.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace Tarq {

namespace {

// The temporary name stays in the destination's folder, so the later rename does not cross file
// systems. The suffix takes 6 characters, 16 hex digits and the terminator, 23 of the 24 bytes.
// The generator is per thread, so parallel extractions need no lock.
std::string TempNameBeside(const fs::path& path) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".part-%016llx", static_cast<unsigned long long>(random()));
    return path.string() + suffix;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// Writes through `fill` into a temporary file beside `destination`, then renames it over the
// destination. On any failure the temporary file is removed and the failure rethrown.
template <typename Fill>
void WriteAtomically(const fs::path& destination, Fill fill) {
    const std::string temp = TempNameBeside(destination);
    try {
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(temp.c_str(), "wb"));
        if (!out) throw std::runtime_error("can't create file " + temp);
        fill(out.get());
        // Ownership is given up before the close, or the guard would close the file a second time
        // when the throw below unwinds. The close flushes buffered data, so a full disk may show
        // up only here, and it has to succeed before the rename.
        std::FILE* raw = out.release();
        if (std::fclose(raw) != 0) throw std::runtime_error("can't write file " + destination.string());
        fs::rename(temp, destination);
    } catch (...) {
        // The non-throwing overload keeps a failed removal from replacing the exception that is
        // being passed on. The file is already closed here, since unwinding the try block
        // destroyed its guard.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
}

void WriteAll(std::FILE* out, const char* data, size_t size, const fs::path& destination) {
    if (size && std::fwrite(data, 1, size, out) != size)
        throw std::runtime_error("can't write file " + destination.string());
}

// Counts the bytes written against the limit of one extraction.
class Budget {
public:
    Budget(std::string source, uint64_t limit) : _source(std::move(source)), _limit(limit) {}
    // Reaching the limit exactly is allowed: with a limit of 3000, three chunks of 1000 pass and
    // one more byte throws. Callers spend before they write, so the chunk that passes the limit
    // does not reach the file.
    void Spend(uint64_t bytes) {
        _spent += bytes;
        if (_spent > _limit) Refuse();
    }
    [[noreturn]] void Refuse() const {
        std::string message = "refused " + _source + ": it unpacks to more than " + std::to_string(_limit) + " bytes";
        Engine::Log::Error("Zip: " + message);
        throw std::runtime_error(message);
    }

private:
    std::string _source;
    uint64_t _limit;
    uint64_t _spent = 0;
};

// For entries made on Unix the upper 16 bits of the external attributes hold the file mode, which
// is where the link type is found. Entries of other systems, or without readable attributes, count
// as ordinary files.
bool IsSymlinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

bool Within(const fs::path& root, const fs::path& path) {
    auto r = root.lexically_normal().string();
    auto p = path.lexically_normal().string();
    // The closing slash makes the prefix end at a component: without it the root /out would also
    // accept /outside/x. The root itself, without a slash, does not count as within.
    if (!r.empty() && r.back() != '/') r += '/';
    return p.compare(0, r.size(), r) == 0;
}

}  // namespace

// The test goes by whole components, so "a..b.txt" passes, while "a/.." is refused even though it
// would stay inside. Backslashes are refused anywhere in the name, because some systems treat them
// as separators.
bool Zip::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    if (name.find('\\') != std::string::npos) return false;
    for (auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

void Zip::UnzipFile(const std::string& srcFile, const std::string& dstFile, uint64_t maxTotalBytes) {
    // ThreadedExtractor reports such a call as Extracted, since nothing is thrown.
    if (!fs::exists(srcFile)) return;
    Budget budget(srcFile, maxTotalBytes);
    gzFile in = gzopen(srcFile.c_str(), "rb");
    if (!in) throw std::runtime_error("can't open " + srcFile);
    fs::path destination(dstFile);
    try {
        // A bare file name has no parent path, and then there is no folder to make.
        if (destination.has_parent_path()) fs::create_directories(destination.parent_path());
        WriteAtomically(destination, [&](std::FILE* out) {
            std::vector<char> buffer(BufferSize);
            bool first = true;
            for (;;) {
                int n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()));
                if (n < 0) {
                    int code = 0;
                    const char* message = gzerror(in, &code);
                    throw std::runtime_error(std::string("damaged gzip data: ") + (message ? message : "?"));
                }
                // zlib passes plain files through unchanged; that is not what was asked.
                if (first && gzdirect(in)) throw std::runtime_error("not gzip data: " + srcFile);
                // The check above needs the first read only, and it comes before any byte is
                // written.
                first = false;
                if (n == 0) {
                    // For a truncated stream zlib can return 0 bytes with Z_BUF_ERROR set, so a 0
                    // alone does not prove that the end was reached.
                    int code = Z_OK;
                    const char* message = gzerror(in, &code);
                    // A stream cut short ends without its trailer.
                    if (code != Z_OK && code != Z_STREAM_END)
                        throw std::runtime_error(std::string("damaged gzip data: ") + (message ? message : "?"));
                    break;
                }
                budget.Spend(static_cast<uint64_t>(n));
                WriteAll(out, buffer.data(), static_cast<size_t>(n), destination);
            }
        });
    } catch (...) {
        gzclose(in);
        throw;
    }
    gzclose(in);
}

void Zip::ExtractFiles(const std::string& zipPathAndFile, const std::string& outputFolder, uint64_t maxTotalBytes) {
    int error = 0;
    zip_t* archive = zip_open(zipPathAndFile.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        // The text belongs to the error object, so it is copied into the message before
        // zip_error_fini releases it.
        std::string message = std::string("can't open archive ") + zipPathAndFile + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error(message);
    }
    // zip_discard closes the archive without trying to write changes back, on every way out of the
    // function.
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, &zip_discard);
    const fs::path root = outputFolder.empty() ? fs::current_path() : fs::path(outputFolder);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    Budget budget(zipPathAndFile, maxTotalBytes);
    {
        // The declared sizes first, so that an archive bomb writes nothing at all.
        uint64_t declared = 0;
        // Entries that declare no size add nothing here; their bytes are still counted by Spend as
        // they are read.
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
                declared += stat.size;
            if (declared > maxTotalBytes) budget.Refuse();
        }
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw name bytes, taken as UTF-8 whatever the archive's flag says.
        const char* rawName = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!rawName) throw std::runtime_error("can't read entry name: " + std::string(zip_strerror(archive)));
        const std::string name = rawName;
        // Made inside the loop and ahead of the filters: an archive with only skipped entries
        // still leaves the folder, an archive without entries does not.
        if (!outputFolder.empty()) fs::create_directories(outputFolder);
        // A folder entry ends in a slash and so has an empty file name: "data/" gives "",
        // "data/a.txt" gives "a.txt". Folders come into being through the files in them.
        const std::string fileName = fs::path(name).filename().string();
        // The search covers the whole name, so "conf.ini/x.txt" is skipped as well. Such entries
        // are passed over before the name check and cause no warning.
        if (fileName.empty() || name.find(".ini") != std::string::npos) continue;
        if (!IsSafeEntryName(name) || IsSymlinkEntry(archive, static_cast<zip_uint64_t>(i))) {
            Engine::Log::Warning("Zip.ExtractFiles: refused entry " + name + " of " + zipPathAndFile);
            continue;
        }
        // The / operator would drop the root for an absolute name; the name check above has
        // already turned those away.
        const fs::path path = root / name;
        // An existing link in the folder must not carry the file, or the folders made for it,
        // elsewhere: checked before anything is created.
        if (!Within(fs::weakly_canonical(root), fs::weakly_canonical(path))) {
            Engine::Log::Warning("Zip.ExtractFiles: refused entry " + name + " of " + zipPathAndFile);
            continue;
        }
        fs::create_directories(path.parent_path());
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!entry) throw std::runtime_error("can't open entry " + name + ": " + zip_strerror(archive));
        // Declared after the archive's guard, so the entry is closed before the archive is
        // discarded.
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entryGuard(entry, &zip_fclose);
        WriteAtomically(path, [&](std::FILE* out) {
            std::vector<char> buffer(BufferSize);
            for (;;) {
                zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
                // A CRC mismatch shows up as a read error at the end of the entry, when its data
                // may already be in the temporary file. The throw leaves WriteAtomically before
                // the rename, so the destination is untouched.
                if (n < 0) throw std::runtime_error("can't read entry " + name + ": " + zip_file_strerror(entry));
                if (n == 0) break;
                budget.Spend(static_cast<uint64_t>(n));
                WriteAll(out, buffer.data(), static_cast<size_t>(n), path);
            }
        });
    }
}

bool Zip::TestArchive(const std::string& zipPathAndFile) {
    int error = 0;
    // ZIP_CHECKCONS adds a comparison of the archive's headers, which ExtractFiles does not ask
    // for. An archive can therefore fail here and still open there.
    zip_t* archive = zip_open(zipPathAndFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        std::string message = std::string("can't open archive ") + zipPathAndFile + ": " + zip_error_strerror(&e);
        // A zip archive with a fault (two entries of one name among them) fails the test; only a
        // file that is no zip archive at all throws.
        bool inconsistent = error == ZIP_ER_INCONS || error == ZIP_ER_EXISTS;
        zip_error_fini(&e);
        if (inconsistent) return false;
        throw std::runtime_error(message);
    }
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, &zip_discard);
    std::vector<char> buffer(BufferSize);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!entry) return false;
        zip_int64_t n = 0;
        // The data is dropped; reading to the end is what makes libzip compare the CRC.
        while ((n = zip_fread(entry, buffer.data(), buffer.size())) > 0) {
        }
        // Closed before n is looked at, so the early return leaks nothing.
        zip_fclose(entry);
        if (n < 0) return false;  // a CRC mismatch or damaged data
    }
    return true;
}

}  // namespace Tarq
