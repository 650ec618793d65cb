#pragma once
// The older news operations: "newsFeed" (a page of entries), "singleNews" (one entry by id) and
// "news" (an entry's title and text in the original language). Each template's placeholder word
// "SingleNewsData" is replaced by the entry selection.
#include <string>

namespace Tarq::Service::NewsFeed {

class NewsFeedQueryDetails {
public:
    static const std::string& SingleNewsData();
    static const std::string& NewsFeed();
    static const std::string& SingleNews();
    static const std::string& News();
};

}  // namespace Tarq::Service::NewsFeed
