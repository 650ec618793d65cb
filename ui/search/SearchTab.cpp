/*
 * Flattens a tab's sections into one list of items and runs the tab's load cycle, in which
 * SetHasLoaded raises Loaded only when the flag flips.
 */
#include "ui/search/SearchTab.h"

#include <algorithm>

namespace Tarq::Interface {

std::vector<SearchItemPtr> SearchSection::Items() const {
    std::vector<SearchItemPtr> out;
    for (const auto& item : _items)
        for (auto& each : item->ThisAndChildren()) out.push_back(std::move(each));
    return out;
}

bool SearchSection::Contains(const SearchItemPtr& item) const {
    return std::find(_items.begin(), _items.end(), item) != _items.end();
}

std::vector<SearchItemPtr> SearchTab::Items() const {
    std::vector<SearchItemPtr> out;
    for (const auto& section : _sections)
        for (auto& item : section->Items()) out.push_back(std::move(item));
    return out;
}

SearchSection& SearchTab::AddSection(std::optional<std::string> name) {
    _sections.push_back(std::make_unique<SearchSection>(name.value_or(std::string())));
    return *_sections.back();
}

void SearchTab::SetHasLoaded(bool value) {
    if (_hasLoaded == value) return;
    _hasLoaded = value;
    Loaded.Raise();
}

void SearchTab::Load() {
    if (_hasLoaded && !NeedReload()) return;
    bool r = LoadImpl();
    SetHasLoaded(r);
}

// Clearing the flag before Load makes LoadImpl run even when NeedReload is false. A loaded tab
// whose LoadImpl returns true raises Loaded twice: once emptied, once loaded.
void SearchTab::Reset() {
    Clear();
    SetHasLoaded(false);
    Load();
}

}  // namespace Tarq::Interface
