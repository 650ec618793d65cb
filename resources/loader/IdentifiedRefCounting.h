#pragma once
// Reference counts of shared objects: IdentifiedRefCounting counts the holders of an object stored
// under an identifier (a path, an asset id, a cache key), so that a later request finds it by the
// identifier and a release needs only the object; RefCounting (RefCounting.h) counts by the
// object itself. Neither loads or frees anything: the caller reads the count a call returns and
// releases the object when a decrement returns exactly 0.
//
// Results: the new count; Nothing (the smallest 32-bit integer) when there was nothing to count
// (the empty identifier, which is K{}, or a null object); 0 after a logged refusal. Misuse never
// throws and leaves the maps as they were. Not locked: main thread only.
//
// K needs ==, std::hash (or the Hash given) and a text form for the log (a string, a number, or a
// ToString() member); T is a pointer-like object type (null is T{}).
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace Tarq {

namespace RefCountingText {

template <typename V>
std::string Of(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        return std::to_string(value);
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires { value->ToString(); }) {
        return value ? value->ToString() : std::string("null");
    } else if constexpr (requires { value.get(); }) {
        std::ostringstream out;
        out << static_cast<const void*>(value.get());
        return out.str();
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace RefCountingText

template <typename T>
struct ObjRefCount {
    T Obj{};
    int32_t RefCount = 0;
};

template <typename K, typename T, typename Hash = std::hash<K>>
class IdentifiedRefCounting {
public:
    static constexpr int32_t Nothing = INT32_MIN;

    // The object stored under the identifier; null for the empty identifier or one without
    // references. Changes no count.
    T GetCachedObj(const K& id) const {
        if (id == K{}) return T{};
        auto it = idToObjRefCount.find(id);
        return it == idToObjRefCount.end() ? T{} : it->second.Obj;
    }

    // One reference more. A first reference needs the object (else it is refused: 0); later ones
    // keep the stored object and ignore `obj`, which may be null.
    int32_t IncrementRefCount(const K& id, const T& obj) {
        if (id == K{}) return Nothing;
        auto it = idToObjRefCount.find(id);
        if (it == idToObjRefCount.end()) {
            if (obj == T{}) {
                Engine::Log::Error("IdentifiedRefCounting.IncrementRefCount: null obj for the first ref increment: " +
                                   RefCountingText::Of(id));
                return 0;
            }
            it = idToObjRefCount.emplace(id, ObjRefCount<T>{obj, 0}).first;
            objToTid[obj] = id;  // replaces an earlier identifier of the same object
        }
        return ++it->second.RefCount;
    }

    // One reference less for the identifier the object is stored under; an object never stored
    // (or null) gives Nothing without a log.
    int32_t DecrementRefCount(const T& obj) {
        if (obj == T{}) return Nothing;
        auto it = objToTid.find(obj);
        return DecrementRefCountById(it == objToTid.end() ? K{} : it->second);
    }

    // One reference less for the identifier (an identifier without references is logged: 0).
    int32_t DecrementRefCount(const K& id)
        requires(!std::is_same_v<K, T>)
    {
        return DecrementRefCountById(id);
    }
    int32_t DecrementRefCountById(const K& id) {
        if (id == K{}) return Nothing;
        auto it = idToObjRefCount.find(id);
        if (it == idToObjRefCount.end()) {
            Engine::Log::Error("IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for " +
                               RefCountingText::Of(id));
            return 0;
        }
        const int32_t count = --it->second.RefCount;
        if (count <= 0) {
            auto back = objToTid.find(it->second.Obj);
            if (back != objToTid.end() && back->second == id) objToTid.erase(back);
            idToObjRefCount.erase(it);
        }
        return count;
    }

    // For inspection: the identifiers with references, and one identifier's count (0 without).
    size_t size() const { return idToObjRefCount.size(); }
    int32_t RefCount(const K& id) const {
        auto it = idToObjRefCount.find(id);
        return it == idToObjRefCount.end() ? 0 : it->second.RefCount;
    }

private:
    std::unordered_map<K, ObjRefCount<T>, Hash> idToObjRefCount;
    std::unordered_map<T, K> objToTid;
};

}  // namespace Tarq
