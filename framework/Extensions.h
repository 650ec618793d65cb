#pragma once
// Small extensions used all over: raising an event only when it has handlers, a map lookup with a
// default, and the next declared value of an enumeration.
#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/Signal.h"

namespace Tarq {

struct Extensions {
    // Calls the handlers with the arguments when there are any; nothing otherwise.
    template <typename... Args, typename... Values>
    static void Raise(const Engine::Signal<Args...>& event, Values&&... args) {
        if (event.HasHandlers()) event.Raise(std::forward<Values>(args)...);
    }
};

struct DictionaryExtensions {
    // The map's value for the key, else the default; the map is not changed.
    template <typename Map, typename Key, typename Value>
    static typename Map::mapped_type GetOrElse(const Map& dictionary, const Key& key, const Value& defaultValue) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type(defaultValue) : it->second;
    }
};

// The declared values of an enumeration, for Next: specialise with
//   template <> struct EnumValues<MyEnum> { static constexpr std::array values{MyEnum::A, MyEnum::B}; };
template <typename E>
struct EnumValues;

struct EnumExtensions {
    // The declared value that follows `src` in ascending order; after the last comes the first;
    // a value that is not declared gives the first.
    template <typename E>
    static E Next(E src) {
        auto sorted = EnumValues<E>::values;
        std::sort(sorted.begin(), sorted.end());
        auto it = std::find(sorted.begin(), sorted.end(), src);
        if (it == sorted.end() || ++it == sorted.end()) return sorted.front();
        return *it;
    }
};

}  // namespace Tarq
