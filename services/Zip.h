#pragma once
// Blocking archive operations over libzip and zlib: gunzip one file, extract a zip archive into a
// folder, test a zip archive. Failures are thrown (std::runtime_error) to the caller, who runs
// them off the main thread (ThreadedExtractor, or its own worker).
//
// Nothing is ever written outside the target: entries with an absolute name, a ".." that climbs
// out, or a symbolic link are refused (skipped with a warning), and so is a name whose resolved
// path leaves the folder through an existing link. Each file is written beside its destination
// under a temporary name and renamed into place when complete, so a failure never leaves a
// half-written file.
#include <string>

namespace Tarq {

class Zip {
public:
    static constexpr size_t BufferSize = 2048;

    // Nothing happens when srcFile does not exist.
    static void UnzipFile(const std::string& srcFile, const std::string& dstFile);
    // Skips folder entries and every entry whose name contains ".ini". Entries written before a
    // failure stay.
    static void ExtractFiles(const std::string& zipPathAndFile, const std::string& outputFolder);
    // Reads every entry and checks its CRC-32: true when all pass. A file that cannot be opened
    // as a zip archive at all throws.
    static bool TestArchive(const std::string& zipPathAndFile);
    // Whether the entry name may be written below a folder: relative, and no component "..".
    static bool IsSafeEntryName(const std::string& name);
};

}  // namespace Tarq
