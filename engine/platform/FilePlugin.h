#pragma once
// The file plugin of the platform ("com.brevantis.common.FilePlugin" on the bridge: static
// getInstance(), then Exists(path)). It answers whether a file exists, also inside the
// application package: a "jar:file://<package>!/<entry>" path exists when the package is a zip
// archive holding that entry; a "file://" address or a plain path is looked up on the file system.
#include <string>

namespace Engine {

class FilePlugin {
public:
    static constexpr const char* ClassName = "com.brevantis.common.FilePlugin";

    // Registers the class on the bridge (idempotent).
    static void Install();
    // What Exists answers.
    static bool Exists(const std::string& path);
};

}  // namespace Engine
