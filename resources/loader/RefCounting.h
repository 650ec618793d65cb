/*
 * Tells a caller through the returned count whether it took the first reference (1) or released
 * the last (0).
 */
#pragma once
// Reference counts keyed by the object itself (see IdentifiedRefCounting.h for the results).
// Not locked: main thread only.
#include <unordered_map>

#include "resources/loader/IdentifiedRefCounting.h"

namespace Tarq {

template <typename T>
class RefCounting {
public:
    // Returned for an empty object, which is never counted; no ordinary count comes near this
    // value.
    static constexpr int32_t Nothing = INT32_MIN;

    int32_t IncrementRefCount(const T& obj) {
        if (obj == T{}) return Nothing;
        auto& entry = _objToObjRefCount[obj];
        entry.Obj = obj;
        return ++entry.RefCount;
    }

    int32_t DecrementRefCount(const T& obj) {
        if (obj == T{}) return Nothing;
        auto it = _objToObjRefCount.find(obj);
        if (it == _objToObjRefCount.end()) {
            Engine::Log::Error("RefCounting.DecrementRefCount: ref count is already 0 for " + RefCountingText::Of(obj));
            return 0;
        }
        const int32_t count = --it->second.RefCount;
        // The entry goes with the last reference, and with it the map's copies of the object. Two
        // increments give 1 and 2, two decrements 1 and 0; a third finds no entry and logs an
        // error.
        if (count <= 0) _objToObjRefCount.erase(it);
        return count;
    }

private:
    std::unordered_map<T, ObjRefCount<T>> _objToObjRefCount;
};

}  // namespace Tarq
