#include "content/newsfeed/NewsFeedPictureProvider.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Screen.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"

namespace Tarq::Service::NewsFeed {

NewsFeedPictureProvider::NewsFeedPictureProvider(Media::IMediaDataProvider* mediaDataProvider)
    : _mediaDataProvider(mediaDataProvider ? mediaDataProvider : ServiceInitializer::Instance<Media::IMediaDataProvider>()) {}

int NewsFeedPictureProvider::DummySize(float measure) {
    return measure < 158 ? 142 : measure < 320 ? 210 : measure < 768 ? 480 : 1024;
}

int NewsFeedPictureProvider::DummySize(bool isThumbnail, float pixelScale, int screenWidth, int screenHeight) {
    return DummySize(isThumbnail ? 200 * pixelScale : static_cast<float>(std::max(screenWidth, screenHeight)));
}

std::shared_ptr<Engine::Material> NewsFeedPictureProvider::DummyMaterial(bool isThumbnail) {
    auto& material = isThumbnail ? _dummyMaterialThumb : _dummyMaterial;
    if (material) return material;
    auto packaged = Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha");
    material = packaged ? std::make_shared<Engine::Material>(*packaged) : std::make_shared<Engine::Material>("Unlit/Transparent");
    const int size = DummySize(isThumbnail, Utils::PixelScale(1), Engine::Screen::width(), Engine::Screen::height());
    if (auto texture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gallery/dummy_" + std::to_string(size))) {
        material->SetMainTexture(texture.get());
        _dummyTextures.push_back(std::move(texture));
    }
    return material;
}

void NewsFeedPictureProvider::GetTexture(const Media::MediaFile& media, const std::string& sourceUrl,
                                         Media::TextureLoadedCompletionHandler completion) {
    if (!_mediaDataProvider) {
        if (completion) completion(media, nullptr);
        return;
    }
    _mediaDataProvider->LoadTexture(media, sourceUrl, std::make_shared<Media::LoadingArgs>(std::move(completion)));
}

}  // namespace Tarq::Service::NewsFeed
