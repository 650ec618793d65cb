/*
 * Checks what RegisterAppServices leaves behind. One test creates the object registry from its
 * class name and looks it up by interface and by concrete type; the other loads the satellite
 * surface template and inspects an instance of it. The service registry is shared state, so the
 * fixture resets it after each test.
 */
#include "app/core/AppServices.h"

#include <gtest/gtest.h>

#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "app/core/ZandrelMissionSurface.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "framework/ServiceInitializer.h"
#include "render/bodies/SurfaceLoader.h"

namespace Tarq::Zandrel {
namespace {

class AppServicesTest : public AppTest::AppTestBase {
protected:
    void TearDown() override {
        ServiceInitializer::ResetForTesting();
        AppTestBase::TearDown();
    }
};

// The registry made by class name is the one IObjects service, and it tracks the ISS.
TEST_F(AppServicesTest, TheObjectRegistryIsTheObjectsService) {
    RegisterAppServices();
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Tarq.Zandrel.ZandrelObjects"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Tarq.Zandrel.Initializer.AnalyticsInitializer"));
    auto& root = Engine::GameObject::Create("Services");
    // Only this name is passed in, so the object registry has to come up without the other classes
    // being asked for.
    ServiceInitializer::Initialize(std::vector<std::string>{"Tarq.Zandrel.ZandrelObjects"}, root);
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    ASSERT_NE(objects, nullptr);
    auto* zandrel = ServiceInitializer::Instance<ZandrelObjects>();
    // The cast brings the interface pointer to the concrete type, so this compares the objects
    // themselves: two look-ups, one instance.
    EXPECT_EQ(dynamic_cast<ZandrelObjects*>(objects), zandrel);
    EXPECT_EQ(zandrel->TrackedIdentifiers(), std::set<int>{AppTest::Iss});
}

// The satellite model's body template carries the surface, whose template holds the surface with
// its loader.
TEST_F(AppServicesTest, TheSatelliteModelTemplateHoldsTheModelSurface) {
    RegisterAppServices();
    auto surface = Engine::Resources::Load<Engine::ObjectTemplate>("Prefabs/Solar/Surface/ZandrelMissionSurface");
    ASSERT_TRUE(surface);
    Engine::GameObject* made = surface->Instantiate();
    ASSERT_NE(made, nullptr);
    auto* model = made->GetComponent<ZandrelMissionSurface>();
    ASSERT_NE(model, nullptr);
    // The loader pointer must lead to the component on this instance, not to one on the template.
    EXPECT_EQ(model->prefabLoader.get(), made->GetComponent<PrefabResourceLoaderObject>());
    // at throws for an unknown surface name, so a missing entry fails the test as well.
    EXPECT_EQ(Sky::Bodies::SurfaceLoader::Instance().resourcePaths.at(ZandrelMissionSurface::SurfaceName),
              "Prefabs/Solar/Surface/ZandrelMissionSurface");
    auto body = Engine::Resources::Load<Engine::ObjectTemplate>(std::string("Prefabs/Solar/") +
                                                                ZandrelMissionSurface::BodyTemplateName);
    ASSERT_TRUE(body);
    Engine::GameObject::DestroyImmediate(made);
}

}  // namespace
}  // namespace Tarq::Zandrel
