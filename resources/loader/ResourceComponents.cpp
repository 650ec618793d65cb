/*
 * Describes the two loader components to the component registry, so that object templates can
 * create and configure them by name. Each property is bound either straight to a member or to a
 * setter lambda, and the source types share one table of names and values built first.
 */
#include "resources/loader/ResourceComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "resources/loader/LodResourceLoaderObject.h"
#include "resources/loader/PrefabResourceLoaderObject.h"

namespace Tarq {

void RegisterResourceComponents() {
    std::vector<std::pair<std::string, ResourceSourceType>> sources;
    // Walks the numeric values from 0 to LocalAssetBundle, which gives seven pairs such as
    // "LocalFile" with 5. It relies on the values having no gaps and on LocalAssetBundle being the
    // last; a type numbered after it would get no name here.
    for (int32_t i = 0; i <= static_cast<int32_t>(ResourceSourceType::LocalAssetBundle); ++i)
        sources.emplace_back(ToString(ResourceSourceType(i)), ResourceSourceType(i));

    using L = LodResourceLoaderObject;
    Engine::ComponentRegistry::Register<L>("LodResourceLoaderObject")
        .template Property<bool>("isAutoLoad", [](L& c, bool on) { c.isAutoLoad = on; })
        .template Property<bool>("cacheZeroLodIsEnabled", [](L& c, bool on) { c.SetCacheZeroLodIsEnabled(on); })
        .template Property<Engine::GameObject*>("meshFilter",
                                       [](L& c, Engine::GameObject* o) {
                                           // The template names an object, while the member holds
                                           // that object's mesh filter, so it is looked up here;
                                           // no object gives null.
                                           c.meshFilter = o ? o->GetComponent<Engine::MeshFilter>() : nullptr;
                                       })
        .template Property<Engine::GameObject*>("meshRenderer",
                                       [](L& c, Engine::GameObject* o) {
                                           c.meshRenderer = o ? o->GetComponent<Engine::MeshRenderer>() : nullptr;
                                       })
        .Field("shaders", &L::shaders)
        .Field("meshPath", &L::meshPath)
        .Enum("meshType", &L::meshType, sources)
        .Field("texturesPath", &L::texturesPath)
        .Enum("texturesType", &L::texturesType, sources)
        .Field("meshAndMaterialAreNotSynced", &L::meshAndMaterialAreNotSynced);

    using P = PrefabResourceLoaderObject;
    // The property names are the keys that templates write, so renaming one breaks the templates
    // that use it.
    Engine::ComponentRegistry::Register<P>("PrefabResourceLoaderObject")
        .template Property<bool>("isAutoLoad", [](P& c, bool on) { c.isAutoLoad = on; })
        .template Property<bool>("cacheZeroLodIsEnabled", [](P& c, bool on) { c.SetCacheZeroLodIsEnabled(on); })
        .Enum("sourceType", &P::sourceType, sources)
        .Field("sourcePath", &P::sourcePath);
}

}  // namespace Tarq
