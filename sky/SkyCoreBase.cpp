/*
 * Forwards the engine's questions to callbacks held in one lazily created instance, and builds the
 * matrix that takes an object's points to clip space. UpdateMatrix chains observer translation,
 * camera rotation and perspective in double precision, applies the object's matrix, scales the
 * result and only then narrows it to float. Its intermediate results stay in static matrices, so
 * each call overwrites those of the one before.
 */
#include "sky/SkyCoreBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/Screen.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
// Gives access to the slot without filling it, so Viewer and ResetForTesting can meet an empty
// one; only Instance creates the object.
std::unique_ptr<SkyCoreBase>& InstanceSlot() {
    static std::unique_ptr<SkyCoreBase> instance;
    return instance;
}
}  // namespace

// The identity start matters for rot and perspective: UpdateMatrix writes only some of their
// elements and relies on the rest, such as rot[15] = 1, keeping these values.
SkyCoreBase::Matrix SkyCoreBase::trans = SkyCoreBase::Identity();
SkyCoreBase::Matrix SkyCoreBase::rot = SkyCoreBase::Identity();
SkyCoreBase::Matrix SkyCoreBase::perspective = SkyCoreBase::Identity();
SkyCoreBase::Matrix SkyCoreBase::worldToCameraMatrix{};
SkyCoreBase::Matrix SkyCoreBase::cam{};
SkyCoreBase::Matrix SkyCoreBase::mvp{};

SkyCoreBase& SkyCoreBase::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<SkyCoreBase>();
    return *slot;
}

void SkyCoreBase::ResetForTesting() { InstanceSlot().reset(); }

IViewer* SkyCoreBase::Viewer() {
    auto& slot = InstanceSlot();
    if (!slot || !slot->GetViewer) return nullptr;
    return slot->GetViewer();
}

// These getters call their std::function directly, and an empty one throws std::bad_function_call,
// so the callback has to be installed first.
SkyObject* SkyCoreBase::SelectedObject() { return Instance().GetSelectedObject(); }
Vector3D SkyCoreBase::NavigatorPosition() { return Instance().GetNavigatorPosition(); }
Vector3D SkyCoreBase::NavigatorCenter() { return Instance().GetNavigatorCenter(); }
QuaternionD SkyCoreBase::NavigatorLookRotation() { return Instance().GetNavigatorLookRotation(); }
bool SkyCoreBase::ProjectionHighQuality() { return Instance().GetProjectionHighQuality(); }

bool SkyCoreBase::IsBusy(const SkyObject* obj) {
    if (obj == SelectedObject()) return true;
    IViewer* viewer = Viewer();
    if (viewer && obj == viewer->TrackedObject()) return true;
    return obj == InfoState::skyObject || obj == InfoState::prevSkyObject;
}

void SkyCoreBase::SurfaceEnabled(BaseSurface* surface) { Instance().OnSurfaceEnabled(surface); }
void SkyCoreBase::SurfaceDisabled(BaseSurface* surface) { Instance().OnSurfaceDisabled(surface); }

SkyCoreBase::Matrix SkyCoreBase::Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

void SkyCoreBase::MultMatrix(const Matrix& a, const Matrix& b, Matrix& mult) {
    // The product is gathered in a local, so mult may be the same matrix as a or b.
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
            r[4 * i + j] = s;
        }
    mult = r;
}

void SkyCoreBase::MultMatrix(const Matrix& a, const Engine::Matrix4x4& b, Matrix& mult) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[4 * i + k] * static_cast<double>(b(k, j));
            r[4 * i + j] = s;
        }
    mult = r;
}

void SkyCoreBase::UpdateMatrix(Engine::Matrix4x4& mvp1, const Vector3D& observer, const Engine::Matrix4x4& objectMatrix,
                               double near, double farmnear) {
    // The viewer callback must be installed by now: rotation, tangent and height are all read from
    // it.
    IViewer* viewer = Viewer();

    trans = Identity();
    trans[3] = -observer.x;
    trans[7] = -observer.y;
    trans[11] = -observer.z;

    // The transpose of the quaternion's rotation matrix: world to camera.
    QuaternionD q = viewer->Rotation();
    double x = q.x, y = q.y, z = q.z, w = q.w;
    // These formulas assume a unit quaternion. For a quarter turn about y, y = w = 0.7071, so
    // rot[8] = 1 and the world point (10, 0, 0) gets camera z = 10, which the sign flip below
    // turns into -10.
    rot[0] = 1 - 2 * (y * y + z * z);
    rot[1] = 2 * (x * y + z * w);
    rot[2] = 2 * (x * z - y * w);
    rot[4] = 2 * (x * y - z * w);
    rot[5] = 1 - 2 * (x * x + z * z);
    rot[6] = 2 * (y * z + x * w);
    rot[8] = 2 * (x * z + y * w);
    rot[9] = 2 * (y * z - x * w);
    rot[10] = 1 - 2 * (x * x + y * y);

    MultMatrix(rot, trans, worldToCameraMatrix);
    // The projection looks along -z.
    for (int i = 8; i < 12; ++i) worldToCameraMatrix[i] = -worldToCameraMatrix[i];

    double t = viewer->Tan();
    // The viewer's own height: a view shortened for a panel keeps the bodies round.
    double H = viewer->Height() > 0 ? viewer->Height() : Engine::Screen::height(), W = Engine::Screen::width();
    perspective[0] = (1 / t) * H / W;
    perspective[5] = 1 / t;
    // Depth runs from 0 at the near plane to 1 at near + farmnear. With near 0.5 and farmnear 1
    // the row is -1.5, -0.75: z = -0.5 gives 0, and z = -1.5 gives 1.5, which divided by w = 1.5
    // is 1.
    perspective[10] = -(near / farmnear + 1);
    perspective[11] = -near * (near / farmnear + 1);
    perspective[14] = -1;
    perspective[15] = 0;

    MultMatrix(perspective, worldToCameraMatrix, cam);
    MultMatrix(cam, objectMatrix, mvp);

    // Dividing by the largest element leaves the projective result unchanged and keeps the
    // values within single-precision range.
    double m = 0;
    for (double v : mvp) m = std::max(m, std::fabs(v));
    // A matrix whose elements are all within 1 is left as it is, never scaled up.
    if (m > 1)
        for (double& v : mvp) v /= m;

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) mvp1(r, c) = static_cast<float>(mvp[4 * r + c]);
}

}  // namespace Tarq::Sky
