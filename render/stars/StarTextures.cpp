/*
 * Fetches a star sprite by path prefix from the common texture provider and returns it with shared
 * ownership.
 */
#include "render/stars/StarTextures.h"

#include "render/bodies/TextureProvider.h"

namespace Tarq::Sky::Stars {

std::shared_ptr<Engine::Texture> StarTextures::Load(const std::string& prefix) {
    return std::shared_ptr<Engine::Texture>(Bodies::TextureProvider::Instance().GetMipMapedTexture(prefix));
}

}  // namespace Tarq::Sky::Stars
