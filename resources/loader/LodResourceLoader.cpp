#include "resources/loader/LodResourceLoader.h"

namespace Tarq {

bool LodResourceLoader::LodsToLookup::MoveNext() {
    if (!_started) {
        _started = true;
        if (_helper->ResourceLODLookupEnabled) {
            // The listed levels up to the first one above the request, highest first.
            const auto& list = _helper->ResourceLookupSortedLODList;
            size_t count = 0;
            if (_requested)
                while (count < list.size() && list[count] <= *_requested) ++count;
            for (size_t i = count; i > 0; --i) _sequence.emplace_back(list[i - 1]);
            _sequence.emplace_back(std::nullopt);
        }
    }
    if (_next >= _sequence.size()) return false;
    _current = _sequence[_next++];
    return true;
}

LodResourceLoader& LodResourceLoader::MainLoader() {
    static LodResourceLoader loader;
    return loader;
}

std::vector<LodResourceLoader::LookupStep> LodResourceLoader::LookupSteps(const LodResourceLoadParams& params,
                                                                          LodResourceType t) const {
    auto* simple = dynamic_cast<const LodSimpleResourceLoadParams*>(&params);
    const bool custom = simple && simple->CustomFullName;
    std::vector<std::optional<int32_t>> lods;
    if (_helper.ResourceLODLookupEnabled && params.Lod && !custom) {
        LodsToLookup walk = EnumerateLodsToLookup(params.Lod);
        while (walk.MoveNext()) lods.push_back(walk.Current());
    } else {
        lods.push_back(params.Lod);
    }
    const std::vector<ResourceSourceType> sources = _helper.GetSourceTypesToTry(params.SourceType, t);
    std::vector<LookupStep> steps;
    for (const auto& lod : lods)
        for (ResourceSourceType source : sources) steps.push_back({lod, source});
    return steps;
}

}  // namespace Tarq
