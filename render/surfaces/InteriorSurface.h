#pragma once
// A planet's cut-away interior, made by the surface mode "InteriorMode": the globe drawn as two
// parts (o1 fixed, o2 opening, both set on the template), whose opening part swings open about
// the vertical axis to `angle` degrees over `animationTime` seconds to show the layers inside.
// While it is shown, every material below the host compares the stencil "equal"
// ("_StencilInteriorComp" 3) and gets the host's opacity ("_Opacity"), so the globe, clouds and
// atmosphere are drawn only over the parts' shells; when it has closed, "not equal" (6) lets
// them draw everywhere again. (Each value goes to the materials whose shader declares it: the
// globes' and clouds' shaders compare by the first, the interior's own honours the second.) The two meshes and the layers' texture are loaded per body on the
// main loader:
//   <prefix>/Interiors/<tag>0, <prefix>/Interiors/<tag>1   meshes of o1 and o2
//   <prefix>/Interiors/Textures/<tag>                        main texture of o1's material 1
//                                                            (and 2, when it has three) and of
//                                                            o2's material 1
// prefix being PathManager::InteriorSurfacePathPrefix, from the packaged bundles when
// PathManager::UseStreamingAssets, else the local ones. Main thread.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "math/AnimatedEntity.h"
#include "math/Vector3D.h"
#include "render/bodies/BaseSurface.h"
#include "resources/loader/LodResource.h"

namespace Engine {
class Texture;
}

namespace Tarq::Sky {

class InteriorSurface : public Bodies::BaseSurface {
public:
    // The stencil comparisons written below the host ("equal" while shown, "not equal" after).
    static constexpr float StencilShown = 3;
    static constexpr float StencilHidden = 6;
    // The number of resources a load installs.
    static constexpr int ResourceCount = 3;

    InteriorSurface();

    // Stores the host, configures the loader (nothing), takes the parts' renderers.
    void Init(Bodies::BaseBody* body) override;
    // Opens from where o2 stands (when inactive or moving), else reports at once.
    void Show() override;
    // Closes from where o2 stands, then FinishHide; an inactive idle interior finishes at once.
    void Hide() override;
    // While shown: "_StencilInteriorComp" 3 and "_Opacity" on every shared material below the host.
    void UpdateMaterial() override;
    // Starts the three loads once until UnloadResources.
    void LoadResources() override;
    // Forgets the loads; later completions of them are ignored.
    void UnloadResources() override;
    // No "mvp1": the parts are drawn by the scene's own matrices.
    void UpdateTransformation(const Engine::Matrix4x4&) override {}
    void UpdateTransformation() override {}
    bool IsReady() const override { return countLoaded == ResourceCount; }

    // Deactivates, reports the hide, then "_StencilInteriorComp" 6 below the host.
    void FinishHide();

    // A point of the surface's frame in the scene's double-precision frame: the body's position
    // plus the surface's world rotation and scale.
    MathLib::Vector3D TransformPoint(const Engine::Vector3& w) const;
    MathLib::Vector3D InverseTransformPoint(const MathLib::Vector3D& w) const;
    // Pixels from the screen's centre where the viewer sees the point ((0, 0) behind it or
    // without a viewer).
    Engine::Vector2 LocalPointToScreenCentered(const Engine::Vector3& w) const;

    // Registers the component for templates ("o1", "o2", "angle", "animationTime" and the
    // common surface fields).
    static void RegisterComponent();

    float angle = 100;
    float animationTime = 2;
    Engine::Ref<Engine::GameObject> o1, o2;
    Engine::Ref<Engine::MeshRenderer> o1Renderer, o2Renderer;
    std::shared_ptr<LodResource<Engine::Mesh>> mesh1, mesh2;
    std::shared_ptr<LodResource<Engine::Texture>> tex1, tex2;
    MathLib::AnimatedQuaternion rotAnim;
    bool shown = false;
    int countLoaded = -1;

protected:
    // Advances the opening rotation by the frame time, then UpdateMaterial.
    void Update() override;

private:
    // The float on every shared material of every renderer below the host, inactive ones too.
    void SetBelowHost(const char* name, float value) const;
    // Runs `install` for a resource of the current load, then counts it.
    template <typename T, typename Install>
    std::function<void(std::shared_ptr<T>)> Completion(Install install);
    // Each load gets its own number, so that a completion of an unloaded one never counts.
    int _loadGeneration = 0;
};

}  // namespace Tarq::Sky
