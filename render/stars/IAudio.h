#pragma once
// The sound service: one sound of a category, or the interface's click. The application's sound
// catalogue implements it and registers it in the service registry; without one every caller stays
// silent.
#include <string>

namespace Tarq::Sky::Stars {

class IAudio {
public:
    virtual ~IAudio() = default;
    virtual void PlayOneOfCategory(const std::string& category) = 0;
    // One sound of "Buttons".
    virtual void PlayClick() = 0;
};

}  // namespace Tarq::Sky::Stars
