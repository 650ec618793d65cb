#pragma once
// Conversions around the centre of a camera's pixel rectangle (W x H): a centred point has its
// origin at the rectangle's centre.
#include "engine/render/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarq {

class CameraExtensions {
public:
    static Engine::Vector2 ScreenToScreenCenteredPoint(const Engine::Camera& cam, Engine::Vector2 p);
    static Engine::Vector3 ScreenToScreenCenteredPoint(const Engine::Camera& cam, Engine::Vector3 p);
    static Engine::Vector2 ScreenCenteredToScreenPoint(const Engine::Camera& cam, Engine::Vector2 p);
    static Engine::Vector3 ScreenCenteredToScreenPoint(const Engine::Camera& cam, Engine::Vector3 p);
    // p in -1..1 on both axes.
    static Engine::Vector3 ScreenCenteredViewPortToScreenPoint(const Engine::Camera& cam, Engine::Vector3 p);
    static Engine::Vector3 WorldToScreenCenteredPoint(const Engine::Camera& cam, Engine::Vector3 p);
    static Engine::Vector3 ScreenCenteredToWorldPoint(const Engine::Camera& cam, Engine::Vector3 p);
    static Engine::Vector3 ViewportToScreenCenteredPoint(const Engine::Camera& cam, Engine::Vector3 p);
    static Engine::Vector3 ScreenCenteredToViewportPoint(const Engine::Camera& cam, Engine::Vector3 p);
};

}  // namespace Tarq
