#pragma once
// Scene lights, as shader values: each frame every camera hands the enabled lights of active
// objects (up to eight, directional first, then in creation order) to the shaders as
// z_LightPosition[i] (a directional light: the direction toward the light, w = 0, the light
// shining along its transform's +z; a point light: its world position, w = 1), z_LightColor[i]
// (colour times intensity), z_LightAttenuation[i] (x: range) and z_LightCount, with the scene's
// ambient colour in z_AmbientColor. Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    static constexpr int MaxLights = 8;
    static std::vector<Light*> active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _order;
};

struct RenderSettings {
    static Color ambientLight;
};

}  // namespace Engine
