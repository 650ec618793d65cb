#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarq::Sky {

// Display data of a nebula's three-dimensional model, keyed by the deep-sky object's id.
struct DSONebulaInfo {
    int id = 0;
    float fade = 0;
    float scale = 0;
    float angle = 0;  // degrees about the axis below
    float axisX = 0;
    float axisY = 0;
    float axisZ = 0;
    float ra = 0;   // hours
    float dec = 0;  // degrees

    // Rotation by `angle` degrees about the stored axis.
    Engine::Quaternion BaseRotation() const;
    Engine::Vector3 BaseAxis() const { return {axisX, axisY, axisZ}; }
    void SetBaseAxis(const Engine::Vector3& axis) {
        axisX = axis.x;
        axisY = axis.y;
        axisZ = axis.z;
    }
    // The world direction of (ra, dec), in single precision.
    Engine::Vector3 position() const;
};

}  // namespace Tarq::Sky
