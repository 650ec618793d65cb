/*
 * Holds the GraphQL texts that ask for one picture and for a page of a media category. Each is
 * built on the first call as a function-local static and returned by reference, so callers share
 * one string. Both queries contain a placeholder word that is replaced by the text of another
 * method, so an edit to that part changes the query around it too.
 */
#include "content/media/MediaItemQueryDetails.h"

#include "framework/StringExtensions.h"

namespace Tarq::Service::Media {

// The first line has no indentation because it takes the place of a word that is already indented;
// the later lines bring their own blanks. It ends without a line feed, which the surrounding query
// supplies.
const std::string& MediaItemQueryDetails::MediaItemContentDetails() {
    static const std::string text =
        "id\n"
        "        content (langCode: $langCode) {\n"
        "          langCode\n"
        "          name\n"
        "          description\n"
        "          sourceUrl\n"
        "          downloadUrl\n"
        "          shareUrl\n"
        "          copyrights {\n"
        "            author\n"
        "            url\n"
        "          }\n"
        "          thumbnails {\n"
        "            fileName\n"
        "            etag\n"
        "            width\n"
        "            height\n"
        "            length\n"
        "            contentType\n"
        "          }\n"
        "        }";
    return text;
}

// The template has 7 lines, and its placeholder line becomes the 21 lines of the selection: 6 + 21
// = 27.
const std::string& MediaItemQueryDetails::ImageMediaDetails() {
    static const std::string text = StringExtensions::ReplaceAll(
        "query imageItem($id: ImageID!, $langCode:LangCode)\n"
        "            {\n"
        "            image(id: $id)\n"
        "            {\n"
        "              MediaItemContentDetails\n"
        "            }\n"
        "         }",
        "MediaItemContentDetails", MediaItemContentDetails());
    return text;
}

// The leading line feed and the two tabs at the end become part of the category query. There the
// placeholder stands behind three tabs, so the line before the fragment holds these tabs alone.
const std::string& MediaFileQueryDetails::MediaFileFragmentDetails() {
    static const std::string text =
        "\n"
        "\t\t\tfragment mediaFile on MediaFile {\n"
        "\t\t\t\tfileName\n"
        "\t\t\t\tetag\n"
        "\t\t\t\twidth\n"
        "\t\t\t\theight\n"
        "\t\t\t\tlength\n"
        "\t\t\t\tcontentType\n"
        "\t\t\t}\n"
        "\t\t";
    return text;
}

// The fragment has to travel in the same document as the "...mediaFile" spreads that use it, for
// thumbnails and videos alike. Nodes that are no Video return just their id. GraphQL merges the
// repeated httpStreamPlaylist into one field of the answer, but both lines belong to the text that
// is hashed. The 35 lines before the placeholder and the fragment's 10 give 45.
const std::string& QueryDetails::RequestScheme() {
    static const std::string text = StringExtensions::ReplaceAll(
        "\n"
        "\t\t\tquery mediaCategory($langCode: LangCode, $id: MediaCategoryID!, $first: Int,  $after: MediaItemCursor) {\n"
        "\t\t\t\tmediaCategory(id: $id) {\n"
        "\t\t\t\t\tid\n"
        "\t\t\t\t\tmediaItems(first: $first, after: $after) {\n"
        "\t\t\t\t\t\ttotalCount\n"
        "\t\t\t\t\t\tedges {\n"
        "\t\t\t\t\t\t\tcursor\n"
        "\t\t\t\t\t\t\tnode {\n"
        "\t\t\t\t\t\t\t\tid\n"
        "\t\t\t\t\t\t\t\t... on Video {\n"
        "\t\t\t\t\t\t\t\t\tcontent(langCode: $langCode) {\n"
        "\t\t\t\t\t\t\t\t\t\tlangCode\n"
        "\t\t\t\t\t\t\t\t\t\tname\n"
        "\t\t\t\t\t\t\t\t\t\tdescription\n"
        "\t\t\t\t\t\t\t\t\t\tcopyrights{\n"
        "\t\t\t\t\t\t\t\t\t\t\tauthor\n"
        "\t\t\t\t\t\t\t\t\t\t\turl\n"
        "\t\t\t\t\t\t\t\t\t\t}\n"
        "\t\t\t\t\t\t\t\t\t\thttpStreamPlaylist\n"
        "\t\t\t\t\t\t\t\t\t\tsourceUrl\n"
        "\t\t\t\t\t\t\t\t\t\thttpStreamPlaylist\n"
        "\t\t\t\t\t\t\t\t\t\tthumbnails {\n"
        "\t\t\t\t\t\t\t\t\t\t\t...mediaFile\n"
        "\t\t\t\t\t\t\t\t\t\t}\n"
        "\t\t\t\t\t\t\t\t\t\tvideos{\n"
        "\t\t\t\t\t\t\t\t\t\t\t...mediaFile\n"
        "\t\t\t\t\t\t\t\t\t\t}\n"
        "\t\t\t\t\t\t\t\t\t}\n"
        "\t\t\t\t\t\t\t\t}\n"
        "\t\t\t\t\t\t\t}\n"
        "\t\t\t\t\t\t}\n"
        "\t\t\t\t\t}\n"
        "\t\t\t\t}\n"
        "\t\t\t}\n"
        "\t\t\tMediaFileFragment",
        "MediaFileFragment", MediaFileQueryDetails::MediaFileFragmentDetails());
    return text;
}

}  // namespace Tarq::Service::Media
