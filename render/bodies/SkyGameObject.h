#pragma once
// The common base of every scene component that draws a sky object. The application installs
// getSorter (its sky camera's transparent sorter) before the first body is made. Main thread.
#include <functional>

#include "engine/core/Component.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky::Bodies {

class TransparentSorter;

class SkyGameObject : public Engine::Component {
public:
    using GetTransparentSorter = std::function<TransparentSorter*()>;

    static inline GetTransparentSorter getSorter;
    // What getSorter gives; null while it is not installed.
    static TransparentSorter* transparentSorter() { return getSorter ? getSorter() : nullptr; }

    // The sky object drawn.
    virtual Sky::SkyObject* skyObject() const = 0;
};

}  // namespace Tarq::Sky::Bodies
