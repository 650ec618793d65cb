/*
 * Builds search items from a few values and reads back their names, so that a test can compare
 * results as plain strings.
 */
#pragma once
// Items for the search tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/search/SearchItem.h"

namespace Tarq::Interface::Testing {

// The subwords flag applies to every text given; with no texts the item has just its name and
// priority.
inline SearchItemPtr MakeItem(std::string displayName, int priority = 0,
                              std::vector<std::pair<std::string, SearchWordPriority>> texts = {}, bool subwords = false) {
    auto item = std::make_shared<SearchItem>();
    item->set_displayName(std::move(displayName));
    item->SetPriority(priority);
    item->set_isSelectable(true);
    item->set_isSearchable(true);
    for (auto& [text, kind] : texts) item->AddSearchString(text, kind, subwords);
    return item;
}

// Order and duplicates are kept.
inline std::vector<std::string> Names(const std::vector<SearchItemPtr>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->displayName());
    return out;
}

}  // namespace Tarq::Interface::Testing
