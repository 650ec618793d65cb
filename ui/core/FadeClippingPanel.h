#pragma once
// A clipping panel whose picture fades out towards its edges: its camera clears to transparent
// black, and after it has drawn, the picture passes through the edge-fade shader, which gets the
// width of each edge's fade band as a fraction of the picture's height ("_FadeTop",
// "_FadeBottom") or width ("_FadeLeft", "_FadeRight"). Without a shader the picture is copied
// unchanged. Main thread.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "ui/core/ClippingPanel.h"

namespace Tarq::Interface {

class FadeClippingPanel : public ClippingPanel {
public:
    const Engine::Shader* fadeShader = nullptr;
    // Widths of the fade bands, points.
    float topFade = 0, bottomFade = 0, leftFade = 0, rightFade = 0;
    bool hasVertical = false;
    bool hasHorizontal = false;

    // Made from fadeShader on first use; none without a shader.
    Engine::Material* material();
    // The camera's picture on its way to dest.
    void OnRenderImage(const Engine::RenderTexture& src, Engine::RenderTexture* dest);

protected:
    void SetUpCamera() override;

private:
    std::unique_ptr<Engine::Material> m_Material;
};

}  // namespace Tarq::Interface
