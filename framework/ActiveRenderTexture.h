#pragma once
// A stack of active render targets: Set pushes the active one and activates another, Reset
// brings back the one before. Every Set is paired with one Reset by its caller. Main thread.
#include <vector>

#include "engine/render/RenderTexture.h"

namespace Tarq {

class ActiveRenderTexture {
public:
    static void Set(Engine::RenderTexture* newTexture);
    static void Reset();
    static size_t Depth() { return oldRT().size(); }

private:
    static std::vector<Engine::RenderTexture*>& oldRT();
};

}  // namespace Tarq
