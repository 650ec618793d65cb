#pragma once
// A constellation figure: its stars as vertices and its lines as arcs between them. Stars are
// shared between the two lists, so a vertex is the same object wherever it appears.
#include <memory>

#include "math/Graph.h"
#include "sky/catalogue/Star.h"

namespace Tarq::Sky {

using StarGraph = MathLib::Graph<std::shared_ptr<Star>>;

}  // namespace Tarq::Sky
