/*
 * Makes nested render-target switches reversible through one process-wide stack.
 */
#include "framework/ActiveRenderTexture.h"

namespace Tarq {

std::vector<Engine::RenderTexture*>& ActiveRenderTexture::oldRT() {
    static std::vector<Engine::RenderTexture*> stack;
    return stack;
}

void ActiveRenderTexture::Set(Engine::RenderTexture* newTexture) {
    // Saves the current target before the switch, whatever it is, so that Reset can restore it.
    oldRT().push_back(Engine::RenderTexture::active());
    Engine::RenderTexture::SetActive(newTexture);
}

void ActiveRenderTexture::Reset() {
    auto& stack = oldRT();
    if (stack.empty()) return;
    Engine::RenderTexture::SetActive(stack.back());
    stack.pop_back();
}

}  // namespace Tarq
