#pragma once
// The parsed menu description file ("menu.json"): a root object whose members are the lists, each
// an array of sections ("name", "items"); and one list as shown, its sections and their items.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "menus/menu/MenuItem.h"

namespace Tarq::Interface::Menu {

class IMenuDescription {
public:
    virtual ~IMenuDescription() = default;
    // The root object; none when the file was missing, unreadable or not an object.
    virtual const std::optional<nlohmann::json>& DJson() const = 0;
};

class JsonMenuDescription : public IMenuDescription {
public:
    // A path holding "://" is read as an address, anything else from the file system.
    explicit JsonMenuDescription(const std::string& path);
    // For a text already read.
    static std::unique_ptr<JsonMenuDescription> FromText(const std::optional<std::string>& text);
    const std::optional<nlohmann::json>& DJson() const override { return _djson; }

private:
    JsonMenuDescription() = default;
    void Parse(const std::optional<std::string>& text);
    std::optional<nlohmann::json> _djson;
};

class SectionDescription {
public:
    SectionDescription(std::optional<std::string> name, std::vector<std::unique_ptr<IMenuItem>> items)
        : Name(std::move(name)), _items(std::move(items)) {}
    std::optional<std::string> Name;
    int ItemsCount() const { return static_cast<int>(_items.size()); }
    const std::vector<std::unique_ptr<IMenuItem>>& Items() const { return _items; }
    IMenuItem* operator[](int index) const { return _items.at(static_cast<size_t>(index)).get(); }

private:
    std::vector<std::unique_ptr<IMenuItem>> _items;
};

class IMenuController;

class ListDescription {
public:
    ListDescription(std::string name, std::vector<SectionDescription> sections)
        : Name(std::move(name)), _sections(std::move(sections)) {}
    // The sections of the list's array: each item object goes to the controller's factory, the
    // items it makes are initialised under parent; a non-array gives no sections.
    static ListDescription Build(const std::string& name, const nlohmann::json& sections, IMenuController& controller,
                                 IMenuBuilder& builder, Engine::GameObject* parent);
    std::string Name;
    int SectionsCount() const { return static_cast<int>(_sections.size()); }
    const SectionDescription& operator[](int index) const { return _sections.at(static_cast<size_t>(index)); }
    const std::vector<SectionDescription>& Sections() const { return _sections; }

private:
    std::vector<SectionDescription> _sections;
};

}  // namespace Tarq::Interface::Menu
