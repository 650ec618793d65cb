#pragma once
// The Sun's lens flares: a row of sprite quads that the shader "Tarq/Flares" lays out on the line
// from the Sun's place on screen through the screen's centre. The component builds one mesh with
// a quad per flare item once, before its first frame; then, each time a camera is about to draw
// it, it writes the Sun's viewport position (mapped to [-1, 1]), the camera's aspect, the line's
// angle, and a size and opacity taken from the camera's distance to the flare object through a
// fixed table. The opacity fades to 0 over a quarter second when the Sun leaves the screen, lies
// behind the camera, or a collider stands between the camera and the Sun (a ray cast no further
// than the Sun, so that what lies beyond it hides nothing).
//
// The flare object stands at the Sun; its `baseBody` is the Sun's body host, whose main surface
// tells, camera by camera, that it is about to be drawn: only a camera the host has told about
// sees flares. Each parameter is written to the material only when it changes.
//
// Mesh contract (one quad per item, in item order, corners top-left, top-right, bottom-left,
// bottom-right): position (item size / the largest item size, item position, 0) at all four
// corners; colour the item's colour; normal the corner (±1, ±1, 0); uv the corners of the item's
// sprite rectangle in its texture. Main thread.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "math/AnimatedEntity.h"
#include "render/bodies/BaseBody.h"
#include "resources/helpers/Helper.h"

namespace Tarq::Sky {

// One flare sprite (template data). The flags are kept as the data gives them; nothing reads them.
struct FlareItem {
    SpriteRect sprite;
    // Place along the flare line: 0 at the Sun, 0.5 at the screen's centre, 1 opposite the Sun.
    float position = 0;
    float size = 0;
    Engine::Color color{1, 1, 1, 1};
    bool useLightColor = true;
    bool rotate = false;
    bool zoom = true;
    bool fade = true;
};

class Flares : public Engine::Component, public Engine::RenderObjectEvents {
public:
    struct RenderInfo {
        Bodies::BaseBody::WillRenderInfo info;
        float lastAngle = 0;
        MathLib::AnimatedFloat visibilityAnim;
    };

    // One row of the distance table; the values between the previous row's distance and this
    // one's are interpolated linearly.
    struct VisibilityInfo {
        float prevDistance = 0;
        float distance = 0;
        float opacity = 0;
        float size = 0;
        float prevOpacity = 0;
        float prevSize = 0;
        float GetSize(float d) const { return prevSize + Part(d) * (size - prevSize); }
        float GetOpacity(float d) const { return prevOpacity + Part(d) * (opacity - prevOpacity); }

    private:
        // (d - prevDistance) / (distance - prevDistance), at most 1; 0 for equal distances or
        // below the previous distance.
        float Part(float d) const;
    };

    static constexpr const char* ShaderName = "Tarq/Flares";
    // Seconds of the fade when the Sun is hidden or shown.
    static constexpr float FadeTime = 0.25f;
    // What a camera without a record gets.
    static constexpr float DefaultSize = 0.15f;

    Flares();
    ~Flares() override;

    // Template data.
    std::vector<FlareItem> items;
    Bodies::BaseBody* baseBody = nullptr;
    float opacity = 0.5f;
    bool immediateFlares = false;

    std::unique_ptr<Engine::Material> material;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    // Camera id -> its record; the records in order of creation.
    std::map<int, RenderInfo*> cameras;
    std::vector<std::unique_ptr<RenderInfo>> renderInfoList;
    // Distances in scene units from the camera to the flare object.
    std::vector<VisibilityInfo> visibilityArray;

    // The parameter values last written to the material.
    std::optional<Engine::Vector2> _lastSunPosition;
    std::optional<float> _lastCameraAspect, _lastAngle, _lastSize, _lastOpacity;

    // One mesh of a quad per item (see above) into meshFilter; the main texture = the last item's
    // sprite texture (all sprites share one).
    void RegenerateMeshes();
    void OnMainSurfaceWillRender(const Bodies::BaseBody::WillRenderInfo& info);
    // The first row whose distance is beyond d; the last row when there is none.
    const VisibilityInfo& GetVisibilityInfoByDistance(float d) const;

    void SetSunPosition(const Engine::Vector2& sun);
    void SetCameraAspect(float aspect);
    void SetAngle(float angle);
    void SetSize(float size);
    void SetOpacity(float value);

    // The per-camera step: Camera::current() is about to draw the flares.
    void OnWillRenderObject() override;

protected:
    void Start() override;
    void Update() override;
    // The host outlives a flare object destroyed on its own: the handler goes with the component.
    void OnDestroy() override;

private:
    Engine::Connection _willRender;
};

}  // namespace Tarq::Sky
