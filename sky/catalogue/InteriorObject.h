#pragma once
#include <string>

namespace Tarq::Sky {

// One layer of a body's interior.
struct InteriorObject {
    std::string name;
    int parentID = 0;  // id of the body
    int layer = 0;     // order of the layer
    float radius = 0;
    float angle = 0;
};

}  // namespace Tarq::Sky
