#pragma once
// A searchable entry: its names, its search texts ordered by priority and an optional child tab.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/search/SearchWordPriority.h"

namespace Engine {
class Texture;
}

namespace Tarq::Interface {

class SearchTab;
class SearchItem;
using SearchItemPtr = std::shared_ptr<SearchItem>;

class SearchItem : public std::enable_shared_from_this<SearchItem> {
public:
    static constexpr int MaxWordOrder = 16;

    struct SearchText {
        std::string text;
        int priority = 0;
        // priority × 16 + min(word position, 15), the position counted from 1.
        int orderedPriority = 0;
    };

    SearchItem() = default;
    virtual ~SearchItem() = default;
    SearchItem(const SearchItem&) = delete;
    SearchItem& operator=(const SearchItem&) = delete;

    virtual int Priority() const { return _priority; }
    virtual void SetPriority(int value) { _priority = value; }
    virtual std::string name() const { return _name; }
    virtual void set_name(std::string value) { _name = std::move(value); }
    virtual std::string displayName() const { return _displayName; }
    virtual void set_displayName(std::string value) { _displayName = std::move(value); }
    virtual std::string original() const { return _original; }
    virtual void set_original(std::string value) { _original = std::move(value); }
    virtual std::string comment() const { return _comment; }
    virtual void set_comment(std::string value) { _comment = std::move(value); }
    virtual std::shared_ptr<Engine::Texture> itemImage() const { return _itemImage; }
    virtual void set_itemImage(std::shared_ptr<Engine::Texture> value) { _itemImage = std::move(value); }
    virtual bool isAccessible() const { return _isAccessible; }
    virtual void set_isAccessible(bool value) { _isAccessible = value; }
    virtual bool isSelectable() const { return _isSelectable; }
    virtual void set_isSelectable(bool value) { _isSelectable = value; }
    virtual bool isSearchable() const { return _isSearchable; }
    virtual void set_isSearchable(bool value) { _isSearchable = value; }
    // Subclasses add their search texts here, once.
    virtual void Initialize() { Initialized = true; }
    // With equal priority, true when the display name sorts after the other's (the device's
    // collation); otherwise true when the priority is smaller.
    virtual bool IsLowerThan(const SearchItem& other) const;

    // None until the first text is added; sorted by ordered priority, ascending.
    const std::vector<SearchText>* searchTexts() const { return _searchTexts.get(); }
    void AddSearchString(std::string_view str, SearchWordPriority priority, bool subwords);
    void RemoveDateSearchTexts();

    const std::shared_ptr<SearchTab>& Children() const { return _children; }
    bool HasChildren() const { return _children != nullptr; }
    std::shared_ptr<SearchTab> AddChildren(std::shared_ptr<SearchTab> children, SearchTab* parent);
    // This item, then every item of its child tab with their descendants, depth first.
    std::vector<SearchItemPtr> ThisAndChildren();

    bool Initialized = false;

private:
    int _priority = 0;
    std::string _name, _displayName, _original, _comment;
    std::shared_ptr<Engine::Texture> _itemImage;
    bool _isAccessible = false;
    bool _isSelectable = false;
    bool _isSearchable = false;
    std::unique_ptr<std::vector<SearchText>> _searchTexts;
    std::shared_ptr<SearchTab> _children;
};

}  // namespace Tarq::Interface
