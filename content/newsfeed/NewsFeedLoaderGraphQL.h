#pragma once
// The older news pipeline's loader: pages of the GraphQL operation "newsFeed", the last answer
// of each language cached in "NewsFeed_" + language + ".json" (a JSON string holding the
// answer's text), single entries ("singleNews"), original-language texts ("news"), and the read
// and seen marks ("NewsFeedReadItems", "NewsFeedSeenItems", one id a line), all in the temporary
// cache folder. Each parsed edge is also written to the folder "Gallery" under its entry id,
// which must then be a plain file name. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/newsfeed/NewsFeedItem.h"
#include "engine/core/Signal.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service::NewsFeed {

using NewsFeedItemRef = std::shared_ptr<NewsFeedItem>;

class INewsFeedLoader {
public:
    using LoadCompletionHandler = std::function<void(const std::vector<NewsFeedItemRef>& items, bool markAsRead)>;
    using LoadOriginalCompletionHandler = std::function<void()>;
    virtual ~INewsFeedLoader() = default;
    virtual Engine::Signal<>& NoMoreNews() = 0;
    virtual std::vector<std::string> LoadReadItemIDs() = 0;
    virtual std::vector<std::string> LoadSeenItemIDs() = 0;
    virtual void Load(LoadCompletionHandler completion, const std::string& cursor, bool save) = 0;
    virtual void LoadSingle(LoadCompletionHandler completion, const std::string& id) = 0;
    virtual void SaveReadItemIDs(const std::vector<std::string>& ids) = 0;
    virtual void SaveSeenItemIDs(const std::vector<std::string>& ids) = 0;
    virtual void LoadOriginalTranslate(NewsFeedItemRef item, LoadOriginalCompletionHandler completion) = 0;
};

class NewsFeedLoaderGraphQL : public INewsFeedLoader {
public:
    static constexpr const char* ReadItemIDsFileName = "NewsFeedReadItems";
    static constexpr const char* SeenItemIDsFileName = "NewsFeedSeenItems";

    // The states must outlive the loader.
    explicit NewsFeedLoaderGraphQL(Service::Core::IServiceStates& states);
    ~NewsFeedLoaderGraphQL() override;

    Engine::Signal<>& NoMoreNews() override { return _noMoreNews; }
    std::vector<std::string> LoadReadItemIDs() override;
    std::vector<std::string> LoadSeenItemIDs() override;
    void Load(LoadCompletionHandler completion, const std::string& cursor, bool save) override;
    void LoadSingle(LoadCompletionHandler completion, const std::string& id) override;
    void SaveReadItemIDs(const std::vector<std::string>& ids) override;
    void SaveSeenItemIDs(const std::vector<std::string>& ids) override;
    void LoadOriginalTranslate(NewsFeedItemRef item, LoadOriginalCompletionHandler completion) override;

    // The items of a "newsFeed" answer ({"totalCount", "offset", "edges"}); raises NoMoreNews when
    // the page reaches the total.
    std::vector<NewsFeedItemRef> ParseData(const Json* json);
    std::string NewsFeedFilePath() const;
    static std::string GalleryFolder();

    std::vector<NewsFeedItemRef> NewsFeedItems;

private:
    Json Variables() const;
    std::optional<Json> LoadNewsFeedFile();
    void SaveNewsFeedFile(const Json& answer);
    void SaveNewsFeedItemFile(const Json& edge, const std::string& id);

    Service::Core::IServiceStates& _states;
    Engine::Signal<> _noMoreNews;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::NewsFeed
