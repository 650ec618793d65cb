/*
 * Holds the state of an AR attitude source and the helpers that read a rotation from a matrix,
 * turn it for the screen and parse a system version.
 */
#include "app/glintor/ARKitManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Tarq::Glintor::Sensors {

using MathLib::QuaternionD;
using MathLib::Vector3D;

void ARKitManager::AdditionalSetup(Engine::GameObject* cameraObject, Engine::GameObject* rootObject) {
    // With either pointer null, both earlier ones stay as they were.
    if (!cameraObject || !rootObject) return;
    cameraTransform = &cameraObject->transform();
    root = rootObject;
}

void ARKitManager::Start() {
    // Nothing to start on this platform.
}

void ARKitManager::Stop() {
    // A zero count makes Ready false until more than one frame is counted again.
    if (root && root->activeSelf()) frameCount = 0;
}

float ARKitManager::MajorOSVersion(const std::string& operatingSystem) {
    const std::string head = operatingSystem.substr(0, operatingSystem.find('.'));
    const auto space = head.rfind(' ');
    if (space == std::string::npos) return 0;
    try {
        // stof skips the leading space; a last word that is no number throws and gives 0.
        return std::stof(head.substr(space));
    } catch (const std::exception&) {
        return 0;
    }
}

QuaternionD ARKitManager::QuaternionFromMatrix(const Matrix& m) {
    auto at = [&m](int r, int c) { return static_cast<double>(m[static_cast<size_t>(4 * r + c)]); };
    auto sign = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    QuaternionD q;
    // Rounding can push a sum just below zero, and the clamp keeps sqrt from returning NaN. A
    // quarter turn about z gives w = z = sqrt(2) / 2.
    q.w = std::sqrt(std::max(0.0, 1 + at(0, 0) + at(1, 1) + at(2, 2))) / 2;
    q.x = std::sqrt(std::max(0.0, 1 + at(0, 0) - at(1, 1) - at(2, 2))) / 2 * sign(at(2, 1) - at(1, 2));
    q.y = std::sqrt(std::max(0.0, 1 - at(0, 0) + at(1, 1) - at(2, 2))) / 2 * sign(at(0, 2) - at(2, 0));
    q.z = std::sqrt(std::max(0.0, 1 - at(0, 0) - at(1, 1) + at(2, 2))) / 2 * sign(at(1, 0) - at(0, 1));
    return q;
}

QuaternionD ARKitManager::RotateByScreen(const QuaternionD& q, int angle, bool forward) {
    // The turn is about q's own back axis, which it leaves in place, so the same angle with
    // forward false undoes it.
    const Vector3D axis = q * Vector3D::back;
    const double radians = (forward ? angle : -angle) * M_PI / 180;
    return QuaternionD::AngleAxis(radians, axis) * q;
}

}  // namespace Tarq::Glintor::Sensors
