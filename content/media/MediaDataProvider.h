#pragma once
// The media texture loader. A request waits in a FIFO queue; Update starts the head (when fewer
// than SimultaneousLoadsCount loads run and its assurance agrees) with a local load: a cache file
// "<folder>/<Id>_<FileName>" whose stored ETag (".etag" beside it, written by the download) is the
// file's Etag exactly is decoded into a texture. Otherwise, unless the request is local-only, the
// file is downloaded (the response's content type must match the file's) and loaded locally again
// with the new ETag. A finished download serves every waiting request for an equal file too;
// a local decode serves only its own request. Each finished load runs Update again through the
// dispatcher, so the queue drains one request per run. Nothing is retried.
//
// Cache files not accessed for ExpiredDaysLimit days are deleted at construction. A file name
// that would leave the cache folder completes with none without touching any file.
// Main thread; results arrive through the dispatcher and the texture loader's tasks.
#include <deque>
#include <memory>
#include <string>

#include "content/media/IMediaDataProvider.h"

namespace Tarq::Service::Media {

class MediaDataProvider : public IMediaDataProvider {
public:
    static constexpr const char* DataFolderName = "Media";

    MediaDataProvider();
    ~MediaDataProvider() override;

    int ExpiredDaysLimit() const override { return 30; }
    // The temporary cache folder joined with "Media".
    std::string DataFolderPath() const override;
    int SimultaneousLoadsCount() const override { return 10; }
    void ClearOldData() override;
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& media, const std::string& sourceUrl, bool localOnly,
                     LoadingArgsPtr loadingArgs) override;
    // The loader keeps no texture: the given one ends with its caller's last reference.
    void Unload(TexturePtr texture) override {}
    bool CanFastLoad(const MediaFile& media, const std::string& sourceUrl) override { return false; }

    // For inspection: requests waiting and loads running.
    size_t WaitingCount() const { return _waitinPool.size(); }
    int RunningCount() const { return _currentPool; }
    // The cache file of a media file; none when its name would leave the folder.
    std::optional<std::string> CachePath(const MediaFile& media) const;

    struct QueueElement : BaseQueueElement {
        LoadingArgsPtr _loadingArgs;
        friend bool operator==(const QueueElement& a, const QueueElement& b) {
            return static_cast<const BaseQueueElement&>(a) == static_cast<const BaseQueueElement&>(b) &&
                   a._loadingArgs == b._loadingArgs;
        }
    };

private:
    using Result = std::function<void(TexturePtr)>;
    void Update();
    void PostUpdate();
    void LoadLocalTexture(const QueueElement& element, Result result);
    void LocalResult(const QueueElement& element, TexturePtr texture);
    void RequestRemoteTexture(const QueueElement& element);
    void RemoteResult(const QueueElement& element, TexturePtr texture);
    void Finish(const QueueElement& element, const TexturePtr& texture);

    std::deque<QueueElement> _waitinPool;
    int _currentPool = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::Media
