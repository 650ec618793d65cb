#pragma once
// The star classes' tests: the packaged resources and surface templates (as the surfaces' own
// tests have them), the star components registered, an offscreen camera as the sky view's viewer
// with the high-quality projection on, and two catalogue stars, an O star and an M star, near it.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/StarBody.h"
#include "engine/platform/Screen.h"
#include "framework/Localization.h"
#include "framework/SupportedLanguages.h"
#include "engine/render/RenderTexture.h"
#include "render/surfaces/CoronaSurface.h"
#include "render/surfaces/HaloSurface.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/trails/testdata/CameraViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"
#include "sky/catalogue/Star.h"

namespace StarSceneTest {

// The viewer over the test's camera, with the star's size on screen, its visibility and the
// tracked object set by the test.
class StarViewer : public Tarq::Sky::Trails::Testing::CameraViewer {
public:
    using CameraViewer::CameraViewer;
    float pixelSize = 8;
    bool visible = true;
    const Tarq::Sky::SkyObject* tracked = nullptr;
    float PixelSize(const Tarq::Sky::SkyObject&) const override { return pixelSize; }
    bool IsVisible(const Tarq::Sky::SkyObject&) const override { return visible; }
    const Tarq::Sky::SkyObject* TrackedObject() const override { return tracked; }
};

class StarScene : public Tarq::Sky::SurfacesTest::PackagedSurfacesTest {
protected:
    static constexpr int Size = 256;

    void SetUp() override {
        PackagedSurfacesTest::SetUp();
        Tarq::Sky::RegisterSurfaceComponents();
        Tarq::Mirosa::RegisterStarComponents();
        Tarq::Sky::VisualState::StarCoronaResolution = [] { return 256; };
        Tarq::Sky::VisualState::SupportHiEarth = [this] { return hiEarth; };
        // The corona's and the halo's planes are built for this setting (another test may have
        // left them built for its own).
        Tarq::Sky::CoronaSurface::planeMesh.reset();
        Tarq::Sky::HaloSurface::planeMesh.reset();
        Engine::Screen::SetSize(Size, Size);
        target = std::make_unique<Engine::RenderTexture>(Size, Size, 24, Engine::RenderTextureFormat::ARGB32);
        viewer = std::make_unique<StarViewer>(target.get());
        // The star globe's radius is half BaseStarSize: the camera comes close.
        viewer->camera.nearClipPlane = 1e-5f;
        viewer->camera.farClipPlane = 10;
        viewer->camera.fieldOfView = 40;
        auto& core = Tarq::Sky::SkyCoreBase::Instance();
        core.GetViewer = [this] { return viewer.get(); };
        core.GetProjectionHighQuality = [] { return true; };
        core.GetSelectedObject = [this] { return selected; };
        core.OnSurfaceEnabled = [](Tarq::Sky::BaseSurface*) {};
        core.OnSurfaceDisabled = [](Tarq::Sky::BaseSurface*) {};
        // The stars' titles come through the application's languages.
        Tarq::Localization::SetSupportedLanguagesHolder(
            [] { return std::optional(Tarq::Zandrel::SupportedLanguages::supportedLanguages); });
        ostar.SetId(1);
        mstar.SetId(2);
        ostar.bv = -0.5f;
        mstar.bv = 1.8f;
        ostar.SetName("O star");
        mstar.SetName("M star");
    }
    void TearDown() override {
        Tarq::Sky::SkyCoreBase::ResetForTesting();
        Tarq::Sky::VisualState::StarCoronaResolution = nullptr;
        Tarq::Sky::VisualState::SupportHiEarth = nullptr;
        Tarq::Sky::VisualState::SupportPreloadSelectedObject = nullptr;
        Tarq::Sky::CoronaSurface::planeMesh.reset();
        Tarq::Sky::HaloSurface::planeMesh.reset();
        viewer.reset();
        target.reset();
        PackagedSurfacesTest::TearDown();
    }

    bool hiEarth = true;
    Tarq::Sky::SkyObject* selected = nullptr;
    std::unique_ptr<Engine::RenderTexture> target;
    std::unique_ptr<StarViewer> viewer;
    Tarq::Sky::Star ostar, mstar;
};

}  // namespace StarSceneTest
