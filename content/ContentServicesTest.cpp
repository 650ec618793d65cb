#include "content/ContentServices.h"

#include "content/media/CacheMediaDataProvider.h"
#include "content/testing/ContentTest.h"
#include "framework/ServiceInitializer.h"

namespace Tarq::Content {
namespace {

class ContentServicesTest : public Testing::ContentTest {
protected:
    void TearDown() override {
        ServiceInitializer::ResetForTesting();
        ContentTest::TearDown();
    }
};

TEST_F(ContentServicesTest, TheCachingLoaderIsServedAsTheMediaDataProvider) {
    RegisterContentServices();
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize(std::vector<std::string>{"Tarq.Service.Media.CacheMediaDataProvider"}, root);
    auto* provider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(dynamic_cast<Service::Media::CacheMediaDataProvider*>(provider), nullptr);
    EXPECT_EQ(provider->DataFolderPath(), Engine::Application::temporaryCachePath() + "/Media");
    EXPECT_EQ(provider->SimultaneousLoadsCount(), 10);
    EXPECT_TRUE(std::filesystem::is_directory(provider->DataFolderPath()));
}

}  // namespace
}  // namespace Tarq::Content
