#pragma once
// The media texture loader as its callers see it: a media file under a source address becomes a
// texture, delivered through the request's LoadingArgs on the main thread, and is given back with
// Unload the moment it is no longer shown. Two implementations: MediaDataProvider (disk cache and
// downloads) and CacheMediaDataProvider (a reference-counted texture cache in front of it).
#include <functional>
#include <memory>
#include <string>

#include "content/media/MediaFile.h"

namespace Engine {
class Material;
class Texture2D;
}  // namespace Engine

namespace Tarq::Service::Media {

using TexturePtr = std::shared_ptr<Engine::Texture2D>;
using TextureLoadedCompletionHandler = std::function<void(const MediaFile& media, TexturePtr texture)>;
using TextureLoadAssuranceHandler = std::function<bool(const MediaFile& media)>;
using TextureLoadingStartedHandler = std::function<void(const MediaFile& media)>;
// The picture loader's results.
using PictureLoadedDelegate = std::function<void(std::shared_ptr<Engine::Material> material, TexturePtr texture)>;
using LoadedFailedDelegate = std::function<void()>;

// The callbacks of one request. Compared by identity (the same object), which is how a request
// made twice with the same arguments while it waits is recognised. Each callback may be absent;
// an absent assurance counts as true.
class LoadingArgs {
public:
    LoadingArgs(TextureLoadedCompletionHandler completion, TextureLoadAssuranceHandler assurance = {},
                TextureLoadingStartedHandler loadingStarted = {})
        : Completion(std::move(completion)), Assurance(std::move(assurance)), LoadingStarted(std::move(loadingStarted)) {}
    const TextureLoadedCompletionHandler Completion;
    const TextureLoadAssuranceHandler Assurance;
    const TextureLoadingStartedHandler LoadingStarted;
};
using LoadingArgsPtr = std::shared_ptr<LoadingArgs>;

// The identity of a request: the file by value, the source address and the local-only flag.
struct BaseQueueElement {
    MediaFile Media;
    std::string SourceUrl;
    bool Local = false;

    friend bool operator==(const BaseQueueElement& a, const BaseQueueElement& b) {
        return a.Media == b.Media && a.Local == b.Local && a.SourceUrl == b.SourceUrl;
    }
    size_t GetHashCode() const {
        size_t h = Media.GetHashCode();
        h = (h * 397) ^ std::hash<bool>{}(Local);
        h = (h * 397) ^ (SourceUrl.empty() ? size_t{0} : std::hash<std::string>{}(SourceUrl));
        return h;
    }
    std::string ToString() const { return SourceUrl + Media.FileName + (Local ? " (local)" : ""); }
};

class IMediaDataProvider {
public:
    virtual ~IMediaDataProvider() = default;
    // Age in days after which cached files are deleted.
    virtual int ExpiredDaysLimit() const = 0;
    virtual std::string DataFolderPath() const = 0;
    virtual int SimultaneousLoadsCount() const = 0;
    virtual void ClearOldData() = 0;
    void LoadTexture(const MediaFile& media, const std::string& sourceUrl, LoadingArgsPtr loadingArgs) {
        LoadTexture(media, sourceUrl, false, std::move(loadingArgs));
    }
    // localOnly: the disk cache only, never the network.
    virtual void LoadTexture(const MediaFile& media, const std::string& sourceUrl, bool localOnly,
                             LoadingArgsPtr loadingArgs) = 0;
    virtual void Unload(TexturePtr texture) = 0;
    // Whether the texture can be delivered inside LoadTexture, without a load.
    virtual bool CanFastLoad(const MediaFile& media, const std::string& sourceUrl) = 0;
};

}  // namespace Tarq::Service::Media

template <>
struct std::hash<Tarq::Service::Media::BaseQueueElement> {
    size_t operator()(const Tarq::Service::Media::BaseQueueElement& e) const { return e.GetHashCode(); }
};
