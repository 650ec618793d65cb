/*
 * Renders a body's ids, name, radius and scales as one line, starting like 31:3:Moon; flags and
 * model type are left out.
 */
#include "sky/catalogue/PlanetObject.h"

#include <sstream>

namespace Tarq::Sky {

std::string PlanetObject::ToString() const {
    std::ostringstream s;
    s << id << ':' << parentID << ':' << name << " radius: " << radius << " fakeRadiusScale: " << fakeRadiusScale
      << " fakeOrbitScale: " << fakeOrbitScale << " fakeGlobalScale: " << fakeGlobalScale;
    return s.str();
}

}  // namespace Tarq::Sky
