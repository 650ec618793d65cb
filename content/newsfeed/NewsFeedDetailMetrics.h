#pragma once
// The arithmetic of the news detail column, apart from its controls: where the text rests under
// the picture (EndPoint), how far it has been pulled over it (FakeOffset, which drives the
// picture's zoom and blur), the space above each Markdown block, the widths of the link buttons,
// and which link address is the translation toggle. Lengths are points. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "content/markdown/MarkdownParser.h"

namespace Tarq::Interface::NewsFeed {

struct DetailSpacing {
    float aroundList = 0, inList = 0, betweenHeaderAndText = 0, beforeH2 = 0, beforeH3 = 0;
};

class NewsFeedDetailMetrics {
public:
    // The address the column writes for its "show original / show translated" link.
    static constexpr const char* TranslateHref = "self://translate";
    static constexpr float PictureAspect = 0.5625f;  // 16:9

    // In landscape (width > height) row 1 rests at the bottom of the list; otherwise below a 16:9
    // picture of the list's width.
    static float EndPoint(float width, float height, float row1Height);
    // 0 while row 1 rests at EndPoint, 1 once it is pulled up to where the content ends (at most
    // half the picture). rowTop: row 1's top margin in the list. When row 1 is so high that there
    // is no way to pull (landscape, row 1 half the height or more), 0 at rest and 1 above it.
    static float FakeOffset(float width, float height, float row1Height, float textHeight, float copyrightHeight,
                            float rowTop);
    // The space above each block, in order.
    static std::vector<float> BlockSpaces(const std::vector<const Markdown::IBlock*>& blocks, const DetailSpacing& s);
    // Per button slot: the widths of the shown buttons (none for a hidden slot), narrowed evenly
    // over every slot when they do not fit in the width less the reserved part.
    static std::vector<float> ButtonWidths(const std::vector<std::optional<float>>& shown, float width, float reserved);
    // The picture's height on the detail page: the width times the picture aspect, whole points;
    // and its top margin: 32 points in portrait (below the bar), none in landscape.
    static float PictureHeight(float width, float imageAspect = PictureAspect);
    static float PictureTopMargin(float width, float height) { return width > height ? 0 : 32; }
    // The share sheet's tag text: "#tag" for each tag, one blank between them.
    static std::string ShareTags(const std::vector<std::string>& tags);
    // Only the column's own address toggles the translation; every other link opens.
    static bool IsTranslateHref(const std::string& href) { return href == TranslateHref; }
};

}  // namespace Tarq::Interface::NewsFeed
