#pragma once
// Replacing a file whole: the text goes to a temporary file beside it, is flushed to the disk and
// renamed over the old one (and the folder flushed), so a crash or a full disk leaves either the
// old file or the new one, never a part. The folder is made when missing. Never throws.
//
// The temporary file is named "<file>.tmp-<process id>-<n>". A writer killed before its rename
// leaves it behind; RemoveStale, run at start, removes those whose process no longer runs.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // False when the file could not be replaced (the old one is then intact); the reason in
    // *error when given.
    static bool Write(const std::string& path, std::string_view text, std::string* error = nullptr);

    // Removes, in the folder and below it, the temporary files of writers that no longer run
    // (also the older "<file>.tmp-<process id>" form). The number removed.
    static size_t RemoveStale(const std::string& folder);
    // Whether the file name is one of a temporary file, and of which process.
    static bool IsTemporaryName(std::string_view fileName, long* processId = nullptr);

    // Called once the new text is on the disk, just before it replaces the old file: where a test
    // kills a writer, at the one point between two writes that a crash can leave behind.
    static inline void (*beforeReplaceForTesting)() = nullptr;
};

}  // namespace Engine
