// What the main camera draws in Glintor mode with a traced attitude: the horizon line where the
// device's view puts it (at mid-height looking at the horizon, lower when looking up).
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/NaturalViewer.h"
#include "app/core/SkyCore.h"
#include "app/core/StaticLine.h"
#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/testdata/SensorTraces.h"
#include "app/views/testdata/SkyPictureFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/Pictures.h"
#include "framework/ServiceInitializer.h"

// Declared outside the namespaces so that it refers to the global shader table; inside, it would
// name a different variable.
extern const char* const zandrel_app_shaders[];

namespace Tarq::Zandrel {
namespace {

using namespace AppTest;
using GlintorTest::Attitude;

constexpr int W = 640, H = 360;

// Sets up the sky core in Glintor mode with a horizon line as its subject, fed by a recorded
// attitude. Start takes the trace and so is called by the test itself, after SetUp.
class GlintorSkyPictureTest : public SkyPictureTest::SkyPictureTestBase {
protected:
    void Start(const std::string& trace) {
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        GlintorTest::ResetSensors();
        ASSERT_NO_FATAL_FAILURE(GlintorTest::UseTrace(trace));
        Engine::Screen::SetSize(W, H);
        // Registered before the core is created, so that the core can find the compass as a
        // service.
        ServiceInitializer::RegisterInstance(&compass);
        states->url = "";
        MakeCamera(W, H);
        DrawInto(*camera, *target);
        Engine::Shader::RegisterEmbedded(zandrel_app_shaders);
        lineMaterial = std::make_unique<Engine::Material>("Zandrel/Line");
        auto& horizonObject = Engine::GameObject::Create("Horizon");
        // Inactive while its material and width are filled in, so that the line does not start
        // without them.
        horizonObject.SetActive(false);
        auto& horizon = horizonObject.AddComponent<HorizonLine>();
        horizon.material = lineMaterial.get();
        horizon.lineWidth = 2;
        AddCore(SkyCore::Mode::Glintor).horizon = &horizon;
        core->Create();
    }
    void TearDown() override {
        ServiceInitializer::UnregisterInstance(&compass);
        GlintorTest::ResetSensors();
        // Gives later tests the full screen size back, since Start shrinks it to 640 by 360.
        Engine::Screen::SetSize(1920, 1080);
        SkyPictureTestBase::TearDown();
    }
    void Frame() {
        Frames(1);
        camera->Render();
        Engine::GraphicsDevice::Finish();
    }
    // The rows (from the bottom) where the horizon's dashes are drawn, across the middle half.
    std::vector<int> LitRows() const {
        std::vector<int> rows;
        for (int y = 0; y < H; ++y) {
            int lit = 0;
            // Samples every fourth pixel from x = 160 to 476, which makes 80 per row. The line is
            // dashed, so a row counts with 11 bright samples, while a few stray bright pixels do
            // not.
            for (int x = W / 4; x < 3 * W / 4; x += 4)
                if (Engine::Testing::BrightestNear(*target, x, y, 0) > 0.4f) ++lit;
            if (lit > 10) rows.push_back(y);
        }
        return rows;
    }

    Glintor::Sensors::ARGyroCompass compass;
    std::unique_ptr<Engine::Material> lineMaterial;
};

// Compares the drawn line with the perspective projection of the horizon, at three elevations.
TEST_F(GlintorSkyPictureTest, TheHorizonLiesWhereTheDevicesViewPutsIt) {
    struct Case {
        const char* what;
        double elevation;
    };
    for (const Case c : {Case{"looking north at the horizon", 0}, Case{"looking 15 degrees up", 15},
                         Case{"looking 10 degrees down", -10}}) {
        SCOPED_TRACE(c.what);
        Start(GlintorTest::TraceOf(Attitude{0, c.elevation, 0}));
        // Only the last of the forty frames is measured.
        for (int i = 0; i < 40; ++i) Frame();
        Engine::Testing::SavePicture(*target, std::string("GlintorHorizon") + std::to_string(int(c.elevation)));
        // The camera's vertical field for the universal 90°, and the horizon's row from it.
        const double halfTan = std::tan(NaturalViewer::cameraFOVbyUniversal(SkyCore::GlintorFieldOfView) / 2 * GlintorTest::Deg);
        // Rows count from the bottom. Level gives 180; looking 15° up moves the line down by 180 *
        // 0.268 / halfTan, about 48 / halfTan rows, and 10° down moves it up by about 32 /
        // halfTan.
        const double expected = H / 2.0 - H / 2.0 * std::tan(c.elevation * GlintorTest::Deg) / halfTan;
        const auto rows = LitRows();
        ASSERT_FALSE(rows.empty()) << "the horizon must be drawn";
        // Checking both the lowest and the highest lit row also rules out a second line elsewhere
        // in the picture.
        EXPECT_NEAR(rows.front(), expected, 4);
        EXPECT_NEAR(rows.back(), expected, 4);
        // Start builds a whole scene, so each case gets a fresh fixture. The last SetUp leaves
        // something for the framework's own TearDown to undo.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
