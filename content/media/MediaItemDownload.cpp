/*
 * Serves picture items from files in a cache folder and falls back to a GraphQL request when no
 * usable file is there. LoadImageItem turns the id into a path and tries that file; otherwise it
 * hands id, path and completion to RequestImage, whose callback stores the node and then parses
 * it. The MediaItemDownload constructor calls EnsureFolder ahead of this.
 */
#include "content/media/MediaItemDownload.h"

#include <filesystem>

#include "content/ContentFiles.h"
#include "content/media/MediaItemQueryDetails.h"
#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "framework/Utils.h"
#include "services/QueryPool.h"

namespace Tarq::Service::Media {

namespace fs = std::filesystem;
using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

namespace MediaItemDownloadWork {

namespace {

void RequestImage(const std::string& id, const std::string& path, std::shared_ptr<Core::IBaseServiceStates> states,
                  MediaLoadedCompletionHandler<ImageContent> completion) {
    // The callback holds id, path and completion by value, since it may run after this function
    // has returned.
    auto request = std::make_shared<QueryRequest>(
        "imageItem", MediaItemQueryDetails::ImageMediaDetails(),
        [id, path, completion](const std::string&, QueryRequest::Status status, const Json* node) {
            // A failed request writes no file, so the next load asks again.
            if (status != QueryRequest::Status::Complete || !node) return;
            try {
                // Stored before it is parsed: an answer that is no valid item stays on disk until
                // the next load fails on it, deletes it and asks again.
                Utils::WriteAllText(path, node->dump());
                MediaItem<ImageContent> item(*node);
                if (completion) completion(id, item);
            } catch (const std::exception& e) {
                Engine::Log::Error(e.what());
            }
        });
    request->Tags = {"image"};
    Json variables = Json::object();
    variables["id"] = id;
    variables["langCode"] = states->Language();
    QueryPool::Post(request, variables, *states, false);
}

}  // namespace

std::string FolderPath() { return (fs::path(Engine::Application::temporaryCachePath()) / "MediaItems").string(); }

void EnsureFolder() {
    std::error_code ec;
    // With the error_code overload a failure does not throw, and a folder that already exists is
    // no error.
    fs::create_directories(FolderPath(), ec);
}

void LoadImageItem(const std::string& id, std::shared_ptr<Core::IBaseServiceStates> states,
                   MediaLoadedCompletionHandler<ImageContent> completion) {
    // Gives no path for an id that would leave the folder, such as "../img1" or "a/b".
    const auto path = Content::ContentFiles::FileInFolder(FolderPath(), id);
    if (!path) {
        Engine::Log::Error("MediaItemDownload.LoadMediaItem: refused id " + id);
        return;
    }
    if (Utils::IsFileExists(*path)) {
        try {
            MediaItem<ImageContent> item(Engine::JsonText::Parse<Json>(Utils::ReadAllText(*path)));
            if (completion) completion(id, item);
            return;
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
        // A copy that cannot be read would fail in every run: it goes, and the item is asked for
        // again (once: a new answer that fails is logged like any other).
        Engine::Log::Error("MediaItemDownload.LoadImageItem: deleting the unreadable cache file " + *path);
        Utils::DeleteFileSafe(*path);
    }
    RequestImage(id, *path, std::move(states), std::move(completion));
}

}  // namespace MediaItemDownloadWork

}  // namespace Tarq::Service::Media
