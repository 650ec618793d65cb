#pragma once
// Turns the engine light on its scene object so that it shines from the Sun toward the object,
// every frame after the updates (when the Sun has moved), and switches the light by reference
// counting for scene content. The last one created answers `instance()`. Main thread.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Light.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

class AutoLightDir : public Engine::Component {
public:
    AutoLightDir();
    ~AutoLightDir() override;

    static AutoLightDir* instance() { return _instance; }

    // Enables the light once the count is above 0.
    void AddRef();
    // Disables the light once the count is 0 or less.
    void RemoveRef();
    // Turns the object's rotation to look along (object − Sun); identity at the Sun.
    void Turn();

    int refValue = 0;
    Engine::Light* light = nullptr;
    SolarObject* _sun = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine AfterUpdates();
    static inline AutoLightDir* _instance = nullptr;
};

}  // namespace Tarq::Sky
