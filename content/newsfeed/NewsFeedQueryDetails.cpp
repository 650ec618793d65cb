/*
 * Supplies the GraphQL texts for the older news requests. The page query and the single-entry
 * query share one field selection, inserted by Fill, so a field added there reaches both. Each
 * text is built on the first call and kept for the life of the program, so the returned references
 * stay valid.
 */
#include "content/newsfeed/NewsFeedQueryDetails.h"

#include "framework/StringExtensions.h"

namespace Tarq::Service::NewsFeed {
namespace {

std::string Fill(const char* text) {
    // The match is case-sensitive, so the operation name "singleNews" is left alone.
    return StringExtensions::ReplaceAll(text, "SingleNewsData", NewsFeedQueryDetails::SingleNewsData());
}

}  // namespace

const std::string& NewsFeedQueryDetails::SingleNewsData() {
    // The selection uses $langCode and $appTags, so a query that embeds it must declare both
    // variables.
    static const std::string text =
        "id\n"
        "date\n"
        "shareUrl (langCode: $langCode)\n"
        "tags\n"
        "topics {\n\tid\n\tcontent (langCode: $langCode) {\n\t\ttitle\n\t\tdescription\n\t}\n}\n"
        "events {\n\tid\n\teventType\n\tstartDate\n\tendDate\n\tskyObjects {\n\t\t__typename\n\t\tid\n\t}\n}\n"
        "skyObjects {\n\t__typename\n\tid\n}\n"
        "copyright {\n\tauthor\n\turl\n}\n"
        "actions (appTags: $appTags) {\n\tid\n\ttitle (langCode: $langCode)\n\ticonName\n\turl (langCode: $langCode)\n}\n"
        "content (langCode: $langCode) {\n\ttitle\n\tpreview\n\ttext\n\tauto\n\treadingTime\n\ttocHeader\n}\n"
        "image {\n\tid\n\tcontent (langCode: $langCode) {\n\t\tlangCode\n\t\tname\n\t\tdescription\n\t\tsourceUrl\n"
        "\t\tdownloadUrl\n\t\tcopyrights {\n\t\t\tauthor\n\t\t\turl\n\t\t}\n\t\tthumbnails {\n\t\t\tfileName\n\t\t\tetag\n"
        "\t\t\twidth\n\t\t\theight\n\t\t\tlength\n\t\t\tcontentType\n\t\t}\n\t}\n}";
    return text;
}

const std::string& NewsFeedQueryDetails::NewsFeed() {
    // $after is nullable, so a page can be asked for without a cursor.
    static const std::string text =
        Fill("query newsFeed ($langCode: LangCode, $after: NewsCursor, $appTags: [String!]){\n"
             "newsFeed(after: $after) {\ntotalCount\noffset\nedges {\ncursor\nnode {\nSingleNewsData\n}\n}\n}\n}");
    return text;
}

const std::string& NewsFeedQueryDetails::SingleNews() {
    static const std::string text =
        Fill("query singleNews ($id: NewsID!, $langCode: LangCode, $appTags: [String!]){\nnews(id: $id) {\nSingleNewsData\n}\n}");
    return text;
}

const std::string& NewsFeedQueryDetails::News() {
    // Needs no Fill and passes no langCode to content, unlike the shared selection.
    static const std::string text = "query news ($id: NewsID!){\nnews(id: $id) {\ncontent {\ntitle\ntext\n}\n}\n}";
    return text;
}

}  // namespace Tarq::Service::NewsFeed
