/*
 * Stateless arithmetic behind the news detail page: where row 1 rests, how far it is pulled up,
 * the gaps between blocks, and button and picture sizes. Controls are never touched; sizes come in
 * as plain numbers.
 */
#include "content/newsfeed/NewsFeedDetailMetrics.h"

#include <algorithm>
#include <cmath>

namespace Tarq::Interface::NewsFeed {

namespace {
bool IsListEntry(const Markdown::IBlock* b) {
    return dynamic_cast<const Markdown::OrderedListBlock*>(b) || dynamic_cast<const Markdown::UnorderedListBlock*>(b);
}
}  // namespace

// In landscape row 1 rests on the bottom edge; otherwise it starts where the picture ends.
float NewsFeedDetailMetrics::EndPoint(float width, float height, float row1Height) {
    return width > height ? height - row1Height : PictureAspect * width;
}

float NewsFeedDetailMetrics::FakeOffset(float width, float height, float row1Height, float textHeight,
                                        float copyrightHeight, float rowTop) {
    const float end = EndPoint(width, height, row1Height);
    const float b = width > height ? height : PictureAspect * width;
    const float s = b - row1Height - textHeight - copyrightHeight;
    const float pulled = std::max(b * 0.5f, s);
    // No room to pull: a clamp to [pulled, end] would be reversed and the quotient meaningless.
    if (end - pulled <= 0) return rowTop < end ? 1.0f : 0.0f;
    const float y = std::clamp(rowTop, pulled, end);
    return 1 - (y - pulled) / (end - pulled);
}

std::vector<float> NewsFeedDetailMetrics::BlockSpaces(const std::vector<const Markdown::IBlock*>& blocks,
                                                      const DetailSpacing& sp) {
    std::vector<float> spaces;
    bool previousHeader = false, previousEntry = false;
    for (const Markdown::IBlock* block : blocks) {
        float space = 0;
        const auto* header = dynamic_cast<const Markdown::HeaderBlock*>(block);
        if (header) space = header->Level == 2 ? sp.beforeH2 : sp.beforeH3;
        // Rules that meet do not add up; the largest gap wins. A level 2 header, a paragraph and
        // two list entries get beforeH2, betweenHeaderAndText, aroundList and inList.
        if (previousHeader) space = std::max(space, sp.betweenHeaderAndText);
        const bool entry = IsListEntry(block);
        if (entry != previousEntry) space = std::max(space, sp.aroundList);
        if (entry && previousEntry) space = std::max(space, sp.inList);
        spaces.push_back(space);
        previousHeader = header != nullptr;
        previousEntry = entry;
    }
    return spaces;
}

std::vector<float> NewsFeedDetailMetrics::ButtonWidths(const std::vector<std::optional<float>>& shown, float width,
                                                       float reserved) {
    float total = 0;
    for (const auto& w : shown) total += w.value_or(0);
    std::vector<float> widths;
    const float room = width - reserved;
    // Every slot, shown or not, takes its part of the shortfall.
    const float narrowing = room < total && !shown.empty() ? (room - total) / static_cast<float>(shown.size()) : 0;
    for (const auto& w : shown) widths.push_back(w.value_or(0) + narrowing);
    return widths;
}

float NewsFeedDetailMetrics::PictureHeight(float width, float imageAspect) {
    // Cuts off fractions: 375 at an aspect of 0.5 gives 187.
    return std::trunc(width * imageAspect);
}

// Tags "a" and "b" become "#a #b"; no tags give an empty string.
std::string NewsFeedDetailMetrics::ShareTags(const std::vector<std::string>& tags) {
    std::string text;
    for (const auto& tag : tags) text += "#" + tag + " ";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

}  // namespace Tarq::Interface::NewsFeed
