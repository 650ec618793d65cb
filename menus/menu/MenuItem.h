#pragma once
// The menu rows' contract: an item builds its row once (Init), answers for its height (Space),
// refreshes the row from the controller's values each frame (Update) and reports the user's taps
// and changes back to the controller. Rows come from a builder that makes controls from object
// templates by path. Main thread.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "ui/core/Control.h"
#include "ui/core/ListItem.h"
#include "ui/core/SeparatorState.h"

namespace Tarq::Interface::Menu {

class IMenuController;
class IMenuItem;

enum class SeparatorPosition { Top = 0, Bottom = 1 };

struct SeparatorArgs {
    SeparatorArgs(int index, bool isFirstItem, bool isLastItem, IMenuItem* currentItem, IMenuItem* previousItem,
                  IMenuItem* nextItem)
        : Index(index),
          IsFirstItem(isFirstItem),
          IsLastItem(isLastItem),
          CurrentItem(currentItem),
          PreviousItem(previousItem),
          NextItem(nextItem) {}
    const int Index;
    const bool IsFirstItem;
    const bool IsLastItem;
    IMenuItem* const CurrentItem;
    IMenuItem* const PreviousItem;
    IMenuItem* const NextItem;
};

class IMenuBuilder {
public:
    static constexpr const char* InterfacePath = "Prefabs/Interface/";
    virtual ~IMenuBuilder() = default;
    // A new control made from the template at fullPath, placed under parent when one is given;
    // a control that takes touches takes them only when isEnabled.
    virtual Control* CreateWithFullPath(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) = 0;
    // The same for "Prefabs/Interface/" + path (+ "Disabled" when not enabled).
    Control* Create(const std::string& path, Control* parent, bool isEnabled) {
        return CreateWithFullPath(InterfacePath + path + (isEnabled ? "" : "Disabled"),
                                  parent ? &parent->gameObject() : nullptr, isEnabled);
    }
    template <typename T>
    T* CreateAs(const std::string& fullPath, Engine::GameObject* parent, bool isEnabled) {
        return dynamic_cast<T*>(CreateWithFullPath(fullPath, parent, isEnabled));
    }
};

class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    virtual ListItem* Control() = 0;
    virtual std::string Name() = 0;
    // Design units; 0 no height; negative asks for the row's initial height plus the free space.
    virtual float Space() = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool value) = 0;
    virtual void Init(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent) = 0;
    virtual void Update(IMenuController* controller, Engine::GameObject* parent) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class MenuItem : public IMenuItem {
public:
    ListItem* Control() override { return _control; }
    std::string Name() override { return {}; }
    float Space() override;
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool value) override { _isEnabled = value; }
    bool IsVisible() const override { return _isVisible; }
    void SetIsVisible(bool value) override { _isVisible = value; }
    void Init(IMenuController* controller, IMenuBuilder*, Engine::GameObject*) override { _controller = controller; }
    void Update(IMenuController*, Engine::GameObject*) override {}
    void Open() override {}
    void Close() override {}

    static constexpr const char* MenuRowsPath = "Prefabs/Interface/ListItems/Menu/";

protected:
    // Stores the controller and makes the (hidden) row from its template under parent.
    ListItem* MakeRow(IMenuController* controller, IMenuBuilder* builder, Engine::GameObject* parent,
                      const std::string& fullPath);
    // The row told to take its design height; its height when visible, else 0.
    float RowHeightSpace();
    // The icon holder "Prefabs/Interface/Menu/Icons/Icon" as the row's left-hand control, with the
    // sprite "Prefabs/Interface/Menu/Icons/" + icon under it; the sprite, or null (logged when
    // logFailure) with the holder kept.
    Interface::Control* AddIcon(IMenuBuilder* builder, const std::string& icon, bool logFailure);
    // The button "Prefabs/Interface/Buttons/" + button as the row's right-hand control; its click
    // runs click.
    Button* AddButton(IMenuBuilder* builder, const std::string& button, std::function<void()> click);

    IMenuController* _controller = nullptr;
    ListItem* _control = nullptr;
    bool _isEnabled = false;
    bool _isVisible = false;
};

}  // namespace Tarq::Interface::Menu
