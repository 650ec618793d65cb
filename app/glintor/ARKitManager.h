#pragma once
// The AR framework's attitude source of other platforms. It is not supported here (IsSupported is
// false and nothing writes its attitude): it only keeps the objects it is given and counts no
// frames. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "math/QuaternionD.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tarq::Glintor::Sensors {

class ARKitManager {
public:
    using Matrix = std::array<float, 16>;  // row-major, m[4 * row + column]

    Matrix projectionMatrix{};
    MathLib::QuaternionD rotation = MathLib::QuaternionD::identity;
    MathLib::QuaternionD universalRotation = MathLib::QuaternionD::identity;
    int rotationScreenAngle = 0;
    Engine::Transform* cameraTransform = nullptr;
    Engine::GameObject* root = nullptr;
    int64_t frameCount = 0;

    void AdditionalSetup(Engine::GameObject* cameraObject, Engine::GameObject* rootObject);
    void Start();
    void Stop();
    bool Ready() const { return frameCount > 1; }
    static bool IsSupported() { return false; }
    // The major version in an operating-system text ("Android OS 13.1 …" gives 13); 0 without a space.
    static float MajorOSVersion(const std::string& operatingSystem);
    static MathLib::QuaternionD QuaternionFromMatrix(const Matrix& m);
    static MathLib::QuaternionD GetRotation(const Matrix& m) { return QuaternionFromMatrix(m); }
    static MathLib::QuaternionD RotateByScreen(const MathLib::QuaternionD& q, int angle, bool forward);
};

}  // namespace Tarq::Glintor::Sensors
