#pragma once
// One show (Open) or hide of a named surface, queued on its body's SurfaceActionQueue. Main thread.
#include <cstddef>
#include <string>

namespace Tarq::Sky::Bodies {

class SurfaceAction {
public:
    SurfaceAction(std::string surfaceName, bool open) : SurfaceName(std::move(surfaceName)), Open(open) {}
    virtual ~SurfaceAction() = default;

    int priority = 0;
    std::string SurfaceName;
    bool Open = false;
    bool Playing = false;

    // Same class, name and direction.
    bool Equals(const SurfaceAction& other) const;
    // The name's hash, plus 1 for an open.
    std::size_t GetHashCode() const;
    // "/ " + name + " True /" or " False /".
    std::string Description() const;
};

}  // namespace Tarq::Sky::Bodies
