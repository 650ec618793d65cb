#pragma once
// The sound service as the star graph uses it: one sound of a category. The application's
// sound catalogue implements it and registers it in the service registry; without one the graph
// stays silent.
#include <string>

namespace Tarq::Sky::Stars {

class IAudio {
public:
    virtual ~IAudio() = default;
    virtual void PlayOneOfCategory(const std::string& category) = 0;
};

}  // namespace Tarq::Sky::Stars
