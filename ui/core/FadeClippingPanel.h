#pragma once
// A clipping panel whose picture fades out towards its edges: its camera clears to transparent
// black, and after it has drawn, the picture passes (as the camera's image effect) through the
// edge-fade shader, which gets the width of each edge's fade band as a fraction of the picture's
// height ("_FadeTop", "_FadeBottom") or width ("_FadeLeft", "_FadeRight") for the bands the shader
// declares. Without a shader the picture is copied unchanged. Main thread.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "ui/core/ClippingPanel.h"

namespace Tarq::Interface {

class FadeClippingPanel : public ClippingPanel, public Engine::ImageEffect {
public:
    const Engine::Shader* fadeShader = nullptr;
    // Widths of the fade bands, points.
    float topFade = 0, bottomFade = 0, leftFade = 0, rightFade = 0;
    // The shader declares both "_FadeTop" and "_FadeBottom", or both "_FadeLeft" and "_FadeRight".
    bool hasVertical = false;
    bool hasHorizontal = false;

    // The interface's edge-fade shader, "Interface/FadeClipping".
    static const Engine::Shader* EdgeFadeShader();

    // Made from fadeShader on first use; none without a shader.
    Engine::Material* material();
    // The camera's picture on its way to dest (null: the screen).
    void OnRenderImage(Engine::RenderTexture* src, Engine::RenderTexture* dest) override;

protected:
    void SetUpCamera() override;

private:
    std::unique_ptr<Engine::Material> m_Material;
};

}  // namespace Tarq::Interface
