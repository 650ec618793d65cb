#pragma once
// A tab of the search panel, made of titled sections of items; an item's child tab points back
// to its parent tab, so tabs form a tree.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "ui/search/SearchItem.h"

namespace Tarq::Interface {

class SearchSection {
public:
    explicit SearchSection(std::string title) : _title(std::move(title)) {}
    const std::string& Title() const { return _title; }
    int NumItems() const { return static_cast<int>(_items.size()); }
    const SearchItemPtr& operator[](int index) const { return _items[static_cast<size_t>(index)]; }
    // Each item followed by its descendants.
    std::vector<SearchItemPtr> Items() const;
    void AddItem(SearchItemPtr item) { _items.push_back(std::move(item)); }
    template <typename Range>
    void AddItems(const Range& items) {
        for (const auto& item : items) AddItem(item);
    }
    bool Contains(const SearchItemPtr& item) const;
    void Clear() { _items.clear(); }

private:
    std::string _title;
    std::vector<SearchItemPtr> _items;
};

class SearchTab {
public:
    SearchTab(std::string title, bool isSearchable) : _title(std::move(title)), _isSearchable(isSearchable) {}
    virtual ~SearchTab() = default;
    SearchTab(const SearchTab&) = delete;
    SearchTab& operator=(const SearchTab&) = delete;

    const std::string& Title() const { return _title; }
    bool IsSearchable() const { return _isSearchable; }
    bool IsRoot() const { return Parent == nullptr; }
    bool HasLoaded() const { return _hasLoaded; }
    int NumSections() const { return static_cast<int>(_sections.size()); }
    SearchSection& operator[](int index) const { return *_sections[static_cast<size_t>(index)]; }
    std::vector<SearchItemPtr> Items() const;
    // A missing name is the empty title.
    SearchSection& AddSection(std::optional<std::string> name);

    virtual bool NeedReload() const { return _needReload; }
    virtual void SetNeedReload(bool value) { _needReload = value; }
    virtual void Clear() { _sections.clear(); }
    void Reset();
    void Load();
    void OnLoaded() { Loaded.Raise(); }
    // None: the tab has no sort modes.
    virtual std::optional<std::vector<std::string>> SortingTypes() const { return std::nullopt; }

    // Not owned: the parent tab outlives its children's tabs.
    SearchTab* Parent = nullptr;
    // Raised whenever the content or the loaded state changes.
    Engine::Signal<> Loaded;
    int currentSortingMode = 0;

protected:
    // True: nothing to load. A tab that fills itself later returns false and sets HasLoaded then.
    virtual bool LoadImpl() { return true; }
    void SetHasLoaded(bool value);

private:
    std::string _title;
    bool _isSearchable;
    bool _needReload = false;
    bool _hasLoaded = false;
    std::vector<std::unique_ptr<SearchSection>> _sections;
};

}  // namespace Tarq::Interface
