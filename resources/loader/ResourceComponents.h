#pragma once
// The resource layer's components that object templates may hold, registered at start-up:
//   "LodResourceLoaderObject": isAutoLoad, cacheZeroLodIsEnabled, meshFilter and meshRenderer
//       (objects of the instance by path; default: the component's own object), shaders,
//       meshPath, meshType, texturesPath, texturesType, meshAndMaterialAreNotSynced;
//   "PrefabResourceLoaderObject": isAutoLoad, cacheZeroLodIsEnabled, sourceType, sourcePath.
// Source types are written by their names ("EngineResource", "StreamingAssetsAssetBundle", ...).
namespace Tarq {

void RegisterResourceComponents();

}  // namespace Tarq
