/*
 * Turns queued requests into coroutine tasks that wait for a download and then answer through the
 * request's callback. Body connects the TextureLoader face to this component: its Add puts a
 * request in the shared queue, and Load later picks the image or the bundle task. Both tasks
 * answer on failure as well, with null, so a requester with a callback is not left waiting.
 * LoadMipMapedTexture stands apart from the queue and does its work at once, within the call.
 */
#include "resources/textures/TextureLoaderComponent.h"

#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "resources/textures/Download.h"

namespace Tarq {

namespace {

class Body : public TextureLoader::Loader {
public:
    // The component itself may not exist yet; the queue makes it when needed.
    void Add(TextureLoader::PathObject request) override { TextureLoaderComponent::Queue::Add(std::move(request)); }
    std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string& pathPrefix) override {
        return TextureLoaderComponent::LoadMipMapedTexture(pathPrefix);
    }
};

// The wait for an asynchronous load. Made here, not inside the co_yield: GCC 12 destroys a
// lambda made within a co_yield expression twice, and the request it holds with it.
Engine::WaitUntil Loaded(std::shared_ptr<Engine::AssetRequest> request) {
    // The lambda shares ownership of the request, which so lives at least as long as the wait.
    return Engine::WaitUntil{[request] { return request->isDone(); }};
}

}  // namespace

void TextureLoaderComponent::Install() {
    // The cast gives null both for no implementation and for one of another type, and either is
    // replaced; an installed Body is kept.
    if (!std::dynamic_pointer_cast<Body>(TextureLoader::Implementation))
        TextureLoader::Implementation = std::make_shared<Body>();
}

Engine::Routine TextureLoaderComponent::Load(TextureLoader::PathObject request) {
    return request.name ? LoadFromBundle(std::move(request)) : LoadImage(std::move(request));
}

// The request is taken by value so that it lives in the coroutine's frame: the caller's object is
// gone by the time the download ends.
Engine::Routine TextureLoaderComponent::LoadImage(TextureLoader::PathObject request) {
    auto download = Download::Start(request.path);
    co_yield Download::Wait(download);
    std::shared_ptr<Engine::Texture2D> texture;
    if (auto bytes = Download::Bytes(*download, "TextureLoader.Load")) {
        // The decoded image gives the texture its real size and format.
        texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
        if (!texture->LoadImage(*bytes)) {
            Engine::Log::Error("TextureLoader.Load: not an image: " + request.path);
            texture.reset();
        }
    }
    // Reached on each path, with a null texture when the download or the decoding failed.
    if (request.complete) request.complete(texture);
}

Engine::Routine TextureLoaderComponent::LoadFromBundle(TextureLoader::PathObject request) {
    auto download = Download::Start(request.path);
    co_yield Download::Wait(download);
    auto bytes = Download::Bytes(*download, "TextureLoader.LoadFromBundle");
    std::shared_ptr<Engine::AssetBundle> bundle;
    if (bytes) bundle = Engine::AssetBundle::LoadFromMemory(std::string(bytes->begin(), bytes->end()));
    if (!bundle) {
        // Logged only when bytes did arrive, so that a failed download is not also reported as a
        // bad bundle.
        if (bytes) Engine::Log::Error("TextureLoader.LoadFromBundle: no asset bundle in " + request.path);
        if (request.completeBundle) request.completeBundle(nullptr, nullptr);
        co_return;
    }
    auto asset = bundle->LoadAssetAsync(*request.name, Engine::AssetType::Texture);
    co_yield Loaded(asset);
    // The texture is null when the bundle has no texture of that name, yet the bundle is handed
    // over open, and the requester can still use it.
    if (request.completeBundle) request.completeBundle(asset->As<Engine::Texture2D>(), bundle);
}

std::shared_ptr<Engine::Texture2D> TextureLoaderComponent::LoadMipMapedTexture(const std::string& pathPrefix) {
    std::vector<std::shared_ptr<Engine::Texture2D>> levels;
    // The number of images found so far is also the next index, so a gap ends the search: with 0,
    // 1 and 3 present, only 0 and 1 are used.
    while (auto t = Engine::Resources::Load<Engine::Texture2D>(pathPrefix + std::to_string(levels.size()))) {
        // Only their pixels are needed: the folder need not keep them once they are copied.
        Engine::Resources::UnloadAsset(t.get());
        levels.push_back(std::move(t));
    }
    if (levels.empty()) {
        Engine::Log::Error("TextureLoader.LoadMipMapedTexture: no packaged image " + pathPrefix + "0");
        return nullptr;
    }
    const int n = static_cast<int>(levels.size());
    const auto& largest = levels.back();
    auto result = std::make_shared<Engine::Texture2D>(largest->width(), largest->height(), Engine::TextureFormat::RGBA32, true);
    // A chain halves down to one pixel, so a 4x4 texture has three levels (4, 2, 1) and a fourth
    // image would have no place. Fewer images than levels are accepted.
    if (result->mipmapCount() < n) {
        Engine::Log::Error("TextureLoader.LoadMipMapedTexture: " + std::to_string(n) + " images of " + pathPrefix +
                           " are more levels than a " + std::to_string(largest->width()) + "x" +
                           std::to_string(largest->height()) + " texture has");
        return nullptr;
    }
    for (int m = 0; m < n; ++m) {
        // The order is turned round, as level 0 is the largest: of three images, level 0 takes
        // index 2, level 1 takes index 1 and level 2 takes index 0.
        const auto& source = levels[static_cast<size_t>(n - 1 - m)];
        // The copy needs exactly the level's size. For a largest image of 128x128, level 1 must be
        // 64x64, and an image of 100x100 is refused.
        if (source->width() != result->LevelWidth(m) || source->height() != result->LevelHeight(m)) {
            Engine::Log::Error("TextureLoader.LoadMipMapedTexture: " + pathPrefix + std::to_string(n - 1 - m) + " is " +
                               std::to_string(source->width()) + "x" + std::to_string(source->height()) +
                               ", level " + std::to_string(m) + " needs " + std::to_string(result->LevelWidth(m)) +
                               "x" + std::to_string(result->LevelHeight(m)));
            return nullptr;
        }
        result->SetPixels32(source->GetPixels32(0), m);
    }
    result->filterMode = Engine::FilterMode::Trilinear;
    result->Apply(false, false);
    return result;
}

}  // namespace Tarq
