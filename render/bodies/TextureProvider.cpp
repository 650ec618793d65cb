/*
 * Builds a texture with hand-made mip levels from numbered images and caches the one used for
 * dashes. Instance() creates the component on demand and keeps it in a static pointer, which
 * OnDestroy clears, so a later call starts a new provider with an empty cache.
 * GetMipMapedTexture() hands its result to the caller, while getDashTexture() lends a pointer that
 * the provider owns.
 */
#include "render/bodies/TextureProvider.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace Tarq::Sky::Bodies {

TextureProvider& TextureProvider::Instance() {
    if (instance == nullptr) {
        auto& holder = Engine::GameObject::Create("[Dispatcher]");
        Engine::GameObject::DontDestroyOnLoad(holder);
        instance = &holder.AddComponent<TextureProvider>();
    }
    return *instance;
}

void TextureProvider::ResetForTesting() {
    if (instance != nullptr && instance->hasGameObject()) Engine::GameObject::DestroyImmediate(&instance->gameObject());
    instance = nullptr;
}

void TextureProvider::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::unique_ptr<Engine::Texture2D> TextureProvider::GetMipMapedTexture(const std::string& pathPrefix) {
    std::vector<std::shared_ptr<Engine::Texture2D>> images;
    // The count of images found so far is also the next number to try, so the search ends at the
    // first gap.
    while (auto image = Engine::Resources::Load<Engine::Texture2D>(pathPrefix + std::to_string(images.size())))
        images.push_back(std::move(image));
    // Without image 0 there is no level to build the chain from.
    if (images.empty()) return nullptr;
    const auto& largest = *images.back();
    auto texture = std::make_unique<Engine::Texture2D>(largest.width(), largest.height(), Engine::TextureFormat::RGBA32,
                                                       true);
    const int n = static_cast<int>(images.size());
    for (int k = 0; k < n && k < texture->mipmapCount(); ++k)
        texture->SetPixels32(images[n - 1 - k]->GetPixels32(), k);
    texture->filterMode = Engine::FilterMode::Trilinear;
    // The first false stops Apply from recomputing the lower levels over the hand-made ones; the
    // second keeps the pixels readable.
    texture->Apply(false, false);
    for (const auto& image : images) Engine::Resources::UnloadAsset(image.get());
    return texture;
}

Engine::Texture2D* TextureProvider::getDashTexture() {
    if (!dashTexture) dashTexture = GetMipMapedTexture("Textures/Dash/dash_");
    return dashTexture.get();
}

}  // namespace Tarq::Sky::Bodies
