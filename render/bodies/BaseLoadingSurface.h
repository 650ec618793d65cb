#pragma once
// A surface whose mesh and material come from a level-of-detail loader component on its own scene
// object (found on first use). Ready when the loader is; once ready, its material parameters are
// written every frame. Main thread.
#include "render/bodies/BaseSurface.h"
#include "resources/loader/BaseResourceLoaderObject.h"

namespace Tarq::Sky::Bodies {

class BaseLoadingSurface : public BaseSurface {
public:
    void LoadResources() override;
    void UnloadResources() override;
    bool IsReady() const override;
    // UpdateTransformation, then UpdateMaterial.
    virtual void LoadingComplete(int lod);

    // The loader on this scene object; null when it has none.
    BaseResourceLoaderObject* loader() const;

protected:
    // UpdateTransformation, then UpdateMaterial once the loader is ready.
    void Update() override;

private:
    mutable Engine::Ref<BaseResourceLoaderObject> _loader;
};

}  // namespace Tarq::Sky::Bodies
