/*
 * Starts a load when the wanted LOD differs from the target; the loading itself is left to the
 * LoadTargetLOD override.
 */
#include "resources/loader/BaseResourceLoaderObject.h"

namespace Tarq {

void BaseResourceLoaderObject::LoadResources() {
    int32_t wanted = NeededLOD ? NeededLOD() : 0;
    if (wanted == targetLOD) return;
    // Stored before LoadTargetLOD runs, so a nested request for the same LOD returns above.
    targetLOD = wanted;
    _isLoading = true;
    LoadTargetLOD();
}

void BaseResourceLoaderObject::SetCacheZeroLodIsEnabled(bool enabled) {
    _cacheZeroLodIsEnabled = enabled;
    if (!enabled) ClearLodCache();
}

std::optional<int32_t> BaseResourceLoaderObject::Lod() const {
    if (!NeededLOD) return std::nullopt;
    return targetLOD;
}

}  // namespace Tarq
