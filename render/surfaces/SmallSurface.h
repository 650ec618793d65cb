#pragma once
// The surfaces of asteroids, dwarf planets and comets: where their mesh and texture come from
// (the body's own model and texture, downloaded or packaged, or the shared default sphere), and,
// with the high-quality projection, their own double-precision matrix with the depth range fitted
// around the body so that a tiny body near the camera draws without depth trouble. A body with no
// record among the elliptical objects is drawn as one without texture. Main thread.
#include "render/bodies/SolidSurface.h"

namespace Tarq::Sky {

class SmallSurface : public Bodies::SolidSurface {
public:
    void ConfigureLoader() override;
    void UpdateTransformation() override;
    using SolidSurface::UpdateTransformation;
};

class CometSurface : public SmallSurface {
public:
    // That of SmallSurface, then mesh and texture both under the comets' prefix.
    void ConfigureLoader() override;
};

}  // namespace Tarq::Sky
