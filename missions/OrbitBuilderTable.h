#pragma once
// The kind table: which builder makes the trajectory of each orbit kind of the mission list. A
// kind whose builder is not part of this build has none; its records are left out, not given the
// fallback point.
#include <memory>

#include "sky/catalogue/OrbitKind.h"

namespace Tarq::Sky {

class IObjects;
class OrbitBuilder;

class OrbitBuilderTable {
public:
    using Factory = std::unique_ptr<OrbitBuilder> (*)(IObjects& objects);

    // The maker of the kind's builder, or null.
    static Factory For(OrbitKind kind);
    // Whether the value names a kind of the table (0 Sputnik ... 40 Santa).
    static bool IsKind(int value) { return value >= 0 && value <= static_cast<int>(OrbitKind::Santa); }
};

}  // namespace Tarq::Sky
