/*
 * Converts points between screen pixels counted from a corner and pixels counted from the centre
 * of the camera's picture. The basic pair shifts by half the pixel size, and the world and
 * viewport conversions chain that shift with the camera's own.
 */
#include "framework/CameraExtensions.h"

namespace Tarq {

using Engine::Camera;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The cast comes before the division, so an odd width keeps its half pixel: 101 gives 50.5.
float HalfW(const Camera& c) { return static_cast<float>(c.pixelWidth()) / 2; }
float HalfH(const Camera& c) { return static_cast<float>(c.pixelHeight()) / 2; }

}  // namespace

Vector2 CameraExtensions::ScreenToScreenCenteredPoint(const Camera& cam, Vector2 p) {
    return {p.x - HalfW(cam), p.y - HalfH(cam)};
}

Vector3 CameraExtensions::ScreenToScreenCenteredPoint(const Camera& cam, Vector3 p) {
    return {p.x - HalfW(cam), p.y - HalfH(cam), p.z};
}

Vector2 CameraExtensions::ScreenCenteredToScreenPoint(const Camera& cam, Vector2 p) {
    return {p.x + HalfW(cam), p.y + HalfH(cam)};
}

Vector3 CameraExtensions::ScreenCenteredToScreenPoint(const Camera& cam, Vector3 p) {
    return {p.x + HalfW(cam), p.y + HalfH(cam), p.z};
}

Vector3 CameraExtensions::ScreenCenteredViewPortToScreenPoint(const Camera& cam, Vector3 p) {
    // Maps -1..1 to 0..pixel size: for a width of 200, x = 0.5 becomes 150.
    return {(p.x + 1) / 2 * static_cast<float>(cam.pixelWidth()), (p.y + 1) / 2 * static_cast<float>(cam.pixelHeight()),
            p.z};
}

Vector3 CameraExtensions::WorldToScreenCenteredPoint(const Camera& cam, Vector3 p) {
    return ScreenToScreenCenteredPoint(cam, cam.WorldToScreenPoint(p));
}

Vector3 CameraExtensions::ScreenCenteredToWorldPoint(const Camera& cam, Vector3 p) {
    // The shift back comes first, since the camera takes corner-based pixels; z is passed on
    // unshifted.
    return cam.ScreenToWorldPoint(ScreenCenteredToScreenPoint(cam, p));
}

Vector3 CameraExtensions::ViewportToScreenCenteredPoint(const Camera& cam, Vector3 p) {
    return ScreenToScreenCenteredPoint(cam, cam.ViewportToScreenPoint(p));
}

Vector3 CameraExtensions::ScreenCenteredToViewportPoint(const Camera& cam, Vector3 p) {
    return cam.ScreenToViewportPoint(ScreenCenteredToScreenPoint(cam, p));
}

}  // namespace Tarq
