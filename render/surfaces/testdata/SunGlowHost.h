#pragma once
// Tests: the Sun's corona and halo made from their packaged templates on a bare body host at the
// origin, with a provider that uses fake distances (as the Sun's does), and the shared state they
// read (the device switches, the shared meshes) reset after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "framework/TestSupport.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/CoronaSurface.h"
#include "render/surfaces/HaloSurface.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::SurfacesTest {

struct SunProvider : FakeProvider {
    bool fakeDistance = true;
    bool UseFakeDistance() const override { return fakeDistance; }
};

class SunGlowTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Resources::ResetForTesting();
        Bodies::SurfaceLoader::ResetForTesting();
        RegisterSurfaceComponents();
        auto& o = Engine::GameObject::Create("Sun");
        body = &o.AddComponent<Bodies::BaseBody>();
        auto p = std::make_unique<SunProvider>();
        provider = p.get();
        body->bodyObject = std::move(p);
    }
    void TearDown() override {
        Engine::GameObject::DestroyImmediate(&body->gameObject());
        CoronaSurface::planeMesh.reset();
        HaloSurface::planeMesh.reset();
        CoronaSurface::supportsRenderTextureFormat = nullptr;
        VisualState::SupportHiEarth = nullptr;
        VisualState::StarCoronaResolution = nullptr;
        Bodies::SurfaceLoader::ResetForTesting();
        EngineTest::TearDown();
    }

    // The surface of that name from its template, of type S (null, and a failure, otherwise).
    template <typename S>
    S* Add(const std::string& name, bool active = true) {
        auto* s = dynamic_cast<S*>(body->AddSurface(name, active));
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    CoronaSurface* Corona(bool active = true) { return Add<CoronaSurface>("Corona", active); }
    HaloSurface* Halo(bool active = true) { return Add<HaloSurface>("Halo", active); }

    // The main surface's record before a draw seen from `camera`, at that apparent size.
    void WillRender(float verticalScreenSize, Engine::Vector3 camera = Engine::Vector3(0, 0, -10)) {
        Bodies::BaseBody::WillRenderInfo info;
        info.verticalScreenSize = verticalScreenSize;
        info.worldCameraPosition = camera;
        body->RaiseMainSurfaceWillRender(info);
    }

    Bodies::BaseBody* body = nullptr;
    SunProvider* provider = nullptr;
};

}  // namespace Tarq::Sky::SurfacesTest
