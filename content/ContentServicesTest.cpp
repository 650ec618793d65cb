/*
 * Checks that services registered by class name can be created from a list of names and then found
 * by their interface. Each test registers the whole layer, creates a root object, has the
 * initializer build the named services on it and asks for them by interface. The registry is
 * static state, so teardown resets it between tests.
 */
#include "content/ContentServices.h"

#include "content/media/CacheMediaDataProvider.h"
#include "content/newsfeed/INewsFeedProvider.h"
#include "content/newsfeed/NewsProvider.h"
#include "content/testing/ContentTest.h"
#include "content/testing/GraphQLServer.h"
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
    // Both loaders are registered but only the caching one is named here, so the interface lookup
    // below cannot be answered by the plain one.
    ServiceInitializer::Initialize(std::vector<std::string>{"Tarq.Service.Media.CacheMediaDataProvider"}, root);
    auto* provider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(dynamic_cast<Service::Media::CacheMediaDataProvider*>(provider), nullptr);
    EXPECT_EQ(provider->DataFolderPath(), Engine::Application::temporaryCachePath() + "/Media");
    EXPECT_EQ(provider->SimultaneousLoadsCount(), 10);
    // The folder must exist once Initialize has returned; no frame is run in between.
    EXPECT_TRUE(std::filesystem::is_directory(provider->DataFolderPath()));
}

// The news services, in their order, start the run's one download; without a server nothing is
// asked and one line says so.
TEST_F(ContentServicesTest, TheNewsServicesAreServedByTheirInterfacesInOrder) {
    static Testing::States states;  // the shared downloader keeps it for the process
    ServiceInitializer::RegisterInstance<Service::Core::IServiceStates>(&states);
    RegisterContentServices();
    // The names are spelled out instead of taken from the constants, because start-up data refers
    // to the classes by these strings and a changed constant has to fail here.
    EXPECT_EQ(NewsServicesOrder(), (std::vector<std::string>{"Tarq.Service.NewsFeed.NewsFeedDataProvider",
                                                             "Tarq.Service.NewsFeed.NewsProvider"}));
    auto& root = Engine::GameObject::Create("services");
    ServiceInitializer::Initialize(NewsServicesOrder(), root);
    auto* data = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedDataProvider>();
    auto* news = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(news, nullptr);
    EXPECT_NE(dynamic_cast<Service::NewsFeed::NewsProvider*>(news), nullptr);
    // With no server the load counts as finished at once, with an empty list, so no frames are
    // needed.
    EXPECT_TRUE(news->IsLoadFinished());
    EXPECT_TRUE(news->NewsFeedItems().empty());
    EXPECT_TRUE(log.HasInfo("NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: no server is configured; the news "
                            "are not downloaded"));
}

}  // namespace
}  // namespace Tarq::Content
