#pragma once
// Rows that show text and run a named action on a tap (SimpleMenuItem), show a fixed translated
// text (TextMenuItem), or only take space (EmptyMenuItem).
#include <string>

#include "menus/menu/MenuControllerBase.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface::Menu {

class SimpleMenuItem : public MenuItem {
public:
    SimpleMenuItem(std::string text, MenuString textColorTag, MenuString comment, MenuString icon, MenuString button,
                   std::string actionName, MenuString actionParam);
    std::string Name() override { return _text; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Click();
    // False for a missing or empty name; else whether the packaged resources hold the icon.
    static bool IsIconAvailable(const MenuString& icon);

protected:
    virtual void PrepareIcon(IMenuBuilder* builder);
    std::string _text;
    MenuString _textColorTag, _comment, _icon, _button;
    std::string _actionName;
    MenuString _actionParam;
};

// A plain row with a counter of new news on its right: hidden at 0, "99+" above 100. No item
// type of the description makes it; an application's factory can.
class NewsFeedMenuItem : public SimpleMenuItem {
public:
    static constexpr const char* CounterPath = "Prefabs/Interface/NewsFeed/MenuItemCounter";
    NewsFeedMenuItem(std::string text, MenuString textColorTag, MenuString icon, MenuString button,
                     std::string actionName, MenuString actionParam)
        : SimpleMenuItem(std::move(text), std::move(textColorTag), std::nullopt, std::move(icon), std::move(button),
                         std::move(actionName), std::move(actionParam)) {}
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    // Kept when the row does not exist yet and shown when it is built.
    void OnUpdateNewsCount(int count);
    static std::string CounterText(int count) { return count > 100 ? "99+" : std::to_string(count); }
    SpriteText* counter = nullptr;

private:
    int newItemsCount = 0;
};

// A plain row that previews an alternative application icon: its icon sprite shows the picture
// named by the action parameter from "Textures/Interface/AlternateIcons"; a comment goes below
// the title on as many lines as it needs.
class AlternateIconsMenuItem : public MenuItem {
public:
    static constexpr const char* IconsFolder = "Textures/Interface/AlternateIcons";
    AlternateIconsMenuItem(std::string text, MenuString comment, MenuString textColorTag, MenuString icon,
                           MenuString button, std::string actionName, MenuString actionParam)
        : _text(std::move(text)),
          _comment(std::move(comment)),
          _textColorTag(std::move(textColorTag)),
          _icon(std::move(icon)),
          _button(std::move(button)),
          _actionName(std::move(actionName)),
          _actionParam(std::move(actionParam)) {}
    std::string Name() override { return _text; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Click();

private:
    std::string _text;
    MenuString _comment, _textColorTag, _icon, _button;
    std::string _actionName;
    MenuString _actionParam;
};

class TextMenuItem : public MenuItem {
public:
    // text is translated at once.
    TextMenuItem(std::string name, const std::string& text);
    std::string Name() override { return _name; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    const std::string& BuildText() const { return _text; }

private:
    std::string _name, _text;
};

class EmptyMenuItem : public MenuItem {
public:
    // height: a decimal number as text; 0 when missing or unparsable.
    explicit EmptyMenuItem(const MenuString& height) : _height(MenuControllerBase::ParseHeight(height)) {}
    std::string Name() override { return "Empty"; }
    // Its height whether visible or not.
    float Space() override { return _height; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;

private:
    float _height;
};

// The copyright line: its text with every "%{RT_YEAR}" made the current local year.
class CopyrightMenuItem : public MenuItem {
public:
    explicit CopyrightMenuItem(std::string text) : _text(std::move(text)) {}
    std::string Name() override { return "Copyright"; }
    float Space() override { return RowHeightSpace(); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    std::string BuildText() const;

private:
    std::string _text;
};

// Every occurrence of "%{RT_YEAR}" in text made the current local year.
std::string ReplaceYear(std::string text);

}  // namespace Tarq::Interface::Menu
