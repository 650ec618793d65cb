#pragma once
// The GraphQL texts of the media service, sent (and hashed for the persisted queries) exactly as
// they stand: the server knows them by their hash, so a changed blank is another query.
#include <string>

namespace Tarq::Service::Media {

class MediaItemQueryDetails {
public:
    // The selection of one item: its id and its content with copyrights and thumbnails.
    static const std::string& MediaItemContentDetails();
    // The operation "imageItem" (27 lines, indented with spaces).
    static const std::string& ImageMediaDetails();
};

class MediaFileQueryDetails {
public:
    // The fragment "mediaFile" on MediaFile, beginning with a line feed.
    static const std::string& MediaFileFragmentDetails();
};

class QueryDetails {
public:
    // The operation "mediaCategory" (45 lines, indented with tabs, the fragment at its end).
    static const std::string& RequestScheme();
};

}  // namespace Tarq::Service::Media
