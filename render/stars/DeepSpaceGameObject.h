#pragma once
// Deep-sky objects (nebulae, clusters, galaxies). Each shows a small marker (its child `point`)
// while it is small on screen and cross-fades to its own picture as it grows: with m the
// object's minimal pixel size and s its pixel size, x = (s - (fadePointColorRate + 1) m) / m;
// the marker fades in over the band x from -fadePointColorRate to 0 (s from m to 5m with the
// default rates) and the picture over x from 0 to fadeColorRate (5m to 9m), the marker giving
// way to it. A busy object (selected, tracked, in the info view) keeps its marker. The object
// stands at distance 1 in its direction, scaled to its true angular size; its marker and
// picture are drawn with the double-precision projection of the sky core ("mvp1").
//
// DeepSpaceImageGameObject (a flat picture and its alpha mask) and DeepSpaceModelGameObject with
// GalaxyGameObject and GlobularGameObject (point-cloud models) load their pictures from the local
// asset bundles below PathManager::DSOPathPrefix. Main thread.
#include <memory>

#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"
#include "math/AnimatedEntity.h"
#include "math/QuaternionD.h"
#include "render/bodies/SkyGameObject.h"
#include "sky/catalogue/DeepSpaceObject.h"

namespace Tarq::Sky::Stars {

class DeepSpaceGameObject : public Bodies::SkyGameObject {
public:
    // The marker and picture fractions at pixel size s of an object of minimal pixel size m.
    struct Fades {
        float x = 0;       // the size in the band's units
        float body = 0;    // the picture's part
        float marker = 0;  // the marker's part
    };
    static Fades FadesAt(float s, float m, bool busy, float fadePointColorRate = 4, float fadeColorRate = 4);

    std::shared_ptr<DeepSpaceObject> dso;
    Engine::Color color{1, 1, 1, 1};
    float fadePointColorRate = 4;
    float fadeColorRate = 4;
    MathLib::AnimatedFloat opacityAnimation;
    float bodyOpacity = 0;
    Engine::GameObject* point = nullptr;
    Engine::MeshFilter* pointMeshFilter = nullptr;
    Engine::MeshRenderer* pointRenderer = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();

    Sky::SkyObject* skyObject() const override { return dso.get(); }
    virtual void UpdateColor(Engine::Color color, float pointAlpha, float bodyAlpha);
    virtual void LoadResources() {}
    virtual void ResourcesLoaded();
    // Fades the picture toward shown (true) or hidden; true when nothing more will change.
    virtual bool ShowVisibily(bool value);
    virtual void Rotate(const MathLib::QuaternionD& rotation);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The fractions of this frame.
    Fades CurrentFades() const;

private:
    Engine::Connection _styleChanged;
};

class DeepSpaceImageGameObject : public DeepSpaceGameObject {
public:
    std::shared_ptr<void> lodTexture, lodAlphaTexture;  // the loaded handles (LodResource<Texture>)
    Engine::Texture* texture = nullptr;
    Engine::Texture* alphaTexture = nullptr;
    float fadeFovRate = 40;
    float fadeFovMax = 0.7f;

    // The picture's dimming at a field of view (degrees): 1 to fadeFovRate, down to
    // 1 - fadeFovMax at (1 + fadeFovMax) x fadeFovRate and wider.
    float FovFactor(float fieldOfView) const;
    void LoadResources() override;
    void Rotate(const MathLib::QuaternionD&) override {}
    // Installs a loaded picture or mask (null: none); both present start the fade-in.
    void SetImage(Engine::Texture* image, Engine::Texture* mask);

protected:
    void Update() override;
};

}  // namespace Tarq::Sky::Stars
