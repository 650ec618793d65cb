#pragma once
// Downloads from the application's download server (the build setting "DownloadServerURL", an
// https base address without a trailing slash; empty: no server, nothing is sent): the 3D model
// bundle of a satellite, on demand, and the icon pack, a zip of PNG icons, at every start with an
// ETag check. Main thread, but for the gunzip of a model, a work item of the thread pool whose
// result comes back through the dispatcher.
//
// Model and icon ids come from the server and reach paths and URLs: only plain names (letters,
// digits, ".", "_", "-", not beginning with ".") are taken; any other gets a false completion or
// no icon, logged, and nothing is requested. Every caller of Load hears the result (a second call
// while a download runs waits for the same one). A model is present only once it is whole: the
// gunzip writes beside it and renames.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Tarq::Sky {
class Satellite;
}

namespace Tarq::Zandrel {

class DataLoader {
public:
    using ModelLoadedCompletionHandler = std::function<void(bool result)>;

    static std::string ServerURL();
    static std::string StorageUrlPrefix();  // base + "/Satellites/v9"
    static std::string IconsUrl();          // base + "/Icons/v1/Icons.zip"
    static bool IsPlainName(const std::string& name);

    // Makes sure the satellite's model file exists; completion(true) once it does.
    void Load(const Sky::Satellite& satellite, ModelLoadedCompletionHandler completion);
    // Downloads the icon pack when it changed and unpacks it into the icon folder.
    void LoadIcons();
    // The icon of that id from the icon folder; null when it is not there or not a picture.
    static std::shared_ptr<Engine::Texture2D> LoadIcon(const std::string& identifier);

    static std::string SatelliteUrl(const Sky::Satellite& satellite);
    static std::string LocalPath();
    static std::string LocalPath(const Sky::Satellite& satellite);
    static std::string ZipPath(const Sky::Satellite& satellite);
    static std::string IconsZipPath();
    static std::string IconsLocalPath();
    static std::string IconsLocalPath(const std::string& identifier);

    // Loads in progress (satellite ids).
    size_t LoadsInProgress() const { return _completions.size(); }

private:
    void RemoveOldFiles();
    void Finish(int satelliteId, bool result);

    std::map<int, std::vector<ModelLoadedCompletionHandler>> _completions;
    bool _oldFileChecked = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Zandrel
