#pragma once
// The texture loader: an image file or a web address to a texture, a texture out of a downloaded
// asset bundle, and a mip-mapped texture assembled from numbered packaged images. A request only
// queues (from any thread); the texture arrives at the callback on the main thread in a later
// frame, or none when the download or the image fails. Only the refusals below answer inside the
// call.
//
// The work itself (the hidden "[TextureLoader]" object, its locked queue, the downloads and the
// decoding) belongs to the resources layer, which installs it as Implementation at start-up,
// before any request. Without it every request is answered with none on the main thread, logged.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture2D;
class AssetBundle;
}  // namespace Engine

namespace Tarq {

class TextureLoader {
public:
    using Texture = Engine::Texture2D;
    using CompleteDelegate = std::function<void(std::shared_ptr<Engine::Texture2D> texture)>;
    // The bundle stays open: the requester owns it and unloads it.
    using CompleteBundleDelegate =
        std::function<void(std::shared_ptr<Engine::Texture2D> texture, std::shared_ptr<Engine::AssetBundle> bundle)>;

    // One queued request: a plain image when name is empty, else the bundle's asset of that name.
    struct PathObject {
        std::string path;
        std::optional<std::string> name;
        CompleteDelegate complete;
        CompleteBundleDelegate completeBundle;
    };

    // Reads the address as it stands ("file://" or "jar:file:" paths, http(s) addresses), but only
    // from the application's own places (IsAllowedSource); anything else is refused with a
    // logged reason and answered with none inside the call.
    static void LoadTextureDirect(const std::string& path, CompleteDelegate complete);
    // A plain path is tested first: a missing file is answered with none inside the call; an
    // existing one is read as "file://" + path. "file:" and "jar:file:" addresses go as they are.
    static void LoadTexture(const std::string& path, CompleteDelegate complete);
    // The same test; then the bundle at path is downloaded and asked for the texture `name`.
    static void LoadTextureFromBundle(const std::string& path, const std::string& name, CompleteBundleDelegate complete);
    // Synchronous: the packaged images pathPrefix + "0", "1", … become the levels of one texture,
    // the highest index the full-size level 0. None when there is no image pathPrefix + "0".
    static std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string& pathPrefix);

    // The address a request for a path reads: for a plain path of a missing file none, after
    // `missing` ran (inside the call); otherwise the path as a "file://" address ("file:" and
    // "jar:file:" addresses as they are). The load manager's requests take the same.
    static std::optional<std::string> TestedAddress(const std::string& path, const std::function<void()>& missing);

    // The places a direct request may read: "file://" (or "file:") paths inside the packaged,
    // persistent or cache folder, "jar:file:" addresses inside the packaged folder when that is
    // one, and http(s) addresses below the configured content server (Paths::ServerURL).
    // Otherwise false, with the reason.
    static bool IsAllowedSource(const std::string& path, std::string* reason = nullptr);

    // The resources layer's loader.
    class Loader {
    public:
        virtual ~Loader() = default;
        // Queues the request; any thread.
        virtual void Add(PathObject request) = 0;
        virtual std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string& pathPrefix) = 0;
    };
    // Set once at start-up, before any request (it is read from any thread unguarded).
    static std::shared_ptr<Loader> Implementation;

private:
    static void Queue(PathObject request);
};

}  // namespace Tarq
