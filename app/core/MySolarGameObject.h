#pragma once
// Passive scene components the scene data may hold: MySolarGameObject places its object at a
// solar object's drawn position and turns it with the body (nothing in the application sets
// one); ShadersList only holds shaders so that they are part of the build. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Shader.h"

namespace Tarq::Sky {
class SolarObject;
}

namespace Tarq {

class MySolarGameObject : public Engine::Component {
public:
    // Binds the object: both orbit multipliers of its body model 1, the scale its radius at the
    // maximal zoom (at least 0.01).
    void Set(Sky::SolarObject* obj);

    Sky::SolarObject* solarObject = nullptr;

protected:
    // The object's position, and its body's rotation at the clock's date.
    void Update() override;
};

class ShadersList : public Engine::Component {
public:
    std::vector<const Engine::Shader*> list;  // scene data
};

}  // namespace Tarq
