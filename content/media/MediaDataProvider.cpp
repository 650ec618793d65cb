/*
 * Delivers media pictures from cached files, downloading one when its cached copy is absent or has
 * another ETag. A request goes from LoadTexture through the queue to Update, then to LocalResult,
 * and after a download to RemoteResult. Both results end in Finish, which gives back the slot
 * counted in _currentPool, so a started load must reach it exactly once. Callbacks that can arrive
 * later check _alive before touching the provider.
 */
#include "content/media/MediaDataProvider.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "content/ContentFiles.h"
#include "engine/core/Log.h"
#include "framework/Dispatcher.h"
#include "framework/DownloadFile.h"
#include "framework/Utils.h"
#include "services/TextureLoader.h"

namespace Tarq::Service::Media {

namespace fs = std::filesystem;

// Virtual calls made from here resolve to this class, so a subclass's own folder or expiry limit
// has no effect on this cleaning.
MediaDataProvider::MediaDataProvider() {
    ClearOldData();
    std::error_code ec;
    fs::create_directories(DataFolderPath(), ec);
    if (ec) Engine::Log::Error("MediaDataProvider.MediaDataProvider: can't create " + DataFolderPath() + ": " + ec.message());
}

// The flag is needed beside the weak pointer: while a running callback holds the pointer locked,
// another lock still succeeds after the provider has been destroyed.
MediaDataProvider::~MediaDataProvider() { *_alive = false; }

std::string MediaDataProvider::DataFolderPath() const {
    // The downloader's cache folder, which the texture loader also takes files from: the engine's
    // own folder could differ from it, and a downloaded picture would then be refused.
    return (fs::path(DownloadFile::TemporaryFolder()) / DataFolderName).string();
}

std::optional<std::string> MediaDataProvider::CachePath(const MediaFile& media) const {
    // The id is part of the name, so equal files of items "a" and "b" have separate cache files.
    return Content::ContentFiles::FileInFolder(DataFolderPath(), media.Id + "_" + media.FileName);
}

void MediaDataProvider::ClearOldData() {
    const std::string folder = DataFolderPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    const auto now = std::chrono::system_clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        try {
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
            const auto accessed = std::chrono::system_clock::from_time_t(info.st_atime);
            // Both steps round down: 719 hours give 29 days and the file stays, 720 give 30 and it
            // goes.
            const auto days = std::chrono::duration_cast<std::chrono::hours>(now - accessed).count() / 24;
            // Thrown only to reach the handler below, which logs the path and lets the loop go on
            // with the next file.
            if (days >= ExpiredDaysLimit() && !Utils::DeleteFileSafe(path))
                throw std::runtime_error("delete failed");
        } catch (const std::exception& e) {
            Engine::Log::Error("MediaDataProvider.ClearOldData: can't delete file " + path + " exception: " + e.what());
        }
    }
}

void MediaDataProvider::LoadTexture(const MediaFile& media, const std::string& sourceUrl, bool localOnly,
                                    LoadingArgsPtr loadingArgs) {
    QueueElement element;
    element.Media = media;
    element.SourceUrl = sourceUrl;
    element.Local = localOnly;
    element._loadingArgs = std::move(loadingArgs);
    // Loading arguments compare by identity, so only a repeat with the same object is dropped.
    // Another caller's request for the same file stays and keeps its own completion.
    if (std::find(_waitinPool.begin(), _waitinPool.end(), element) == _waitinPool.end())
        _waitinPool.push_back(std::move(element));
    // Runs at once: with a free slot, a request can even complete before LoadTexture returns.
    Update();
}

void MediaDataProvider::PostUpdate() {
    // Posting instead of calling Update keeps a series of loads that end immediately from nesting
    // ever deeper.
    Dispatcher::Add([alive = std::weak_ptr<bool>(_alive), this] {
        if (auto a = alive.lock(); a && *a) Update();
    });
}

void MediaDataProvider::Update() {
    if (_currentPool >= SimultaneousLoadsCount() || _waitinPool.empty()) return;
    // A copy, because the queue's element is popped below while args still refers into this one.
    QueueElement element = _waitinPool.front();
    const auto& args = element._loadingArgs;
    const bool assured = !args || !args->Assurance || args->Assurance(element.Media);
    _waitinPool.pop_front();
    // A refused request takes no slot and gets no completion; the posted run moves on to the next
    // one.
    if (!assured) {
        PostUpdate();
        return;
    }
    // Counted before the load starts, since a missing cache copy reports its result within the
    // call and Finish then counts down.
    ++_currentPool;
    if (args && args->LoadingStarted) args->LoadingStarted(element.Media);
    LoadLocalTexture(element, [this, element](TexturePtr texture) { LocalResult(element, std::move(texture)); });
}

void MediaDataProvider::LoadLocalTexture(const QueueElement& element, Result result) {
    const auto path = CachePath(element.Media);
    if (!path) {
        Engine::Log::Error("MediaDataProvider.LoadLocalTexture: refused file name " + element.Media.ToString());
        result(nullptr);
        return;
    }
    const auto etag = DownloadFile::LoadEtagFromFile(*path);
    if (!etag || *etag != element.Media.Etag) {
        result(nullptr);
        return;
    }
    TextureLoader::LoadTextureDirect("file://" + *path,
                                     [alive = std::weak_ptr<bool>(_alive), result](TexturePtr texture) {
                                         if (auto a = alive.lock(); a && *a) result(std::move(texture));
                                     });
}

void MediaDataProvider::LocalResult(const QueueElement& element, TexturePtr texture) {
    // A refused name is never downloaded either.
    if (!texture && !element.Local && CachePath(element.Media)) {
        // The slot stays taken during the download; Finish is left to RemoteResult.
        RequestRemoteTexture(element);
        return;
    }
    Finish(element, texture);
    PostUpdate();
}

void MediaDataProvider::Finish(const QueueElement& element, const TexturePtr& texture) {
    // Freed before the completion runs, so a completion that requests another texture finds the
    // slot available.
    --_currentPool;
    if (element._loadingArgs && element._loadingArgs->Completion) element._loadingArgs->Completion(element.Media, texture);
}

void MediaDataProvider::RequestRemoteTexture(const QueueElement& element) {
    DownloadFile::Params parameters;
    parameters.ContentType = element.Media.ContentType;
    DownloadFile::Load(element.SourceUrl + element.Media.FileName, *CachePath(element.Media), parameters,
                       [this, alive = std::weak_ptr<bool>(_alive), element](DownloadFile::DownloadStatus status) {
                           if (auto a = alive.lock(); !a || !*a) return;
                           if (status != DownloadFile::DownloadStatus::Complete) {
                               RemoteResult(element, nullptr);
                               return;
                           }
                           // The stored ETag is checked again here. The result goes to
                           // RemoteResult, not LocalResult, so a mismatch ends with no texture
                           // instead of another download.
                           LoadLocalTexture(element, [this, element](TexturePtr texture) {
                               RemoteResult(element, std::move(texture));
                           });
                       });
}

void MediaDataProvider::RemoteResult(const QueueElement& element, TexturePtr texture) {
    Finish(element, texture);
    // Matches leave the queue before any completion runs, because a completion may call
    // LoadTexture and change the queue under the iterator. They never held a slot, so they skip
    // Finish, and a failed download answers them with none too.
    std::vector<QueueElement> served;
    for (auto it = _waitinPool.begin(); it != _waitinPool.end();) {
        if (it->Media == element.Media) {
            served.push_back(std::move(*it));
            it = _waitinPool.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& other : served)
        if (other._loadingArgs && other._loadingArgs->Completion) other._loadingArgs->Completion(other.Media, texture);
    PostUpdate();
}

}  // namespace Tarq::Service::Media
