#pragma once
// The menu panel: one tab at a time, navigated like a stack. Opening an entry slides its tab in
// from the right while the current one slides out to the left; back slides the other way. A tab
// (NewMenuTab) is a title bar with an optional back button and search field over a content
// control: a menu list built on first use from the lists of the menu description, or any control
// the application adds (AddChild). Tabs are kept for reuse. An entry already on the stack, a name
// that is neither a tab nor a list, and an opening during a slide are refused with a log line.
// Main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/AnimatedEntity.h"
#include "menus/menu/MenuControllerBase.h"
#include "menus/menu/MenuDescription.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/Panel.h"

namespace Tarq::Interface {
class ClippingPanel;
class EditText;
class SpriteText;
class Button;
}  // namespace Tarq::Interface

namespace Tarq::Interface::Menu {

class NewMenuList;

class NewMenuTab : public Control {
public:
    static constexpr const char* TitleBarPath = "Prefabs/Interface/TitleBar";
    virtual void Init(Control* content, NavigationBar* bar, bool createDefaultBar);
    virtual void Open();
    virtual void Close();
    void SetTitle(const std::string& title);
    std::string Title() const;
    // Left border = value, right border = -value (points).
    void Shift(float value);
    // No action hides the back button.
    void SetBackAction(std::function<void()> action);
    void ResetContent();
    void ScrollToRow(int row);
    Control* Content() const { return _content; }
    NavigationBar* Bar() const { return _bar; }
    Button* BackButton() const { return _backButton; }

private:
    NavigationBar* _bar = nullptr;
    Control* _barSafeZonesControl = nullptr;
    Control* _content = nullptr;
    SpriteText* _text = nullptr;
    EditText* _editText = nullptr;
    Button* _backButton = nullptr;
};

// Buttons that open the maker's social-network pages: a button named "FacebookButton",
// "InstagramButton", "TwitterButton", "MediumButton", "YouTubeButton" or "TikTokButton" opens the
// address of the setting "SocialNetworkURL." + the service's name ("Twitter") with the URL
// manager; an unknown name, or a service without an address, opens nothing.
class SocialNetworkControl : public Control {
public:
    static constexpr const char* SettingPrefix = "SocialNetworkURL.";
    std::vector<Button*> _socialNetworks;
    // The page of a button's name; none without one.
    static std::optional<std::string> PageOf(const std::string& buttonName);

protected:
    void Awake() override;
};

class NewMenuView : public Panel {
public:
    // Reads the description from path, or from "menu.json" of the packaged data when none.
    void Init(IMenuController* controller, IMenuBuilder* builder, const std::optional<std::string>& path = std::nullopt);
    // With a description already read.
    void Init(IMenuController* controller, IMenuBuilder* builder, std::unique_ptr<JsonMenuDescription> description);

    virtual void OpenItem(const std::string& itemName, const std::optional<std::string>& title = std::nullopt,
                          bool immediately = false, bool createDefaultBar = true, NavigationBar* titleBar = nullptr,
                          bool isTitleUpper = false);
    NewMenuTab* AddChild(const std::string& name, Control* content, NavigationBar* titleBar, bool createDefaultBar);
    void ResetContent();
    void ScrollToRow(int row);
    NewMenuTab* CurrentTab() const { return _stack.empty() ? nullptr : _stack.back(); }
    int StackDepth() const { return static_cast<int>(_stack.size()); }
    NewMenuTab* Tab(const std::string& name) const;
    float Width() { return size(true).x; }
    bool IsListAnimating() const { return _shiftAnimation.Processing(); }
    // Places the sliding tabs for a slide position from -1 to 0.
    void Shift(float value);
    void OnBackButtonPressed() override;

    Control* _safeZoneControl = nullptr;
    ClippingPanel* _listClippingPanel = nullptr;
    bool _floatingHeader = true;

protected:
    void Start() override;
    void Awake() override;
    void Update() override;
    void WillOpen() override;
    void DidClose() override;
    virtual NewMenuTab* CreateMenuTab(const std::string& name, Control* content);
    virtual Engine::GameObject* TabParentTransform(const std::string& name);
    virtual NewMenuList* InstantiateList(const std::string& listName);

private:
    void EndOpening();
    void Slide(float from, float to, std::function<void()> done);

    std::unique_ptr<JsonMenuDescription> _jsonDescription;
    std::vector<NewMenuTab*> _stack;
    std::map<std::string, NewMenuTab*> _tabs;
    MathLib::AnimatedFloat _shiftAnimation;
    NewMenuTab* _leftTab = nullptr;
    NewMenuTab* _rightTab = nullptr;
    IMenuController* _controller = nullptr;
    IMenuBuilder* _builder = nullptr;
};

}  // namespace Tarq::Interface::Menu
