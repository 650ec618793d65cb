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
#include <cstdint>
#include <string>

namespace Tarq {

class Zip {
public:
    static constexpr size_t BufferSize = 2048;
    // No download of this application unpacks to more: a few hundred kilobytes that would unpack
    // to more (an archive bomb) are refused, logged, before they fill the disk.
    static constexpr uint64_t MaxExtractedBytes = uint64_t(256) << 20;

    // Nothing happens when srcFile does not exist. Throws when the output would pass
    // maxTotalBytes (nothing is then left of it).
    static void UnzipFile(const std::string& srcFile, const std::string& dstFile,
                          uint64_t maxTotalBytes = MaxExtractedBytes);
    // Skips folder entries and every entry whose name contains ".ini". Entries written before a
    // failure stay. An archive whose entries add up to more than maxTotalBytes (as declared, or
    // as they turn out while being read) is refused with a throw; when the declared sizes say so,
    // before anything is written.
    static void ExtractFiles(const std::string& zipPathAndFile, const std::string& outputFolder,
                             uint64_t maxTotalBytes = MaxExtractedBytes);
    // Reads every entry and checks its CRC-32: true when all pass. False too for an inconsistent
    // archive (two entries of one name among them). A file that cannot be opened as a zip archive
    // at all throws.
    static bool TestArchive(const std::string& zipPathAndFile);
    // Whether the entry name may be written below a folder: relative, and no component "..".
    static bool IsSafeEntryName(const std::string& name);
};

}  // namespace Tarq
