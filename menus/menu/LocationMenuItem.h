#pragma once
// The navigation rows: location, language and reminder. Their title and comment come from the
// controller's values each frame, and a tap (on the row or its chevron button) opens the further
// screen through the actions "OpenLocation", "OpenLanguage" and "OpenReminder". Main thread.
#include <string>

#include "menus/menu/MenuControllerBase.h"

namespace Tarq::Interface::Menu {

class NavigationMenuItem : public MenuItem {
public:
    static constexpr const char* ChildButton = "ChildButton";
    void Click();

protected:
    NavigationMenuItem(std::string action) : _action(std::move(action)) {}
    // The row of the template with the chevron button; the icon, when it exists, without a log.
    void Build(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent,
               const std::string& rowPath, const MenuString& icon, bool logMissingIcon);
    // Title and comment from two string values.
    void Show(IMenuController* controller, const MenuString& title, const std::string& commentValue);

private:
    std::string _action;
};

class LocationMenuItem : public NavigationMenuItem {
public:
    LocationMenuItem() : NavigationMenuItem("OpenLocation") {}
    std::string Name() override { return "Location"; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
};

class LanguageMenuItem : public NavigationMenuItem {
public:
    LanguageMenuItem() : NavigationMenuItem("OpenLanguage") {}
    std::string Name() override { return "Language"; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;
};

class ReminderMenuItem : public NavigationMenuItem {
public:
    explicit ReminderMenuItem(MenuString icon) : NavigationMenuItem("OpenReminder"), _icon(std::move(icon)) {}
    std::string Name() override { return "Reminder"; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) override;
    void Update(IMenuController* controller, Engine::GameObject* parent) override;

private:
    MenuString _icon;
};

}  // namespace Tarq::Interface::Menu
