#pragma once
// The key of the one search item of a sky object: its id and its type, read once.
#include <cstddef>
#include <functional>

#include "sky/SkyObject.h"

namespace Tarq::Zandrel::Search {

struct SkyObjectIdentity {
    explicit SkyObjectIdentity(const Sky::SkyObject& obj) : Id(obj.id()), Type(obj.type()) {}
    int Id;
    Sky::SkyObjectType Type;
    bool operator==(const SkyObjectIdentity&) const = default;
};

}  // namespace Tarq::Zandrel::Search

template <>
struct std::hash<Tarq::Zandrel::Search::SkyObjectIdentity> {
    size_t operator()(const Tarq::Zandrel::Search::SkyObjectIdentity& key) const noexcept {
        return static_cast<size_t>(key.Id) ^ static_cast<size_t>(key.Type);
    }
};
