/*
 * Forwards loading, unloading and readiness to the loader component; without one, the calls do
 * nothing and the surface never reports ready.
 */
#include "render/bodies/BaseLoadingSurface.h"

namespace Tarq::Sky::Bodies {

BaseResourceLoaderObject* BaseLoadingSurface::loader() const {
    // Kept once found; a template's loader is on the object from the start.
    if (!_loader) _loader = GetComponent<BaseResourceLoaderObject>();
    return _loader.get();
}

void BaseLoadingSurface::LoadResources() {
    if (auto* l = loader()) l->LoadResources();
}

void BaseLoadingSurface::UnloadResources() {
    if (auto* l = loader()) l->UnloadResources();
}

bool BaseLoadingSurface::IsReady() const {
    const auto* l = loader();
    return l != nullptr && l->IsReady();
}

void BaseLoadingSurface::LoadingComplete(int lod) {
    UpdateTransformation();
    UpdateMaterial();
}

void BaseLoadingSurface::Update() {
    UpdateTransformation();
    // Until the loader is ready only the matrix is written; the keyword lists reach the shared
    // material from the first ready frame on.
    if (IsReady()) UpdateMaterial();
}

}  // namespace Tarq::Sky::Bodies
