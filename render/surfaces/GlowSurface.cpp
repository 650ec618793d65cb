/*
 * Runs a self-fading transparent layer around a body. Init and OnEnable attach it to the body's
 * events, which set the material's queue and distance variant, while Update drives the per-frame
 * material write. Most writers skip a null planesMaterial, so events may arrive before the
 * material is made.
 */
#include "render/surfaces/GlowSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "resources/helpers/Helper.h"
#include "resources/helpers/ProceduralMesh.h"

namespace Tarq::Sky {

void GlowSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    alphaAnim.StartAnimation(1.0f, 0.0f, MathLib::Curve::NonLinear, 0);
    // The template enabled the surface before it had a host.
    if (isActiveAndEnabled()) _links.Follow(baseBody, this);
}

void GlowSurface::Show() { FadeShow(alphaAnim, animationTime); }

void GlowSurface::Hide() { FadeHide(alphaAnim, animationTime); }

void GlowSurface::UpdateFadeColor(Engine::Color color) {
    if (planesMaterial) planesMaterial->SetColor("_FadeColor", color);
}

void GlowSurface::OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info) {
    SwitchFakeDistance(info.verticalScreenSize, planesMaterial.get());
}

void GlowSurface::OnTransparentSorted(Bodies::TransparentOrderInfo info) {
    // The step of 10 leaves room between neighbouring bodies: order 2 gives the base + 20, order 3
    // the base + 30.
    if (planesMaterial) planesMaterial->SetRenderQueue(RenderQueueBase() + 10 * info.order);
}

void GlowSurface::Update() {
    UpdateTransformation();
    UpdateMaterial();
}

void GlowSurface::OnEnable() { _links.Follow(baseBody, this); }

void GlowSurface::OnDisable() { _links.Reset(); }

void GlowSurface::OnDestroy() {
    // planesMaterial is owned here and the renderer is given a plain pointer, so it is detached
    // before the material is freed. A different material set on the renderer meanwhile is left
    // alone.
    if (meshRenderer && meshRenderer->sharedMaterial() == planesMaterial.get()) meshRenderer->SetSharedMaterial(nullptr);
    planesMaterial.reset();
}

// Each call moves the fade on by a whole frame time, so a second call in one frame would double
// its speed.
float GlowSurface::AdvanceFade() { return alphaAnim.Update(Engine::Time::deltaTime()); }

void GlowSurface::WritePlaneParameters(Engine::Color color, float fade) {
    if (!planesMaterial) return;
    const float k = opacity() * fade;
    planesMaterial->SetColor("_Color", Engine::Color(color.r * k, color.g * k, color.b * k, color.a * k));
    const Engine::Vector3 p = transform().position();
    planesMaterial->SetVector("_WorldPosition", Engine::Vector4(p.x, p.y, p.z, 0));
    Helper::SetKeywords(planesMaterial.get(), keywordsOn, keywordsOff);
}

void GlowSurface::DrawWithPlanesMaterial() {
    Engine::MeshRenderer* renderer = Helper::GetOrAddComponent<Engine::MeshRenderer>(&gameObject());
    renderer->SetSharedMaterial(planesMaterial.get());
    meshRenderer = renderer;
}

void GlowSurface::DrawMesh(Engine::Mesh* mesh) {
    Engine::MeshFilter* filter = Helper::GetOrAddComponent<Engine::MeshFilter>(&gameObject());
    filter->SetSharedMesh(mesh);
    meshFilter = filter;
}

// Pop must come before Discard, which empties the builder for its next user. The caller owns the
// result, which may be null.
std::unique_ptr<Engine::Mesh> GlowSurface::TakeQuads() {
    EngineLib::ProceduralMesh::SplitQuads();
    std::unique_ptr<Engine::Mesh> mesh = EngineLib::ProceduralMesh::Pop();
    EngineLib::ProceduralMesh::Discard(true);
    if (mesh) mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Tarq::Sky
