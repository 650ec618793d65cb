#pragma once
// The services' tests: a fresh engine per test (framework/TestSupport.h) with the platform
// stand-ins back at their defaults and the main-thread dispatcher in place.
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/PermissionPlugin.h"
#include "framework/Dispatcher.h"
#include "framework/TestSupport.h"
#include "services/AndroidPermissions.h"
#include "services/ApplicationExtensions.h"

namespace Tarq::Testing {

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::PermissionPlugin::Reset();
        Engine::DevicePlatform::Reset();
        Engine::DeviceInfo::Reset();
        AndroidPermissions::ResetForTesting();
        ApplicationExtensions::ResetForTesting();
        Dispatcher::Instance()->Ensure();
    }
    void TearDown() override {
        AndroidPermissions::ResetForTesting();
        EngineTest::TearDown();
    }
};

}  // namespace Tarq::Testing
