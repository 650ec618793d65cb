#pragma once
// The sky views' picture tests: the sky's picture fixture with the Main scene's controller over
// the packaged catalogue at a pinned time, the interface camera drawing into a target (square
// unless a test sets `width` and `height` before Start: its top half is the views' band, then
// twice as wide as high) and the sky views on it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/MapControl.h"
#include "app/views/SkyViews.h"
#include "app/views/testdata/SkyPictureFixture.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "sky/TimeManager.h"
#include "ui/core/InterfaceRoot.h"

namespace Tarq::Zandrel::ViewsTest {

using namespace AppTest;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr int W = 720, H = 720;
// The band's vertical centre, pixels from the bottom.
constexpr double BandCentreY = H - H / 4.0;

inline double Wrap180(double deg) { return std::remainder(deg, 360.0); }

class ViewsPictureTest : public SkyPictureTest::SkyPictureTestBase {
protected:
    void Start(double jd, SkyCore::Mode mode = SkyCore::Mode::Map) {
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        Engine::Screen::SetSize(width, height);
        MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([jd] { return jd; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(jd);
        states->url = "";
        // Glintor names the brightest stars: the packaged database has them (the fixture's has the
        // planets only).
        if (mode == SkyCore::Mode::Glintor) {
            std::filesystem::create_directories(db.folder.path() / "packaged-stars");
            Sky::ObjectsDB::SetDatabase(std::make_unique<Sky::SQLiteObjectsDB>(Sky::SQLiteObjectsDB::Options{
                (db.folder.path() / "packaged-stars").string(), std::string(ZANDREL_GENERATED_DATA_DIR) + "/catalogs/objects.sqlite",
                [] { return false; }, {}}));
        }
        MakeCamera(width, height);
        AddCore(mode).Create();
        interface = &Interface::InterfaceRoot::Create();
        interface->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        DrawInto(*interface->interfaceCamera, *target);
        views = &SkyViews::Create(interface->gameObject(), *core);
        ASSERT_TRUE(FramesUntil([&] {
            if (core->Object() == nullptr) return false;
            if (mode == SkyCore::Mode::Map) return views->map->lineMesh != nullptr;
            if (mode == SkyCore::Mode::Big) return views->strip->lineMesh != nullptr;
            return true;
        }));
        for (int i = 0; i < 3; ++i) Frame();
    }
    void Frame() {
        Frames(1);
        interface->interfaceCamera->Render();
        Engine::GraphicsDevice::Finish();
    }
    Engine::Color Mean(int x, int y, int r = 2) const {
        Engine::Color sum(0, 0, 0, 0);
        for (int py = y - r; py <= y + r; ++py)
            for (int px = x - r; px <= x + r; ++px) {
                const Engine::Color c = target->GetPixel(px, py);
                sum = Engine::Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 0);
            }
        const float n = static_cast<float>((2 * r + 1) * (2 * r + 1));
        return Engine::Color(sum.r / n, sum.g / n, sum.b / n, 1);
    }
    // Whether a pixel within r of (x, y) has nearly the colour c.
    bool ColourNear(int x, int y, int r, Engine::Color c, float tolerance) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Engine::Color p = target->GetPixel(x + dx, y + dy);
                if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < tolerance) return true;
            }
        return false;
    }

    void TearDown() override {
        Engine::Screen::SetSize(W, H);
        SkyPictureTest::SkyPictureTestBase::TearDown();
    }

    int width = W, height = H;
    Interface::InterfaceRoot* interface = nullptr;
    SkyViews* views = nullptr;
};

}  // namespace Tarq::Zandrel::ViewsTest
