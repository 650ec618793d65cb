/*
 * Turns a media id into a texture and an object tag into a list of media ids, with the gallery
 * provider as the source of both. For a texture, the item is requested first, then one of its
 * sizes is chosen, and then that attachment is fetched and decoded. PictureProvider runs this path
 * and leaves the choice of size and placeholder to imageAttachment and dummyResourcePath, which
 * GalleryImageProvider supplies. The calls with a callback send requests, while the lookups that
 * return a value use the gallery provider's getters.
 */
#include "content/gallery/PictureProvider.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/Utils.h"
#include "services/TextureLoader.h"

namespace Tarq::Service::Gallery {

// Tells item requests still under way that this object is gone; their callback looks at the flag
// before it touches a member.
PictureProvider::~PictureProvider() { *_alive = false; }

// The callback is not called when there is no gallery provider, no item, no usable size or no
// file, so a caller must not depend on an answer.
void PictureProvider::GetTextureByMediaId(const std::string& mediaId, bool thumbnail, TextureCallback callback,
                                          GalleryProvider::MediaPtr item) {
    if (!galleryProvider) return;
    galleryProvider->RequestMediaData(mediaId, std::move(item), [this, alive = std::weak_ptr<bool>(_alive), mediaId,
                                                                 thumbnail, callback](GalleryProvider::MediaPtr answer) {
        // Must come first: imageAttachment and galleryProvider below are reached through this.
        if (auto a = alive.lock(); !a || !*a) return;
        if (!answer || answer->Sizes.empty()) return;
        const auto attachment = imageAttachment(*answer, thumbnail);
        if (!attachment) return;
        // Captures copies and not this, so decoding can finish after this object is destroyed.
        auto decode = [mediaId, callback](const std::string& path) {
            if (!Utils::IsFileExists(path)) return;
            TextureLoader::LoadTextureDirect("file://" + path, [mediaId, callback](TexturePtr texture) {
                if (callback) callback(mediaId, std::move(texture));
            });
        };
        // An item read from a document has no SourceURL and is requested by its id. One with a
        // SourceURL is passed on itself, so that its address goes along.
        if (answer->SourceURL.empty())
            galleryProvider->RequestMediaAttachment(mediaId, *attachment, decode);
        else
            galleryProvider->RequestMediaAttachment(*answer, *attachment, decode);
    });
}

void PictureProvider::mediaData(const std::string& mediaId, GalleryProvider::MediaCallback callback) {
    if (galleryProvider) galleryProvider->RequestMediaData(mediaId, nullptr, std::move(callback));
}

GalleryProvider::MediaPtr PictureProvider::mediaData(const std::string& mediaId) const {
    return galleryProvider ? galleryProvider->getMedia(mediaId) : nullptr;
}

std::shared_ptr<Engine::Material> PictureProvider::DummyMaterial(bool thumbnail) {
    // A reference to the member, so the assignment below also fills the cache. Each of the two
    // materials is made once.
    auto& material = thumbnail ? dummyMaterialThumb : dummyMaterial;
    if (material) return material;
    auto packaged = Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha");
    // Copied, so that setting the placeholder texture does not change the packaged material.
    material = packaged ? std::make_shared<Engine::Material>(*packaged) : std::make_shared<Engine::Material>("Unlit/Transparent");
    if (auto path = dummyResourcePath(thumbnail)) {
        if (auto texture = Engine::Resources::Load<Engine::Texture2D>(*path)) {
            // The material gets a raw pointer; _dummyTextures keeps the owning one.
            material->SetMainTexture(texture.get());
            _dummyTextures.push_back(std::move(texture));
        }
    }
    return material;
}

// Gives a new material on each call, so callers can set different textures on theirs.
std::shared_ptr<Engine::Material> PictureProvider::ImageMaterial() {
    auto packaged = Engine::Resources::Load<Engine::Material>("Materials/SimpleColored");
    return packaged ? std::make_shared<Engine::Material>(*packaged) : std::make_shared<Engine::Material>("Unlit/Texture");
}

std::optional<std::string> PictureProvider::imageContentType(const std::string& mediaId, bool thumbnail) {
    auto item = mediaData(mediaId);
    if (!item) return std::nullopt;
    auto attachment = imageAttachment(*item, thumbnail);
    return attachment ? item->ContentType(*attachment) : std::nullopt;
}

std::optional<std::string> PictureProvider::imagePath(const std::string& mediaId, bool thumbnail) {
    auto item = mediaData(mediaId);
    if (!item || !galleryProvider) return std::nullopt;
    auto attachment = imageAttachment(*item, thumbnail);
    return attachment ? galleryProvider->ImagePath(mediaId, *attachment) : std::nullopt;
}

std::optional<std::string> GalleryImageProvider::imageAttachment(const MediaItem& item, bool thumbnail) {
    if (item.Sizes.empty()) return std::nullopt;
    const int64_t screen = Engine::Screen::width();
    const MathLib::Vector2I* full = nullptr;
    // Takes the size whose width is nearest to the screen's. On a tie the later one wins: for a
    // screen 1000 wide, 900 followed by 1100 gives 1100. The 64-bit screen width keeps the
    // subtraction from overflowing.
    for (auto& size : item.Sizes)
        if (!full || std::llabs(size.x - screen) <= std::llabs(full->x - screen)) full = &size;
    const MathLib::Vector2I* choice = full;
    // Looks for the narrowest size that is still at least targetThumbWidth wide. If none
    // qualifies, the full picture serves as the thumbnail too.
    if (thumbnail)
        for (auto& size : item.Sizes)
            if (size.x >= targetThumbWidth && size.x <= choice->x) choice = &size;
    return std::to_string(choice->x) + "x" + std::to_string(choice->y);
}

// The bounds belong to the next step up: 157 gives 142, 158 gives 210, and 768 gives 1024.
int GalleryImageProvider::DummySize(float measure) {
    return measure < 158 ? 142 : measure < 320 ? 210 : measure < 768 ? 480 : 1024;
}

// A thumbnail counts as 200 units times the scale, a full picture as the longer screen side. Scale
// 1 gives 200 and so 210; a 1080 by 1920 screen gives 1920 and so 1024.
int GalleryImageProvider::DummySize(bool thumbnail, float pixelScale, int screenWidth, int screenHeight) {
    return DummySize(thumbnail ? 200 * pixelScale : static_cast<float>(std::max(screenWidth, screenHeight)));
}

std::optional<std::string> GalleryImageProvider::dummyResourcePath(bool thumbnail) {
    const int size = DummySize(thumbnail, Utils::PixelScale(1), Engine::Screen::width(), Engine::Screen::height());
    return "Textures/Gallery/dummy_" + std::to_string(size);
}

void GalleryImageProvider::MediaListByObjectTag(const std::string& tag,
                                                std::function<void(const std::vector<std::string>&)> callback) {
    if (!galleryProvider) return;
    // Captures the gallery pointer and not this, so the answer does not need this object, only the
    // gallery provider, to be alive.
    galleryProvider->RequestGalleryTags([gallery = galleryProvider, tag, callback](const GalleryProvider::Tags& tags) {
        auto it = tags.find(tag);
        if (it == tags.end()) {
            callback({});
            return;
        }
        gallery->RequestGalleryFolderMedia(it->second, callback);
    });
}

// An empty list can also mean that the tags or the folder's list have not been loaded yet, so it
// does not prove that the tag has no pictures.
std::vector<std::string> GalleryImageProvider::MediaListByObjectTag(const std::string& tag) const {
    if (!galleryProvider) return {};
    auto folder = galleryProvider->getFolderId(tag);
    if (!folder) return {};
    auto* list = galleryProvider->getFolderMedia(*folder);
    return list ? *list : std::vector<std::string>{};
}

}  // namespace Tarq::Service::Gallery
