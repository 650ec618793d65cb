#pragma once
// A body host: the scene component that shows a set of named surfaces of one body (Sun, planet,
// moon, small body, mission, satellite). It makes its main surfaces at Init and others on demand
// from the surface templates, keeps their colour, opacity and transformation in step, hands them
// every frame the double-precision view-projection matrix of its body provider ("mvp1"), takes
// part in transparent sorting and relays the main surface's will-render and loading-complete
// events and the sorter's order to the surfaces that subscribe. A change of surface mode
// (SetSurfaceMode) runs through the body's SurfaceActionQueue, which shows and hides surfaces
// one at a time; the queue starts once every surface of the body is ready.
//
// The body owns its surfaces' scene objects (children of its transform) and its provider.
// Main thread; the events are plain multicast events.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "math/AnimatedEntity.h"
#include "math/Vector3D.h"
#include "render/bodies/IBodyProvider.h"
#include "render/bodies/TransparentSorter.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Bodies {

class BaseSurface;
class SurfaceAction;
class SurfaceActionQueue;

class BaseBody : public Engine::Component, public TransparentSorter::ISortHelperObject {
public:
    // What the main surface tells the other layers before each draw; the raising surface keeps
    // one and refills it.
    class WillRenderInfo {
    public:
        int cameraId = 0;
        // 1 / (localDistance × cameraTan): one unit of the surface's local frame as a fraction of
        // half the screen height.
        float verticalScreenSize = 0;
        Engine::Vector3 localCameraPosition;
        Engine::Vector3 worldCameraPosition;
        float localDistance = 0;
        // Tangent of half the camera's vertical field of view.
        float cameraTan = 0;

        // Components carry no instance number here: a camera's address names it for the run.
        static int CameraIdOf(const void* camera) { return static_cast<int>(std::hash<const void*>{}(camera)); }
    };

    // The name under which bodies register with the sorter.
    static constexpr const char* SortMethodName = "OnTransparentSorted";

    BaseBody();
    ~BaseBody() override;

    // --- Transparent sorting.
    void OnTransparentSort(TransparentOrderInfo info) override;
    bool isActiveAndEnabled() const override { return Component::isActiveAndEnabled(); }
    Engine::Transform& transform() const override { return Component::transform(); }

    // Stores the three, takes the style colour, makes the action queue and the main surfaces
    // (active), sets opacity 1.
    virtual void Init(SolarObject* solarObject, std::unique_ptr<IBodyProvider> bodyObject, TransparentSorter* sorter);
    // Scale, then mvp1 from the provider, then every surface's UpdateTransformation(mvp1).
    virtual void UpdateTransformation();
    virtual void UpdateFadeColor(Engine::Color color);
    // True when every surface has the fade colour on (true with none).
    virtual bool EnabledFadeColor() const;
    virtual void SetEnabledFadeColor(bool enabled);
    virtual void UpdateScale() {}
    // The packaged globe meshes and sprite quads are of radius 0.5 (the primitives' own size): the
    // local scale that draws a body at its surface radius r is its diameter 2r. A mesh of another
    // radius is scaled by r over that radius.
    static constexpr float MeshRadius = 0.5f;
    static float ScaleForRadius(double radius, float meshRadius = MeshRadius) {
        return static_cast<float>(radius) / meshRadius;
    }
    virtual void UnloadResources();
    virtual void LoadResources();
    // Every surface is ready (true with none).
    virtual bool IsReady() const;
    virtual bool IsVisible() const { return _isVisible; }
    virtual void SetIsVisible(bool visible) { _isVisible = visible; }
    // True while the animated opacity's current value is not 0.
    virtual bool OpacityState() const;
    // Fades toward 1 (true) or 0 (false): 0.5 s, 0.05 s while the info view animates.
    virtual void SetOpacityState(bool state);
    // Transparent at once, no fade running: a hidden host about to be faded in.
    void ClearOpacity();
    virtual void ColorModeChanged();
    virtual int LODNumber() const;

    // --- Surfaces.
    // Makes (or takes the existing) surface under the body with that active flag; null when the
    // name has no template.
    BaseSurface* AddSurface(const std::string& surfaceName, bool active);
    void RemoveSurface(const std::string& surfaceName);
    bool HasSurface(const std::string& surfaceName) const;
    BaseSurface* GetSurface(const std::string& surfaceName) const;
    // Whether the surface's scene object is active (false for a surface the body lacks).
    bool SurfaceEnabled(const std::string& surfaceName) const;
    // A main surface name, or "Interior".
    bool IsMainSurface(const std::string& surfaceName) const;
    void EnableSurface(const std::string& surfaceName, bool immediate);
    void DisableSurface(const std::string& surfaceName, bool immediate);
    // Starts a change to the named mode (the empty name: the base mode, destroying what closes).
    void SetSurfaceMode(const std::string& mode);
    // Called by the queue when an action has finished.
    void SurfaceActionFinished(const SurfaceAction* action);

    // --- Events.
    void RaiseMainSurfaceWillRender(const WillRenderInfo& info);
    void RaiseMainSurfaceLoadingComplete(int lod, BaseSurface* surface);
    Engine::Signal<const WillRenderInfo&> eventMainSurfaceWillRender;
    Engine::Signal<int, BaseSurface*> eventMainSurfaceLoadingComplete;
    Engine::Signal<TransparentOrderInfo> eventTransparentSort;
    // After every finished surface action: the body and the surface name.
    static Engine::Signal<BaseBody*, const std::string&>& OnSurfaceChanged();

    void UpdateSolarObject(SolarObject* obj) { solarObject = obj; }
    float opacity() const { return _opacity; }
    // Copies a new value into every surface; the same value again touches nothing.
    void SetOpacity(float value);
    // "objectSatelliteSprite" for a satellite, else "objectColor" + the object's name.
    std::string GetColorName() const;
    Engine::Color mainColor() const { return _mainColor; }

    // The double-precision object matrix of a body drawn by that transform (see IBodyProvider).
    static void CalculateMatrix(Engine::Matrix4x4& mvp1, SolarObject& obj, const Engine::Transform& transform,
                                const MathLib::Vector3D& shift, bool withNeighbors);

    SolarObject* solarObject = nullptr;
    std::unique_ptr<IBodyProvider> bodyObject;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    // Set on the template: the surfaces this body can show, and its main ones (all of them when
    // none are named).
    std::vector<std::string> surfaceNames;
    std::vector<std::string> mainSurfaceNames;
    std::map<std::string, Engine::Ref<BaseSurface>> surfaces;
    std::vector<Engine::Ref<BaseSurface>> surfacesList;
    MathLib::AnimatedFloat animatedOpacity;
    std::unique_ptr<SurfaceActionQueue> actionQueue;
    // Set on the template: whether the body registers with the sorter.
    bool transparentSort = false;
    Engine::Ref<TransparentSorter> transparentSorter;
    // The queue waits for the body to be ready (set by a mode change).
    bool queueWaitsToLaunch = false;
    // The mode now in force is the empty one: closed surfaces are destroyed.
    bool baseModeOn() const { return _baseModeOn; }

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The per-frame step of every body: the opacity fade, UpdateTransformation, the waiting queue.
    void BaseUpdate();

    bool _isVisible = false;
    float _opacity = 1;
    Engine::Color _mainColor{1, 1, 1, 1};
    bool _baseModeOn = false;

private:
    Engine::Connection _styleChanged;
};

}  // namespace Tarq::Sky::Bodies
