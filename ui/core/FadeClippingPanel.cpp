/*
 * Fades a panel's edges by passing its camera's picture through a shader. SetUpCamera gives the
 * picture a transparent background, and material() builds the shader's material and records which
 * axes have bands. OnRenderImage calls material() first, because the two flags it then reads are
 * set there.
 */
#include "ui/core/FadeClippingPanel.h"

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "ui/core/InterfaceShaders.h"

namespace Tarq::Interface {

const Engine::Shader* FadeClippingPanel::EdgeFadeShader() {
    InterfaceShaders::Register();
    return Engine::Shader::Find("Interface/FadeClipping");
}

void FadeClippingPanel::SetUpCamera() {
    ClippingPanel::SetUpCamera();
    clippingCamera->clearFlags = Engine::CameraClearFlags::SolidColor;
    clippingCamera->backgroundColor = Engine::Color(0, 0, 0, 0);
}

Engine::Material* FadeClippingPanel::material() {
    // Built once: a fadeShader assigned after that changes neither the material nor the flags.
    // While there is no shader, each call tries again.
    if (!m_Material && fadeShader) {
        m_Material = std::make_unique<Engine::Material>(fadeShader);
        hasVertical = fadeShader->FindProperty("_FadeTop") && fadeShader->FindProperty("_FadeBottom");
        hasHorizontal = fadeShader->FindProperty("_FadeLeft") && fadeShader->FindProperty("_FadeRight");
    }
    return m_Material.get();
}

void FadeClippingPanel::OnRenderImage(Engine::RenderTexture* src, Engine::RenderTexture* dest) {
    Engine::Material* m = material();
    if (!m) {
        Engine::Graphics::Blit(*src, dest);
        return;
    }
    float ps = PixelScale();
    float w = static_cast<float>(src->width()), h = static_cast<float>(src->height());
    if (hasVertical) {
        // Points become pixels, then a fraction: 10 points at scale 2 on a 100-pixel height give
        // 0.2.
        m->SetFloat("_FadeTop", topFade * ps / h);
        m->SetFloat("_FadeBottom", bottomFade * ps / h);
    }
    if (hasHorizontal) {
        m->SetFloat("_FadeLeft", leftFade * ps / w);
        m->SetFloat("_FadeRight", rightFade * ps / w);
    }
    Engine::Graphics::Blit(*src, dest, *m, 0);
}

}  // namespace Tarq::Interface
