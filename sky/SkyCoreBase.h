#pragma once
// The sky engine's facade towards the application. The engine never calls the application: the
// application installs callbacks here at start-up (viewer, selected object, navigator, projection
// quality, surface notifications) and the engine asks through them. It also builds, in double
// precision, the view-projection matrix handed to the sky shaders as "mvp1". Main thread.
#include <array>
#include <functional>

#include "engine/math/Matrix4x4.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Sky {

class IViewer;
class SkyObject;
class BaseSurface;

class SkyCoreBase {
public:
    using GetVector3DDelegate = std::function<MathLib::Vector3D()>;
    using GetQuaternionDDelegate = std::function<MathLib::QuaternionD()>;
    using GetViewerDelegate = std::function<IViewer*()>;
    using GetSkyObjectDelegate = std::function<SkyObject*()>;
    using GetBoolDelegate = std::function<bool()>;
    using SurfaceStateChanged = std::function<void(BaseSurface*)>;
    // Row-major: element [4 * row + column].
    using Matrix = std::array<double, 16>;

    // The observer's position relative to the planet's centre at the clock's date.
    GetVector3DDelegate GetNavigatorPosition;
    // The planet's centre (heliocentric) at the clock's date.
    GetVector3DDelegate GetNavigatorCenter;
    GetQuaternionDDelegate GetNavigatorLookRotation;
    GetViewerDelegate GetViewer;
    GetSkyObjectDelegate GetSelectedObject;
    GetBoolDelegate GetProjectionHighQuality;
    SurfaceStateChanged OnSurfaceEnabled;
    SurfaceStateChanged OnSurfaceDisabled;

    // Created on first read, with no callbacks set.
    static SkyCoreBase& Instance();
    // Null while no instance exists or no viewer callback is installed.
    static IViewer* Viewer();
    static SkyObject* SelectedObject();
    static MathLib::Vector3D NavigatorPosition();
    static MathLib::Vector3D NavigatorCenter();
    static MathLib::QuaternionD NavigatorLookRotation();
    static bool ProjectionHighQuality();
    // The selected object, the viewer's tracked object or an object of the information view
    // (compared by reference). A busy object keeps its loaded surfaces.
    static bool IsBusy(const SkyObject* obj);
    static void SurfaceEnabled(BaseSurface* surface);
    static void SurfaceDisabled(BaseSurface* surface);

    static Matrix Identity();
    // mult = a x b.
    static void MultMatrix(const Matrix& a, const Matrix& b, Matrix& mult);
    static void MultMatrix(const Matrix& a, const Engine::Matrix4x4& b, Matrix& mult);
    // The view-projection matrix of the current viewer for an object drawn at observer (its
    // camera-relative position) with objectMatrix, near plane and depth range, scaled down so that
    // its largest element is at most 1.
    static void UpdateMatrix(Engine::Matrix4x4& mvp1, const MathLib::Vector3D& observer,
                             const Engine::Matrix4x4& objectMatrix, double near, double farmnear);

    // Shared scratch matrices, overwritten by every UpdateMatrix.
    static Matrix trans;
    static Matrix rot;
    static Matrix perspective;
    static Matrix worldToCameraMatrix;
    static Matrix cam;
    static Matrix mvp;

    // Tests: forget the instance and its callbacks.
    static void ResetForTesting();
};

}  // namespace Tarq::Sky
