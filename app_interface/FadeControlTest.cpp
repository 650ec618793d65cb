/*
 * Builds a FadeControl under the test root and runs frames to see which size and colour changes
 * reach its mesh and material.
 */
#include "app_interface/FadeControl.h"

#include <gtest/gtest.h>

#include "app_interface/testing/InterfaceTestSupport.h"
#include "engine/render/Shader.h"

namespace Tarq::Interface {
namespace {

class FadeControlTest : public Zandrel::Testing::InterfaceTest {
protected:
    FadeControl& MakeFade() {
        auto& node = Engine::GameObject::Create("Fade", &root->gameObject());
        // Inactive while it is filled in, so that material, colour and size are in place before
        // the control starts to run.
        node.SetActive(false);
        FadeControl& f = node.AddComponent<FadeControl>();
        f.forcedScale = 1;
        f._material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
        f._material->SetColor("_Color", Engine::Color(0.2f, 0.4f, 0.6f, 1));
        f.color = Engine::Color(0.2f, 0.4f, 0.6f, 1);
        Place(f, {0, 0}, {200, 100});
        node.SetActive(true);
        return f;
    }
};

TEST_F(FadeControlTest, TheRectangleHasTheControlsSizeInPixels) {
    FadeControl& f = MakeFade();
    Frame();
    const auto& v = f.RectMesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    const std::vector<Engine::Vector3> expected{{-100, -50, 0}, {-100, 50, 0}, {100, -50, 0}, {100, 50, 0}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(v[i], expected[i]) << i;
    EXPECT_EQ(f.RectMesh().triangles.size(), 6u);
    f.DesignSize = {300, 100};
    Frame();
    // Vertex 2 is on the right edge: half of the new width of 300.
    EXPECT_FLOAT_EQ(f.RectMesh().vertices[2].x, 150);
}

TEST_F(FadeControlTest, OnlyAColourChangeAboveTheThresholdReachesTheMaterial) {
    FadeControl& f = MakeFade();
    Frame();
    f._material->SetColor("_Color", Engine::Color(1, 1, 1, 1));  // a mark: untouched while nothing changes
    // The difference squared is about 1e-12, below the 1e-10 limit. The control compares with the
    // colour it last applied, not with the material, so the white mark survives.
    f.color = Engine::Color(0.2f + 0.000001f, 0.4f, 0.6f, 1);
    Frame();
    EXPECT_EQ(f._material->GetColor("_Color"), Engine::Color(1, 1, 1, 1));
    // Alpha alone counts too: 0.5 squared is 0.25.
    f.color = Engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
    Frame();
    EXPECT_EQ(f._material->GetColor("_Color"), f.color);
}

}  // namespace
}  // namespace Tarq::Interface
