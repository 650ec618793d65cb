#include "app/core/AppServices.h"

#include <gtest/gtest.h>

#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "framework/ServiceInitializer.h"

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
    ServiceInitializer::Initialize(std::vector<std::string>{"Tarq.Zandrel.ZandrelObjects"}, root);
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    ASSERT_NE(objects, nullptr);
    auto* zandrel = ServiceInitializer::Instance<ZandrelObjects>();
    EXPECT_EQ(dynamic_cast<ZandrelObjects*>(objects), zandrel);
    EXPECT_EQ(zandrel->TrackedIdentifiers(), std::set<int>{AppTest::Iss});
}

}  // namespace
}  // namespace Tarq::Zandrel
