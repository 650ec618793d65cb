#pragma once
// Replacing a file whole: the text goes to a temporary file beside it, is flushed to the disk and
// renamed over the old one (and the folder flushed), so a crash or a full disk leaves either the
// old file or the new one, never a part. The folder is made when missing. Never throws.
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    static bool Write(const std::string& path, std::string_view text);
};

}  // namespace Engine
