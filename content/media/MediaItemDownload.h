#pragma once
// Fetches one picture item of the media service once and keeps the answer on disk: the cache
// file "<temporary cache>/MediaItems/<id>" holds the item's node as compact JSON; while it exists
// the item is read from it and never requested again. Otherwise the operation "imageItem" is
// posted (variables "id" and "langCode", the states' language) and a complete answer is written to
// the cache file and parsed. A cache file that does not parse is deleted (logged) and the item is
// requested once more instead of failing in every later run. The completion gets (id, item) on
// the main thread at most once; failures are only logged. Ids that would leave the folder are
// refused (logged, no completion). Only picture items can be loaded: of any other kind the
// constructor throws std::invalid_argument "Load is not implemented for <kind>".
#include <functional>
#include <memory>
#include <string>

#include "content/media/MediaItem.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service::Media {

template <typename T>
using MediaLoadedCompletionHandler = std::function<void(const std::string& id, const MediaItem<T>& item)>;

template <typename T>
class MediaItemDownload {
public:
    MediaItemDownload(const std::string& id, std::shared_ptr<Core::IBaseServiceStates> states,
                      MediaLoadedCompletionHandler<T> completion);
    // The temporary cache folder joined with "MediaItems".
    static std::string DataFolderPath();

private:
    void LoadMediaItem(const std::string& id, MediaLoadedCompletionHandler<T> completion);
    std::shared_ptr<Core::IBaseServiceStates> _states;
};

// The picture kind's work (the template's only implementation).
namespace MediaItemDownloadWork {
void LoadImageItem(const std::string& id, std::shared_ptr<Core::IBaseServiceStates> states,
                   MediaLoadedCompletionHandler<ImageContent> completion);
void EnsureFolder();
std::string FolderPath();
}  // namespace MediaItemDownloadWork

template <typename T>
std::string MediaItemDownload<T>::DataFolderPath() {
    return MediaItemDownloadWork::FolderPath();
}

template <typename T>
MediaItemDownload<T>::MediaItemDownload(const std::string& id, std::shared_ptr<Core::IBaseServiceStates> states,
                                        MediaLoadedCompletionHandler<T> completion)
    : _states(std::move(states)) {
    MediaItemDownloadWork::EnsureFolder();
    LoadMediaItem(id, std::move(completion));
}

template <typename T>
void MediaItemDownload<T>::LoadMediaItem(const std::string& id, MediaLoadedCompletionHandler<T> completion) {
    if constexpr (std::is_same_v<T, ImageContent>)
        MediaItemDownloadWork::LoadImageItem(id, _states, std::move(completion));
    else
        throw std::invalid_argument(std::string("Load is not implemented for ") + T::TypeName);
}

}  // namespace Tarq::Service::Media
