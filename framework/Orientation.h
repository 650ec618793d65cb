#pragma once
// Watches the screen size each frame and tells the interface when it changes (a rotation, a
// window resize), so layouts can be rebuilt. The first frame only records the size.
#include "engine/core/Signal.h"
#include "framework/Singleton.h"

namespace Tarq {

class Orientation : public Singleton<Orientation> {
public:
    static constexpr int UNDEFINED_SIZE = -1;
    Engine::Signal<> OrientationChanged;

protected:
    void Update() override;

private:
    int _previousScreenWidth = UNDEFINED_SIZE;
    int _previousScreenHeight = UNDEFINED_SIZE;
};

}  // namespace Tarq
