#pragma once
// The texture loader's work (services/TextureLoader.h is its face): the hidden "[TextureLoader]"
// object whose component starts one download per queued request at its next frame, as a
// per-frame task, and calls the requester back on the main thread: the decoded image (PNG or
// JPEG; none after a download error, an error status or bytes that are no image), or a bundle's
// texture (asked for on a later frame) with the open bundle. It also assembles mip-mapped textures from packaged images.
// Install() puts it behind TextureLoader at start-up.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "resources/textures/RequestQueue.h"
#include "services/TextureLoader.h"

namespace Tarq {

class TextureLoaderComponent : public Engine::Component {
public:
    static constexpr const char* ObjectName = "[TextureLoader]";
    using Queue = RequestQueue<TextureLoaderComponent, TextureLoader::PathObject>;

    // Makes this the TextureLoader's implementation (again does nothing new).
    static void Install();

    // The textures pathPrefix + "0", "1", … of the packaged resources folder (Engine::Resources),
    // up to the first missing one, become the levels of one
    // RGBA32 texture the size of the last, highest index first, trilinear and readable. None when
    // pathPrefix + "0" is missing or a level's size does not fit the mip chain.
    static std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string& pathPrefix);

    // The task of one request: the image task, or the bundle task when the request names an asset.
    Engine::Routine Load(TextureLoader::PathObject request);

protected:
    void Update() override { Queue::StartQueued(*this); }

private:
    static Engine::Routine LoadImage(TextureLoader::PathObject request);
    static Engine::Routine LoadFromBundle(TextureLoader::PathObject request);
};

}  // namespace Tarq
