#pragma once
// The body hosts' tests: surfaces made from templates written in code (ready at once, or showing
// and hiding only when the test says so), a body host with a solar object over a circular body
// model, the log kept per test, and the shared state of the sky view reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/TestSupport.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BaseSurface.h"
#include "render/bodies/SkyGameObject.h"
#include "render/bodies/SurfaceActionQueue.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/bodies/TextureProvider.h"
#include "render/trails/testdata/TrailsTestSupport.h"
#include "sky/InfoState.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"

namespace Tarq::Sky::Bodies::Testing {

// Shows and hides at once, ready unless told otherwise; keywords reachable.
class TestSurface : public BaseSurface {
public:
    TestSurface() { SetIsReady(true); }
    using BaseSurface::DisableKeyword;
    using BaseSurface::EnableKeyword;
    void LoadResources() override { ++loads; }
    void UnloadResources() override { ++unloads; }
    int loads = 0;
    int unloads = 0;
};

// Shows and hides only when the test finishes the animation.
class AnimatedTestSurface : public TestSurface {
public:
    void Show() override {
        gameObject().SetActive(true);
        showing = true;
    }
    void Hide() override { hiding = true; }
    void FinishShow() {
        showing = false;
        OnShowDone();
    }
    void FinishHide() {
        hiding = false;
        OnHideDone();
    }
    bool showing = false;
    bool hiding = false;
};

// A surface template made in code, registered with the surface loader under `name`.
template <typename S = TestSurface>
void RegisterTestSurface(const std::string& name) {
    SurfaceLoader::Instance().prefabs[name] =
        std::make_shared<Engine::ObjectTemplate>(name, [name](Engine::GameObject& parent) {
            auto& o = Engine::GameObject::Create(name, &parent);
            o.AddComponent<S>();
            return &o;
        });
}

class BodiesTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Log::SetEcho(false);
        _logConnection = Engine::Log::MessageReceived().Subscribe(
            [this](Engine::LogLevel, const std::string& line) { log.push_back(line); });
        SurfaceLoader::ResetForTesting();
        SkyGameObject::getSorter = nullptr;
        InfoState::IsAnimating = false;
        InfoState::skyObject = nullptr;
        InfoState::prevSkyObject = nullptr;
        TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2460000.5; }, [] { return 0.1; }));
        // As the application installs them: nothing selected, single-precision projections.
        SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
        SkyCoreBase::Instance().GetProjectionHighQuality = [] { return false; };
    }
    void TearDown() override {
        Engine::Resources::SetFolder("");
        TextureProvider::ResetForTesting();
        SurfaceLoader::ResetForTesting();
        SkyGameObject::getSorter = nullptr;
        VisualState::GetColorByKey = nullptr;
        VisualState::SupportHiEarth = nullptr;
        VisualState::SupportPreloadSelectedObject = nullptr;
        SkyCoreBase::ResetForTesting();
        TimeManager::SetInstance(nullptr);
        _logConnection.reset();
        Engine::Log::SetEcho(true);
        EngineTest::TearDown();
    }

    // A planet on a circle, and a host for it with these surface names, made as a body template
    // makes it: initialised while inactive, then shown (registered with the sorter, if any).
    BaseBody& MakeBody(const std::vector<std::string>& mainSurfaces, std::vector<std::string> otherSurfaces = {},
                       TransparentSorter* sorter = nullptr) {
        if (!planet) planet = Trails::Testing::CircleBody(4, "Mars", nullptr, 100, 687);
        auto& o = Engine::GameObject::Create("body");
        o.SetActive(false);
        auto& body = o.AddComponent<BaseBody>();
        body.mainSurfaceNames = mainSurfaces;
        body.surfaceNames = mainSurfaces;
        body.surfaceNames.insert(body.surfaceNames.end(), otherSurfaces.begin(), otherSurfaces.end());
        body.transparentSort = sorter != nullptr;
        body.Init(planet.get(), nullptr, sorter);
        o.SetActive(true);
        return body;
    }

    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    int CountLogged(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    std::shared_ptr<SolarObject> planet;
    std::vector<std::string> log;

private:
    Engine::Connection _logConnection;
};

}  // namespace Tarq::Sky::Bodies::Testing
