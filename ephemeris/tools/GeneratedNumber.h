#pragma once
// How the build-time generators write a coefficient into a generated source: enough digits that
// the compiled double is the one read from the data file.
#include <cstdio>
#include <string>

namespace Generators {

inline std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace Generators
