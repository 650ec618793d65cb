#pragma once
// Instantiates an object template of the target LOD under its own object, loading it through
// the main loader's queue. The instance is placed at the object's origin (local position zero,
// no rotation, scale one); the previous instance goes when a new one is made. An unload asked
// while a load is in flight only marks the load, whose result is then dropped and reported as a
// failure; a failure drops the target to -1, so that the next poll loads again. With
// CacheZeroLodIsEnabled a LOD-0 template is kept for instant reuse. Main thread.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ICancelable.h"
#include "resources/loader/BaseResourceLoaderObject.h"
#include "resources/loader/LodResource.h"
#include "resources/loader/ResourceSourceType.h"

namespace Tarq {

class PrefabResourceLoaderObject : public BaseResourceLoaderObject {
public:
    void LoadTargetLOD() override;
    void UnloadResources() override;
    // A template is held and its instance exists.
    bool IsReady() const override;
    void ClearLodCache() override;

    ResourceSourceType sourceType = ResourceSourceType::EngineResource;
    std::string sourcePath;
    std::shared_ptr<LodResource<Engine::ObjectTemplate>> lodObject;
    bool cancelLoading = false;
    Engine::Ref<Engine::GameObject> lodGameObject;


private:
    void Completion(std::shared_ptr<LodResource<Engine::ObjectTemplate>> objectTemplate);

    std::map<int32_t, std::shared_ptr<LodResource<Engine::ObjectTemplate>>> _lodCache;
    std::shared_ptr<ICancelable> _loadWork;
};

}  // namespace Tarq
