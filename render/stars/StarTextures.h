#pragma once
// The star sprites: "Textures/Stars/Main/" (the colour atlas of 2 x 4 cells) and
// "Textures/Stars/Second/" (one sprite), images numbered from the smallest (0) to full size in
// the packaged resources (StarFieldBuilder.h). Main thread.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace Tarq::Sky::Stars {

struct StarTextures {
    static constexpr const char* Main = "Textures/Stars/Main/";
    static constexpr const char* Second = "Textures/Stars/Second/";
    // The texture of a prefix with its full mip chain built from the numbered images; null when
    // there is no image 0.
    static std::shared_ptr<Engine::Texture> Load(const std::string& prefix);
};

}  // namespace Tarq::Sky::Stars
