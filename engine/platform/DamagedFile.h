#pragma once
// A file (or folder) that could not be read is moved out of the way as "<file>.damaged" before
// anything writes a fresh one in its place: kept for whoever wants to look at it, and never read
// again. An earlier "<file>.damaged", a file or a folder, gives way to the newer one. Never throws.
#include <string>

namespace Engine {

class DamagedFile {
public:
    // Where MoveAside puts the file at path.
    static std::string AsideName(const std::string& path);
    // False when the file could not be moved (it then stays where it was, and an earlier damaged
    // file stays too unless it stood in the way); the reason in *error when given.
    static bool MoveAside(const std::string& path, std::string* error = nullptr);
};

}  // namespace Engine
