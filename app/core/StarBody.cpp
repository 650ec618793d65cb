/*
 * Hosts a catalogue star as a drawable body. Init stores the star, then gives the base class a
 * provider through which the surfaces ask for place, turn, size and level of detail. Those answers
 * are worked out at each call from the star, the shared viewer and the clock, so none of them is
 * cached here. Without a viewer or a star the pixel size is zero and the matrix is left as it came
 * in.
 */
#include "app/core/StarBody.h"

#include <algorithm>

#include "app/core/SkyObjectExtensions.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Screen.h"
#include "render/bodies/BodyComponents.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/surfaces/StarSurface.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"

namespace Tarq::Mirosa {

namespace {

using Sky::SkyCoreBase;

double Now() { return Sky::TimeManager::Instance().JD(); }

// What the surfaces ask of a star body, answered from the star.
class StarBodyProvider : public Sky::Bodies::IBodyProvider {
public:
    // Holds the host by reference, so a later change of its skyObject shows in the next answer.
    explicit StarBodyProvider(const StarBody& body) : _body(body) {}

    int LODNumber() const override { return _body.LODNumber(); }
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& transform) const override {
        if (!SkyCoreBase::ProjectionHighQuality() || _body.skyObject == nullptr) return;
        Sky::IViewer* viewer = SkyCoreBase::Viewer();
        if (viewer == nullptr) return;
        // The single-precision place of the scene object against the star's double one.
        const MathLib::Vector3D offset = _body.skyObject->position - MathLib::Vector3D(transform.position());
        // Moving the viewer by the same offset keeps viewer minus star exact in doubles: observer
        // − transform = viewer − (star − transform) − transform = viewer − star.
        const MathLib::Vector3D observer = viewer->Position() - offset;
        // The depth range spans the corona about the star (a few radii) and no more.
        const double distance = (_body.skyObject->position - viewer->Position()).magnitude();
        const double reach = 16.0 * transform.lossyScale().x;
        // At distance 100 and scale 2 the reach is 32 and the range runs from 68 to 132. At
        // distance 20 the difference would be −12, so near becomes 0.02 and stays in front of the
        // viewer.
        const double near = std::max(distance - reach, 1e-3 * distance);
        // The last argument is the length of the range, not its far end.
        SkyCoreBase::UpdateMatrix(mvp1, observer, transform.localToWorldMatrix(), near, distance + reach - near);
    }
    MathLib::Vector3D Position() const override {
        return _body.skyObject ? _body.skyObject->position : MathLib::Vector3D::zero;
    }
    MathLib::QuaternionD Rotation() const override { return SkyObjectExtensions::GetLocalRotation(_body.skyObject, Now()); }
    // The star is its own light.
    MathLib::Vector3D LightPosition() const override { return Position(); }
    MathLib::Vector3D LightDirection() const override { return MathLib::Vector3D::zero; }
    float PixelSize() const override { return _body.PixelSize(); }
    double SurfaceRadius() const override { return Sky::StarSurface::BaseStarSize; }
    double Radius() const override { return Sky::StarSurface::BaseStarSize; }
    float CurrentRadiusScale() const override { return 1; }
    bool UseFakeDistance() const override { return false; }

private:
    const StarBody& _body;
};

}  // namespace

// Can be called again to move the host to another star; each call makes a new provider. A null
// star leaves the previous colour and spectral type in place.
void StarBody::Init(const Sky::Star* star, Engine::Transform* parent, Sky::Bodies::TransparentSorter* sorter) {
    skyObject = star;
    if (star != nullptr) {
        _mainColor = star->color();
        spectralType = Sky::SkyUtils::SpectralTypeByBV(star->bv);
    }
    transform().SetParent(parent, false);
    BaseStarBody::Init(nullptr, std::make_unique<StarBodyProvider>(*this), sorter);
}

float StarBody::PixelSize() const {
    const Sky::IViewer* viewer = SkyCoreBase::Viewer();
    return viewer != nullptr && skyObject != nullptr ? viewer->PixelSize(*skyObject) : 0.0f;
}

void StarBody::UpdateScale() {
    const float s = Sky::StarSurface::BaseStarSize;
    transform().SetLocalScale({s, s, s});
}

// The turn is set before the base call because the provider builds the matrix from this transform.
void StarBody::UpdateTransformation() {
    transform().SetLocalRotation(Engine::Quaternion(SkyObjectExtensions::GetLocalRotation(skyObject, Now())));
    BaseBody::UpdateTransformation();
}

int StarBody::LODNumber() const {
    const Sky::IViewer* viewer = SkyCoreBase::Viewer();
    // A zero tangent would divide by zero below, so it takes the level of a star of no size.
    if (viewer == nullptr || viewer->Tan() == 0) return Sky::StarSurface::LODForPixelSize(0);
    return Sky::StarSurface::LODForPixelSize(
        static_cast<float>(Sky::StarSurface::BaseStarSize * Engine::Screen::height() / viewer->Tan()));
}

void RegisterStarComponents() {
    // The static's initialiser runs on the first call only, so later calls register nothing again.
    static const bool once = [] {
        Sky::RegisterSurfaceComponents();
        Sky::Bodies::RegisterBodyProperties(Engine::ComponentRegistry::Register<StarBody>("StarBody"));
        return true;
    }();
    (void)once;
}

}  // namespace Tarq::Mirosa
