#pragma once
// The level-of-detail resource loader: finds meshes, textures, templates and materials by a
// logical name and a level of detail. This part holds its settings (Helper) and the order in
// which one lookup walks the levels and the sources:
//
//   levels   with the lookup enabled, a level asked and no CustomFullName: from the highest
//            listed level not above the request down the list, then the bare name ("no level");
//            otherwise only the requested level (or the bare name);
//   sources  per level, the source the parameters name, else the type's default source, else
//            its priority list, in order; levels take precedence over sources.
//
// The first source that delivers ends the lookup. Main thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "resources/loader/LodResourceLoadParams.h"
#include "resources/loader/LodResourceLoaderHelper.h"

namespace Tarq {

class LodResourceLoader {
public:
    // The levels to try for one request, computed from the settings when first advanced (not
    // when made); it cannot be restarted.
    class LodsToLookup {
    public:
        LodsToLookup(const LodResourceLoaderHelper& helper, std::optional<int32_t> requested)
            : _helper(&helper), _requested(requested) {}
        // Moves to the next level; false at the end.
        bool MoveNext();
        // The level moved to (none: the bare name).
        std::optional<int32_t> Current() const { return _current; }

    private:
        const LodResourceLoaderHelper* _helper;
        std::optional<int32_t> _requested;
        bool _started = false;
        std::vector<std::optional<int32_t>> _sequence;
        size_t _next = 0;
        std::optional<int32_t> _current;
    };

    // One step of a lookup: a level (none: the bare name) in one source.
    struct LookupStep {
        std::optional<int32_t> lod;
        ResourceSourceType source;
        bool operator==(const LookupStep&) const = default;
    };

    static LodResourceLoader& MainLoader();

    LodResourceLoaderHelper& Helper() { return _helper; }
    const LodResourceLoaderHelper& Helper() const { return _helper; }

    // With the default list 0..16: a request for 3 yields 3, 2, 1, 0, no level; 20 yields 16 down
    // to 0, no level; -1 only no level; with the lookup disabled, nothing.
    LodsToLookup EnumerateLodsToLookup(std::optional<int32_t> lod) const { return {_helper, lod}; }

    // Every (level, source) a lookup of these parameters tries, in order.
    std::vector<LookupStep> LookupSteps(const LodResourceLoadParams& params, LodResourceType t) const;

private:
    LodResourceLoaderHelper _helper;
};

}  // namespace Tarq
