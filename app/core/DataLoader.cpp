/*
 * Fetches packed satellite models and an icon pack, and answers from local files where they exist.
 * A model request goes from Load through the download callback to a worker that unpacks the
 * archive, then by way of the Dispatcher to Finish, which answers the callers waiting for that
 * satellite. _completions holds those callers by satellite id and is used without a lock, so Load
 * and Finish rely on running on the same thread.
 */
#include "app/core/DataLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/Satellite_ModelName.h"
#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/DownloadFile.h"
#include "framework/Utils.h"
#include "framework/Versions.h"
#include "satellites/Satellite.h"
#include "services/Zip.h"

namespace Tarq::Zandrel {

namespace fs = std::filesystem;
using Status = DownloadFile::DownloadStatus;

namespace {

std::string Join(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }
std::string Temporary() { return Engine::Application::temporaryCachePath(); }
std::string Persistent() { return Engine::Application::persistentDataPath(); }

}  // namespace

std::string DataLoader::ServerURL() { return Engine::Config::Get("DownloadServerURL"); }
std::string DataLoader::StorageUrlPrefix() { return ServerURL() + "/Satellites/v9"; }
std::string DataLoader::IconsUrl() { return ServerURL() + "/Icons/v1/Icons.zip"; }

// Ids become parts of file paths, and model ids of URLs too, so separators and a leading dot are
// refused: "iss-2.v1" passes, while "../x", "a/b" and an empty name do not. The ranges are spelled
// out to keep the result independent of the locale.
bool DataLoader::IsPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

std::string DataLoader::SatelliteUrl(const Sky::Satellite& satellite) {
    return StorageUrlPrefix() + "/" + Device::PlatformName() + "/" + Satellite_ModelName::FormatModelId(satellite) +
           ".engine3d.gz";
}
std::string DataLoader::LocalPath() { return Join(Join(Persistent(), "Satellites"), "Prefab"); }
std::string DataLoader::LocalPath(const Sky::Satellite& satellite) {
    return Join(LocalPath(), Satellite_ModelName::FormatModelId(satellite) + ".engine3d");
}
std::string DataLoader::ZipPath(const Sky::Satellite& satellite) {
    return Join(Join(Join(Temporary(), "Satellites"), "Prefab"), Satellite_ModelName::FormatModelId(satellite) + ".engine3d.gz");
}
std::string DataLoader::IconsZipPath() { return Join(Temporary(), "Icons.gz"); }
std::string DataLoader::IconsLocalPath() { return Join(Temporary(), "Icons"); }
std::string DataLoader::IconsLocalPath(const std::string& identifier) { return Join(IconsLocalPath(), identifier + ".png"); }

void DataLoader::RemoveOldFiles() {
    if (_oldFileChecked) return;
    // Set before the work, so a removal that fails is not tried again in this run.
    _oldFileChecked = true;
    try {
        // Both conditions must hold: on a new version's launch, a previous version of 1.4.5 clears
        // the models and 1.4.6 does not.
        if (Versions::IsNewVersionLaunch() && Versions::PreviousVersion() < Version(1, 4, 6)) {
            fs::remove_all(LocalPath());
            Engine::Log::Info("DataLoader: old files have been removed");
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("DataLoader.RemoveOldFiles: exception: ") + e.what());
    }
}

void DataLoader::Load(const Sky::Satellite& satellite, ModelLoadedCompletionHandler completion) {
    RemoveOldFiles();
    // Serves the replies given before Load returns. It refers to completion itself, so it is of no
    // use once completion has been moved into the waiting list.
    auto answer = [&completion](bool result) {
        if (completion) completion(result);
    };
    if (satellite.ModelId.empty()) return answer(false);
    if (!IsPlainName(satellite.ModelId)) {
        Engine::Log::Error("DataLoader.Load: the model id \"" + satellite.ModelId + "\" of satellite " +
                           std::to_string(satellite.id()) + " is not a plain name; nothing is requested");
        return answer(false);
    }
    const int id = satellite.id();
    // Joins a request already under way. This has to come before the file check: during unpacking
    // the model file may exist while still incomplete, and the check would report it as ready.
    if (auto running = _completions.find(id); running != _completions.end()) {
        running->second.push_back(std::move(completion));
        return;
    }
    const std::string model = LocalPath(satellite);
    if (Utils::IsFileExists(model)) return answer(true);
    if (ServerURL().empty()) {
        Engine::Log::Info("DataLoader.Load: no download server configured; the model " +
                          Satellite_ModelName::FormatModelId(satellite) + " is not downloaded");
        return answer(false);
    }
    // Entered before the download starts, so that its callback finds the entry however early it
    // comes.
    _completions[id].push_back(std::move(completion));
    const std::string archive = ZipPath(satellite);
    std::error_code ignored;
    fs::create_directories(fs::path(archive).parent_path(), ignored);
    // Expires with the loader; the callbacks test it before they touch members through this.
    std::weak_ptr<bool> alive = _alive;
    DownloadFile::Load(SatelliteUrl(satellite), archive, [this, alive, id, archive, model](Status status) {
        if (alive.expired()) return;
        // NotModified goes on to the unpacking too, which then works from an archive already on
        // disk.
        if (status != Status::Complete && status != Status::NotModified) {
            Finish(id, false);
            return;
        }
        // The worker uses only its captured copies and static functions; members are left to
        // Finish.
        Engine::ThreadPool::Shared().QueueUserWorkItem([this, alive, id, archive, model] {
            bool result = true;
            try {
                Zip::UnzipFile(archive, model);
                Utils::DeleteFileSafe(archive);
                // The etag goes with its archive: left alone, it could bring a NotModified answer
                // with nothing to unpack.
                Utils::DeleteFileSafe(archive + ".etag");
                // An unpacking that threw nothing but left no model counts as a failure and takes
                // the same clean-up.
                if (!Utils::IsFileExists(model)) throw std::runtime_error("no archive to unpack");
            } catch (const std::exception& e) {
                Engine::Log::Error("DataLoader.ExtractSatellite: error: " + archive + " path: " + model +
                                   " exception: " + e.what());
                // A partly written model must not stay, since Load takes the file's existence for
                // success.
                Utils::DeleteFileSafe(model);
                result = false;
            }
            // The loader may have gone while the worker ran, so its life is tested again before
            // Finish.
            Dispatcher::Add(std::function<void()>([this, alive, id, result] {
                if (!alive.expired()) Finish(id, result);
            }));
        });
    });
}

void DataLoader::Finish(int satelliteId, bool result) {
    auto found = _completions.find(satelliteId);
    if (found == _completions.end()) return;
    // The list leaves the map before the calls, so a completion may call Load for the same
    // satellite again without changing the list being walked.
    auto completions = std::move(found->second);
    _completions.erase(found);
    for (auto& completion : completions)
        if (completion) completion(result);
}

void DataLoader::LoadIcons() {
    if (ServerURL().empty()) {
        Engine::Log::Info("DataLoader.LoadIcons: no download server configured; the icon pack is not downloaded");
        return;
    }
    const std::string archive = IconsZipPath();
    DownloadFile::LoadWithEtag(IconsUrl(), archive, [archive](Status status) {
        // After a failed download, icons unpacked earlier stay in place.
        if (status == Status::LoadingError || status == Status::WriteError) return;
        const std::string folder = IconsLocalPath();
        try {
            // An existing folder with an unchanged pack needs nothing. A missing folder is filled
            // from the archive even on NotModified.
            if (fs::exists(folder)) {
                if (status == Status::NotModified) return;
                // The folder is replaced as a whole, so icons that the new pack lacks do not
                // linger.
                fs::remove_all(folder);
            }
            Zip::ExtractFiles(archive, folder);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("DataLoader.LoadIcons: ") + e.what());
            // The next start downloads the pack again.
            Utils::DeleteFileSafe(archive);
            Utils::DeleteFileSafe(archive + ".etag");
        }
    });
}

std::shared_ptr<Engine::Texture2D> DataLoader::LoadIcon(const std::string& identifier) {
    if (!IsPlainName(identifier)) {
        Engine::Log::Error("DataLoader.LoadIcon: the icon id \"" + identifier + "\" is not a plain name");
        return nullptr;
    }
    const std::string path = IconsLocalPath(identifier);
    if (!Utils::IsFileExists(path)) return nullptr;
    try {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has the fail bit without the end-of-file bit and ends
        // here.
        if (!in && !in.eof()) return nullptr;
        auto texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
        if (!texture->LoadImage(bytes)) return nullptr;
        return texture;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace Tarq::Zandrel
