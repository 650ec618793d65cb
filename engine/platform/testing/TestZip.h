#pragma once
// Tests only: writes a small zip archive with libzip, each entry stored uncompressed or deflated,
// so that tests read real packages without fixtures of their own.
#include <zip.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Testing {

struct TestZipEntry {
    std::string name;
    std::string bytes;
    bool stored = true;
};

inline void WriteTestZip(const std::string& path, const std::vector<TestZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("cannot create " + path);
    for (const auto& e : entries) {
        // libzip copies nothing until zip_close: the source reads the entry's own string then.
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + e.name + " to " + path);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive) != 0) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path + ": " + reason);
    }
}

}  // namespace Engine::Testing
