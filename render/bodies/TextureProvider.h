#pragma once
// Textures with hand-made mip levels, from numbered images of the packaged resources folder:
// prefix + "0" is the smallest level, the highest number the full-size one, each number twice the
// size of the one below. Used by the star field and the star sprites. Main thread.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Sky::Bodies {

class TextureProvider : public Engine::Component {
public:
    // The one instance, on a hidden scene object "[Dispatcher]" made on first use.
    static TextureProvider& Instance();

    // A new RGBA texture of the size of the highest-numbered image with a full mip chain whose
    // level k holds image n - 1 - k (n images found), trilinear and readable; the source images
    // are unloaded. None when there is no image numbered 0.
    std::unique_ptr<Engine::Texture2D> GetMipMapedTexture(const std::string& pathPrefix);
    // The dash texture ("Textures/Dash/dash_"), built on the first call; none when its images
    // are missing (then looked for again on the next call).
    Engine::Texture2D* getDashTexture();

    // Tests: forget the instance.
    static void ResetForTesting();

protected:
    void OnDestroy() override;

private:
    static inline TextureProvider* instance = nullptr;
    std::unique_ptr<Engine::Texture2D> dashTexture;
};

}  // namespace Tarq::Sky::Bodies
