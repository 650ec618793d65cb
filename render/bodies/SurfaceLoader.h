#pragma once
// Where the template of each surface name comes from, and which surface names each surface mode
// shows ("Main" standing for the body's main surfaces). Templates are loaded from the packaged
// resources folder on first request and kept for the rest of the run; a name whose template is
// missing is remembered as none and "NULL is " + name is logged at every request. Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"

namespace Tarq::Sky::Bodies {

class SurfaceLoader {
public:
    using SurfaceModes = std::map<std::string, std::vector<std::string>>;

    // The surface names, in the order they are registered.
    static const std::vector<std::string>& SurfaceNames();

    static SurfaceLoader& Instance();

    std::shared_ptr<Engine::ObjectTemplate> GetSurfacePrefab(const std::string& surfaceName);
    const SurfaceModes& surfaceModes() const { return _surfaceModes; }
    void SetSurfaceModes(SurfaceModes modes) { _surfaceModes = std::move(modes); }

    // Surface name -> template path in the packaged resources folder.
    std::map<std::string, std::string> resourcePaths;
    // Surface name -> loaded template (none when it failed to load).
    std::map<std::string, std::shared_ptr<Engine::ObjectTemplate>> prefabs;

    // Tests: forget the loaded templates and restore the modes.
    static void ResetForTesting();

private:
    SurfaceLoader();
    SurfaceModes _surfaceModes;
};

}  // namespace Tarq::Sky::Bodies
