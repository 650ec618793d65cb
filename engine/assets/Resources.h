#pragma once
// The packaged resources folder: the assets built into the application, loaded by their path
// inside the folder without extension, as the code names them ("Prefabs/Trajectory",
// "Textures/Gradient"). The folder is "Resources" in the packaged data folder
// (Application::streamingAssetsPath()) unless moved; while it is not moved, the "Resources" of the
// build's generated data folder stands in for the files it lacks (the search icons are made at
// build time). A path names a file by its extension
// (AssetFileKinds in Asset.h: .template, .material, .mesh, .png/.jpg/.jpeg, .txt/.json/...; the
// formats are in ObjectTemplate.h, MaterialFile.h, MeshFile.h and TextureFile.h), and an untyped
// load takes the first file found in that order of types. Assets named by a
// template or material come from the folder too.
//
// A loaded asset stays loaded (every load of the path answers the same object) until
// UnloadAsset forgets it; it then lives on as long as someone holds it, and the next load reads
// the file again. Templates are never unloaded one by one. A path that names no file gives none,
// silently; one that climbs out of the folder (".." or an absolute path), or a file that is not
// the asset its extension says, gives none and an error. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRequest.h"

namespace Engine {

class Resources {
public:
    static std::string folder();
    // Moves the folder for the rest of the run (tests, tools); empty goes back to the default.
    // Forgets what was loaded from the old one.
    static void SetFolder(std::string path);

    static std::shared_ptr<Object> Load(std::string_view path);
    static std::shared_ptr<Object> Load(std::string_view path, AssetType type);
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, AssetTypeOf<T>()));
    }
    // The same on a later frame (AssetRequest.h).
    static std::shared_ptr<AssetRequest> LoadAsync(std::string_view path, std::optional<AssetType> type = std::nullopt,
                                                   int priority = 0);

    // A path that stays inside the folder: relative, without "..", "." or empty items, "\" or NUL.
    static bool IsPathInside(std::string_view path);

    // Forgets the loaded asset (see above); a template, or an object not loaded from here, is
    // left as it is (a template with an error).
    static void UnloadAsset(const Object* asset);
    static bool IsLoaded(std::string_view path);

    // The folder as an asset source (for what its templates and materials name).
    static AssetSource& source();

    // Tests: forgets every loaded asset and the pending loads.
    static void ResetForTesting();
};

}  // namespace Engine
