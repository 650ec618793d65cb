/*
 * Orders search items and keeps their search texts free of redundant prefixes. Added text is
 * prepared, split into pieces and merged by ordered priority, where a smaller number is stronger
 * and comes first. An item can also own a child tab, from which the flat list of its descendants
 * is drawn.
 */
#include "ui/search/SearchItem.h"

#include <algorithm>

#include "ui/search/SearchEngine.h"
#include "ui/search/SearchTab.h"
#include "ui/search/SearchCharacters.h"

namespace Tarq::Interface {

bool SearchItem::IsLowerThan(const SearchItem& other) const {
    if (Priority() == other.Priority()) return SearchCharacters::CompareCulture(displayName(), other.displayName()) > 0;
    return Priority() < other.Priority();
}

void SearchItem::AddSearchString(std::string_view str, SearchWordPriority priority, bool subwords) {
    std::string s = SearchEngine::PrepareString(str, true);
    if (s.empty()) return;
    if (!_searchTexts) _searchTexts = std::make_unique<std::vector<SearchText>>();

    std::vector<std::string> pieces;
    if (!subwords) {
        pieces.push_back(s);
    } else {
        pieces = SearchCharacters::SplitAtSpaces(s);
        // The phrase takes the place of its first word, which it covers by starting with it.
        if (pieces.size() >= 2) pieces[0] = s;
    }

    auto& texts = *_searchTexts;
    int p = static_cast<int>(priority);
    for (size_t k = 1; k <= pieces.size(); ++k) {
        const std::string& piece = pieces[k - 1];
        // Positions 1 to 15 keep a piece inside its priority's block of 16: priority 1 gives 17,
        // 18 and 19 for three words.
        int o = p * 16 + static_cast<int>(std::min<size_t>(k, 15));
        auto covering = std::find_if(texts.begin(), texts.end(), [&](const SearchText& t) { return t.text.starts_with(piece); });
        if (covering != texts.end()) {
            // A stored text that starts with the piece is enough unless the piece is stronger:
            // beside 'space' at 18, 'spa' at 17 replaces it, while at 18 or more it is skipped.
            if (o >= covering->orderedPriority) continue;
            texts.erase(covering);
        }
        auto covered = std::find_if(texts.begin(), texts.end(), [&](const SearchText& t) {
            return t.orderedPriority >= o && piece.starts_with(t.text);
        });
        if (covered != texts.end()) texts.erase(covered);
        auto at = std::find_if(texts.begin(), texts.end(), [&](const SearchText& t) { return t.orderedPriority > o; });
        texts.insert(at, SearchText{piece, p, o});
    }
}

void SearchItem::RemoveDateSearchTexts() {
    if (!_searchTexts) return;
    std::erase_if(*_searchTexts, [](const SearchText& t) { return t.priority == static_cast<int>(SearchWordPriority::Date); });
}

std::shared_ptr<SearchTab> SearchItem::AddChildren(std::shared_ptr<SearchTab> children, SearchTab* parent) {
    _children = std::move(children);
    if (_children) _children->Parent = parent;
    return _children;
}

std::vector<SearchItemPtr> SearchItem::ThisAndChildren() {
    // The item must already be owned by a shared_ptr, or shared_from_this throws.
    std::vector<SearchItemPtr> out{shared_from_this()};
    if (_children)
        for (auto& item : _children->Items()) out.push_back(item);
    return out;
}

}  // namespace Tarq::Interface
