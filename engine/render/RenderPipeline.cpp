#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GLBackend.h"
#include "engine/render/Light.h"
#include "engine/render/NativePlugin.h"
#include "engine/render/RenderInternals.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {

struct Pipeline {
    bool installed = false;
    long frames = 0;
    RenderTexture* screen = nullptr;
    int screenAntiAliasing = 4;
    int depth = 0;  // cameras rendering inside cameras
    // Where the last image effect of the camera rendering now puts its picture.
    const RenderTexture* effectTarget = nullptr;
    Rect effectPixels;
};

Pipeline& pipeline() {
    static Pipeline* p = new Pipeline();
    return *p;
}

template <typename T>
std::vector<T*> EnabledOn(const GameObject& object) {
    std::vector<T*> out;
    for (Component* c : object.Components())
        if (auto* t = dynamic_cast<T*>(c); t != nullptr && c->isActiveAndEnabled()) out.push_back(t);
    return out;
}

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;
    int submesh;
    const Material* material;
    int queue;
};

// An interface draws in the order of its tree, as its layout reads it: a later sibling over an
// earlier one, a child over its parent, whenever each was made. Each item's key is the rank of its
// root (roots in the order their first renderer was made) and then its sibling indices downward.
void SortInTreeOrder(std::vector<DrawItem>& items) {
    std::vector<const GameObject*> roots;
    std::vector<std::vector<uint32_t>> keys;
    keys.reserve(items.size());
    std::vector<uint32_t> path;
    for (const DrawItem& item : items) {
        path.clear();
        const GameObject* o = &item.renderer->gameObject();
        for (const GameObject* parent = o->parent(); parent != nullptr; o = parent, parent = o->parent()) {
            const auto& siblings = parent->children();
            path.push_back(static_cast<uint32_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
        }
        auto root = std::find(roots.begin(), roots.end(), o);
        if (root == roots.end()) root = roots.insert(roots.end(), o);
        path.push_back(static_cast<uint32_t>(root - roots.begin()));
        keys.emplace_back(path.rbegin(), path.rend());
    }
    std::vector<size_t> index(items.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
        if (items[a].queue != items[b].queue) return items[a].queue < items[b].queue;
        return keys[a] < keys[b];
    });
    std::vector<DrawItem> sorted;
    sorted.reserve(items.size());
    for (size_t i : index) sorted.push_back(items[i]);
    items = std::move(sorted);
}

}  // namespace

namespace Detail {

ViewValues CameraLights() {
    ViewValues v;
    int i = 0;
    for (Light* light : Light::active()) {
        if (!light->isActiveAndEnabled()) continue;
        const Transform& t = light->transform();
        if (light->type == LightType::Directional) {
            Vector3 toward = -t.forward();
            v.lightPosition[i] = Vector4(toward, 0);
        } else {
            v.lightPosition[i] = Vector4(t.position(), 1);
        }
        Color c = light->color * light->intensity;
        v.lightColor[i] = Vector4(c.r, c.g, c.b, c.a);
        v.lightAttenuation[i] = Vector4(light->range, 0, 0, 0);
        if (++i == Light::MaxLights) break;
    }
    v.lightCount = i;
    v.ambient = RenderSettings::ambientLight;
    return v;
}

void SetEffectDestination(const RenderTexture* target, const Rect* pixels) {
    auto& p = pipeline();
    p.effectTarget = pixels != nullptr ? target : nullptr;
    if (pixels != nullptr) p.effectPixels = *pixels;
}

const Rect* EffectDestination(const RenderTexture* target) {
    const auto& p = pipeline();
    return p.effectTarget != nullptr && p.effectTarget == target ? &p.effectPixels : nullptr;
}

}  // namespace Detail

void RenderPipeline::Install() {
    auto& p = pipeline();
    if (p.installed) return;
    p.installed = true;
    FrameLoop::SetRenderStep([] { RenderFrame(); });
}

void RenderPipeline::Uninstall() {
    pipeline().installed = false;
    FrameLoop::SetRenderStep(nullptr);
}

bool RenderPipeline::installed() { return pipeline().installed; }
long RenderPipeline::framesRendered() { return pipeline().frames; }

RenderTexture& RenderPipeline::screen() {
    auto& p = pipeline();
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (p.screen == nullptr || p.screen->width() != w || p.screen->height() != h) {
        // The screen may be published as a global texture (the camera effects do): none then.
        Shader::ForgetGlobalTexture(p.screen);
        delete p.screen;
        p.screen = new RenderTexture(w, h, 24, RenderTextureFormat::ARGB32);
        p.screen->SetAntiAliasing(p.screenAntiAliasing);
    }
    return *p.screen;
}

int RenderPipeline::screenAntiAliasing() { return pipeline().screenAntiAliasing; }

void RenderPipeline::SetScreenAntiAliasing(int samples) {
    auto& p = pipeline();
    p.screenAntiAliasing = samples;
    if (p.screen != nullptr && p.screen->antiAliasing() != samples) {
        // Its samples are made with the GPU target: the picture starts again.
        p.screen->Release();
        p.screen->SetAntiAliasing(samples);
    }
}

void RenderPipeline::RenderFrame() {
    // The plugins' render-thread events come first, with or without a GPU: their copies go into
    // textures this frame draws.
    Detail::RunPluginEvents();
    GLBackend* gl = GLBackend::Get();
    if (gl == nullptr) {
        CamerasRendered().Raise();
        return;
    }
    // The screen starts each frame black: where no camera draws, nothing shows.
    gl->BindTarget(nullptr, nullptr);
    gl->Clear(true, true, Color(0, 0, 0, 1));
    for (Camera* camera : Camera::allCameras())
        if (camera->isActiveAndEnabled()) RenderCamera(*camera);
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(nullptr);
    gl->BindTarget(nullptr, nullptr);
    CamerasRendered().Raise();
    RenderTexture::SetActive(previous);
    ++pipeline().frames;
}

Signal<>& RenderPipeline::CamerasRendered() {
    static Signal<>* signal = new Signal<>();
    return *signal;
}

void RenderPipeline::RenderCamera(Camera& camera) {
    GLBackend* gl = GLBackend::Get();
    if (gl == nullptr) return;
    auto& p = pipeline();
    if (p.depth > 4) {
        Log::Error("Camera.Render: cameras render each other too deeply; stopped");
        return;
    }
    ++p.depth;
    Camera* previousCamera = Camera::current();
    RenderTexture* previousActive = RenderTexture::active();
    Camera::SetCurrent(&camera);

    std::vector<CameraEvents*> events;
    std::vector<ImageEffect*> effects;
    if (camera.hasGameObject()) {
        events = EnabledOn<CameraEvents>(camera.gameObject());
        effects = EnabledOn<ImageEffect>(camera.gameObject());
    }
    for (CameraEvents* e : events) e->OnPreCull();

    // What the camera sees, in drawing order. Building a mesh may leave one built before it stale
    // (a text whose glyphs grow the font's atlas moves every glyph of that font): then all are
    // built again, a few times at most (a full atlas keeps only the glyphs last asked for).
    std::vector<DrawItem> items;
    std::vector<const Renderer*> seen;
    for (int tries = 0; tries < 3; ++tries) {
        const uint64_t generation = MeshSource::Generation();
        items.clear();
        seen.clear();
        for (Renderer* r : Renderer::active()) {
            if (!r->isActiveAndEnabled()) continue;
            int layer = r->gameObject().layer();
            if (layer < 0 || layer > 31 || ((camera.cullingMask >> layer) & 1) == 0) continue;
            const Mesh* mesh = r->drawnMesh();
            if (mesh == nullptr) continue;
            seen.push_back(r);
            const auto& materials = r->sharedMaterials();
            int submeshes = mesh->subMeshCount();
            for (size_t i = 0; i < materials.size(); ++i) {
                // Materials past the last submesh draw the last submesh again.
                int s = std::min(static_cast<int>(i), submeshes - 1);
                items.push_back(
                    {r, mesh, s, materials[i], materials[i] != nullptr ? materials[i]->renderQueue() : RenderQueues::Geometry});
            }
        }
        if (MeshSource::Generation() == generation) break;
    }
    for (const Renderer* r : seen)
        for (RenderObjectEvents* e : EnabledOn<RenderObjectEvents>(r->gameObject())) e->OnWillRenderObject();
    // The queues read after the will-render calls, which may change them.
    for (auto& item : items)
        if (item.material != nullptr) item.queue = item.material->renderQueue();
    if (camera.orthographic)
        SortInTreeOrder(items);
    else
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.queue < b.queue; });

    RenderTexture* finalTarget = camera.colorTarget();
    RenderTexture* drawTarget = finalTarget;
    Rect pixels = camera.pixelRect();
    // With image effects the camera draws its picture alone into a temporary target of its pixel
    // rectangle's size; the last effect puts it into that rectangle of the camera's target.
    const int pictureWidth = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int pictureHeight = std::max(1, static_cast<int>(std::lround(pixels.height)));
    if (!effects.empty())
        drawTarget = RenderTexture::GetTemporary(pictureWidth, pictureHeight, 24,
                                                 finalTarget != nullptr ? finalTarget->format() : RenderTextureFormat::Default,
                                                 (finalTarget != nullptr ? *finalTarget : screen()).antiAliasing());
    const Rect viewport = effects.empty() ? pixels
                                          : Rect(0, 0, static_cast<float>(pictureWidth), static_cast<float>(pictureHeight));
    RenderTexture::SetActive(drawTarget);
    Detail::SetDepthTarget(drawTarget, effects.empty() ? camera.depthTarget() : nullptr);
    gl->BindTarget(drawTarget, effects.empty() ? camera.depthTarget() : nullptr);
    gl->SetViewport(viewport);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: gl->Clear(true, true, camera.backgroundColor); break;
        case CameraClearFlags::Depth: gl->Clear(true, false, camera.backgroundColor); break;
        case CameraClearFlags::Nothing: break;
    }

    ViewValues view = Detail::CameraLights();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.cameraPosition = camera.position();
    GL::PushMatrix();
    GL::LoadProjectionMatrix(view.projection);
    GL::SetModelview(view.view);

    for (CameraEvents* e : events) e->OnPreRender();
    gl->BindTarget(drawTarget, effects.empty() ? camera.depthTarget() : nullptr);
    gl->SetViewport(viewport);
    for (const DrawItem& item : items) {
        if (item.material == nullptr) continue;
        GLBackend::DrawCall call;
        call.mesh = item.mesh;
        call.submesh = item.submesh;
        call.material = item.material;
        call.objectToWorld = item.renderer->transform().localToWorldMatrix();
        int passes = std::max(1, item.material->passCount());
        for (int pass = 0; pass < passes; ++pass) {
            call.pass = pass;
            gl->Draw(call, view);
        }
    }
    for (CameraEvents* e : events) e->OnPostRender();
    GL::PopMatrix();

    if (!effects.empty()) {
        // The picture passes through each effect on its way to the camera's target.
        RenderTexture* source = drawTarget;
        for (size_t i = 0; i < effects.size(); ++i) {
            bool last = i + 1 == effects.size();
            RenderTexture* dest = last ? finalTarget
                                       : RenderTexture::GetTemporary(pictureWidth, pictureHeight, 0, source->format());
            RenderTexture::SetActive(dest);
            if (last) Detail::SetEffectDestination(finalTarget != nullptr ? finalTarget : &screen(), &pixels);
            effects[i]->OnRenderImage(source, dest);
            if (last) Detail::SetEffectDestination(nullptr, nullptr);
            RenderTexture::ReleaseTemporary(source);
            source = dest;
        }
    }
    Detail::SetDepthTarget(nullptr, nullptr);
    RenderTexture::SetActive(previousActive);
    Camera::SetCurrent(previousCamera);
    --p.depth;
}

}  // namespace Engine
