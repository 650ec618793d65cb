#pragma once
// Tests: the loaders fresh, as the loader's own tests have them, but on the real packaged data
// (the resources folder and the packaged data folder the build made), the surface templates read
// anew, and the registry's Sun, Earth and Moon from the packaged planet rows.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/render/GraphicsDevice.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq::Sky::SurfacesTest {

class PackagedSurfacesTest : public Tarq::Testing::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::Resources::SetFolder("");
        Engine::Application::SetStreamingAssetsPath("");
        Bodies::SurfaceLoader::ResetForTesting();
        registry.Initialize();
    }
    void TearDown() override {
        Bodies::SurfaceLoader::ResetForTesting();
        LoaderTest::TearDown();
    }

    Sky::Testing::RegistryDatabase database;
    SizedObjects registry;
    Trails::Testing::RegisteredObjects registered{registry};
};

}  // namespace Tarq::Sky::SurfacesTest
