/*
 * Shows menu tabs as a stack and slides between them. OpenItem finds a tab by name in _tabs, or
 * builds one from the JSON description, and sets it beside the current tab; Update then moves the
 * pair with Shift until the end step pushes the new tab onto _stack. OnBackButtonPressed pops the
 * stack and runs the slide the other way. _leftTab and _rightTab are set just for such a move and
 * are null between moves. An Init must run before Start, which opens "MENU" if there is a
 * controller.
 */
#include "menus/menu/NewMenuView.h"

#include <unicode/unistr.h>

#include "engine/assets/Resources.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LayerMask.h"
#include "content/web/WebView.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/ServiceInitializer.h"
#include "framework/Styles.h"
#include "framework/Utils.h"
#include "framework/UtilsDisplay.h"
#include "menus/menu/MenuComponents.h"
#include "menus/menu/NewMenuList.h"
#include "render/stars/IAudio.h"
#include "services/OpenURLManager.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Interface::Menu {

namespace {
// Gives null when there is no such child or when it has no Control. The callers' dynamic_cast
// passes a null on, so each part of a template is optional.
Control* FindControl(Engine::GameObject* node, std::string_view name) {
    Engine::GameObject* o = Utils::FindChildRecursively(node, name);
    return o ? o->GetComponent<Control>() : nullptr;
}
// ICU maps whole Unicode text, which a byte by byte conversion would not do for UTF-8. The length
// may change: "ß" becomes "SS".
std::string Upper(const std::string& text) {
    std::string out;
    icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
    return out;
}
}  // namespace

void NewMenuTab::Init(Control* content, NavigationBar* bar, bool createDefaultBar) {
    _content = content;
    if (content) {
        content->gameObject().SetName("Content");
        content->gameObject().SetParent(&gameObject());
        content->Anchor = {BOTH_SIDE, BOTH_SIDE};
    }
    // With no bar given and no default wanted, the tab has no title or back button, and SetTitle
    // and SetBackAction do nothing.
    if (!bar && createDefaultBar) {
        // On the tab's layer: the interface camera draws the "UI" layer only (no "Navigation" here).
        bar = Utils::CreateComponent<NavigationBar>(TitleBarPath, &gameObject());
        if (bar) Utils::SetLayerRecursively(&bar->gameObject(), gameObject().layer());
    }
    _bar = bar;
    if (bar) {
        bar->gameObject().SetParent(&gameObject());
        // The bar's template is drawn at the tab's scale, so that the list starts under its drawn edge.
        bar->SetForcedScaleRecursive(PixelScale());
        Control* searchBar = FindControl(&bar->gameObject(), "SearchBar");
        // Searched from the whole tab, so an edit field inside the content is found too, while the
        // title and the back button are looked up in the bar alone. Content and bar must therefore
        // be parented to the tab before this.
        _editText = dynamic_cast<EditText*>(FindControl(&gameObject(), "EditField"));
        _text = dynamic_cast<SpriteText*>(FindControl(&bar->gameObject(), "Title"));
        _backButton = dynamic_cast<Button*>(FindControl(&bar->gameObject(), "BackButton"));
        // The content's top border is the bar's height, so the content starts below the bar.
        if (content) content->BorderMax.y = bar->DesignSize.y;
        _barSafeZonesControl = FindControl(&bar->gameObject(), "SafeZone");
        if (_barSafeZonesControl)
            for (Control* c : {searchBar, static_cast<Control*>(_text), static_cast<Control*>(_backButton)})
                if (c) c->gameObject().SetParent(&_barSafeZonesControl->gameObject());
    }
    UIUtils::ChangeStyleRecursively(&gameObject());
}

void NewMenuTab::Open() {
    if (_editText) {
        _editText->SetVisibility(true);
        _editText->TurnKeyboard(false);
    }
    if (auto* web = dynamic_cast<WebView*>(_content)) web->SetVisibility(true);
    if (auto* list = dynamic_cast<ListControl*>(_content)) {
        list->ResetContent();
        if (auto* menu = dynamic_cast<NewMenuList*>(list)) menu->Open();
    }
    if (_editText) {
        // An earlier search text is dropped each time the tab opens, also when back returns to it.
        _editText->SetText("");
        _editText->SetReturnKey(EditText::Search);
    }
}

void NewMenuTab::Close() {
    if (_editText) {
        _editText->SetVisibility(false);
        _editText->TurnKeyboard(false);
    }
    if (auto* menu = dynamic_cast<NewMenuList*>(_content)) menu->Close();
}

void NewMenuTab::SetTitle(const std::string& title) {
    if (_text) _text->SetText(title);
}
std::string NewMenuTab::Title() const { return _text ? _text->_text : std::string(); }

// Opposite borders move the tab without changing its width: 300 puts the left edge 300 further
// right and the right edge 300 beyond its place.
void NewMenuTab::Shift(float value) {
    BorderMin.x = value;
    BorderMax.x = -value;
}

void NewMenuTab::SetBackAction(std::function<void()> action) {
    if (!_backButton) return;
    _backButton->gameObject().SetActive(static_cast<bool>(action));
    // The old handlers are cleared first, so setting an action again replaces it; otherwise one
    // press would go back twice. An empty action hides the button.
    _backButton->OnButtonClick.clear();
    if (action) _backButton->OnButtonClick.push_back([action](Button*) { action(); });
}

// Unlike Open, this leaves the edit field alone, so text being typed survives a refresh of the
// list.
void NewMenuTab::ResetContent() {
    if (auto* list = dynamic_cast<ListControl*>(_content)) {
        list->ResetContent();
        if (auto* menu = dynamic_cast<NewMenuList*>(list)) menu->Open();
    }
}

void NewMenuTab::ScrollToRow(int row) {
    if (auto* list = dynamic_cast<ListControl*>(_content)) list->ScrollToItem(0, row, true);
}

// The page comes from the setting named by the prefix and the service, so "TikTokButton" reads the
// prefix plus "TikTok". An unlisted button or an empty setting gives no page, and a tap on it then
// does nothing.
std::optional<std::string> SocialNetworkControl::PageOf(const std::string& buttonName) {
    static const std::map<std::string, std::string> services = {
        {"FacebookButton", "Facebook"}, {"InstagramButton", "Instagram"}, {"TwitterButton", "Twitter"},
        {"MediumButton", "Medium"},     {"YouTubeButton", "YouTube"},     {"TikTokButton", "TikTok"}};
    auto it = services.find(buttonName);
    if (it == services.end()) return std::nullopt;
    std::string url = Engine::Config::Get(SettingPrefix + it->second);
    if (url.empty()) return std::nullopt;
    return url;
}

void SocialNetworkControl::Awake() {
    for (Button* button : _socialNetworks)
        if (button)
            button->OnButtonClick.push_back([](Button* b) {
                if (auto url = PageOf(b->gameObject().name())) OpenURLManager::OpenURL(*url);
            });
}

void NewMenuView::Init(IMenuController* controller, IMenuBuilder* builder, const std::optional<std::string>& path) {
    // The title bar's template needs them whichever builder makes the rows.
    RegisterMenuComponents();
    _controller = controller;
    _builder = builder;
    if (path) _jsonDescription = std::make_unique<JsonMenuDescription>(*path);
    else {
        // The paths are set up first because the next line reads StreamingAssetsPath.
        Paths::InitApplicationPaths();
        _jsonDescription = JsonMenuDescription::FromText(Utils::LoadTextFromStreamingAssets(Paths::PackagedFile(Paths::StreamingAssetsPath, "menu.json")));
    }
}

// Takes over a description made elsewhere. If it is null, OpenItem can still show tabs that
// AddChild has put in.
void NewMenuView::Init(IMenuController* controller, IMenuBuilder* builder, std::unique_ptr<JsonMenuDescription> description) {
    RegisterMenuComponents();
    _controller = controller;
    _builder = builder;
    _jsonDescription = std::move(description);
}

void NewMenuView::Awake() {
    Panel::Awake();
    // The shadow hangs outside the inner edge.
    if (Control* shadow = FindControl(&gameObject(), "PanelShadow")) {
        // The shadow goes to the side opposite the panel's anchor: a panel on the right has it 12
        // beyond its left edge, mirrored by a negative x scale. Taking the absolute value first
        // gives the same result whatever sign the template has.
        const bool right = Anchor[0] == MAX_SIDE;
        shadow->Anchor[0] = right ? MIN_SIDE : MAX_SIDE;
        shadow->BorderMin.x = right ? -12 : 0;
        shadow->BorderMax.x = right ? 0 : -12;
        Engine::Vector3 s = shadow->gameObject().transform().localScale();
        s.x = right ? -std::abs(s.x) : std::abs(s.x);
        shadow->gameObject().transform().SetLocalScale(s);
    }
}

void NewMenuView::Start() {
    Panel::Start();
    // The root opens at once, as there is no tab to slide away from.
    if (_controller) OpenItem("MENU", std::nullopt, true, _controller->UseDefaultRootTitleBar(), nullptr, false);
}

NewMenuTab* NewMenuView::Tab(const std::string& name) const {
    auto it = _tabs.find(name);
    return it == _tabs.end() ? nullptr : it->second;
}

NewMenuList* NewMenuView::InstantiateList(const std::string& listName) {
    auto& node = Engine::GameObject::Create(listName, &gameObject());
    node.SetLayer(gameObject().layer());
    NewMenuList& list = node.AddComponent<NewMenuList>();
    // The list measures its band and the finger's travel at the panel's scale; its rows take it too.
    list.forcedScale = forcedScale;
    return &list;
}

Engine::GameObject* NewMenuView::TabParentTransform(const std::string&) {
    return _safeZoneControl ? &_safeZoneControl->gameObject() : &gameObject();
}

NewMenuTab* NewMenuView::CreateMenuTab(const std::string& name, Control*) {
    auto& node = Engine::GameObject::Create(name);
    node.SetLayer(gameObject().layer());
    return &node.AddComponent<NewMenuTab>();
}

NewMenuTab* NewMenuView::AddChild(const std::string& name, Control* content, NavigationBar* titleBar, bool createDefaultBar) {
    NewMenuTab* tab = CreateMenuTab(name, content);
    tab->forcedScale = forcedScale;
    tab->gameObject().SetParent(TabParentTransform(name));
    tab->gameObject().transform().SetLocalPosition({0, 0, 0});
    tab->Init(content, titleBar, createDefaultBar);
    // The tab stays inactive until OpenItem shows it by its name.
    tab->gameObject().SetActive(false);
    tab->DesignSize.x = DesignSize.x;
    tab->Anchor = {BOTH_SIDE, BOTH_SIDE};
    if (auto old = _tabs.find(name); old != _tabs.end() && old->second != tab) {
        // A replaced tab leaves the stack too, so that back never reaches a destroyed tab; when it
        // was the current one, the tab below it shows again.
        const bool wasCurrent = CurrentTab() == old->second;
        // The order matters: wasCurrent is read while the old tab is still in the stack, and
        // CurrentTab is asked again after the erase, when it gives the tab below or null.
        std::erase(_stack, old->second);
        Engine::GameObject::Destroy(&old->second->gameObject());
        if (wasCurrent && CurrentTab()) {
            CurrentTab()->gameObject().SetActive(true);
            CurrentTab()->Shift(0);
            CurrentTab()->Open();
        }
    }
    _tabs[name] = tab;
    tab->SetBackAction([this] { OnBackButtonPressed(); });
    if (auto* list = dynamic_cast<ListControl*>(content)) {
        // A panel set in _listClippingPanel wins; otherwise a child with that name is used, and
        // without either the list keeps its own setting.
        ClippingPanel* clip = _listClippingPanel;
        if (!clip)
            if (Engine::GameObject* o = Utils::FindChildRecursively(&gameObject(), "ListClippingPanel"))
                clip = o->GetComponent<ClippingPanel>();
        if (clip) list->clippingPanel = clip;
    }
    return tab;
}

void NewMenuView::OpenItem(const std::string& itemName, const std::optional<std::string>& title, bool immediately,
                           bool createDefaultBar, NavigationBar* titleBar, bool isTitleUpper) {
    // A slide in progress uses _leftTab and _rightTab. A second opening would overwrite them, and
    // the end step would then push the wrong tab.
    if (IsListAnimating()) {
        Engine::Log::Info("NewMenuView.OpenItem: " + itemName + " ignored during a slide");
        return;
    }
    if (!_tabs.count(itemName)) {
        // Without a description an empty optional stands in, and just the tabs already made can be
        // opened. The const reference keeps that temporary alive to the end of the block.
        const auto& d = _jsonDescription ? _jsonDescription->DJson() : std::optional<nlohmann::json>{};
        if (!d || !d->contains(itemName)) {
            Engine::Log::Warning("NewMenuView.OpenItem: " + itemName + " is neither a tab nor a list");
            return;
        }
        NewMenuList* list = InstantiateList(itemName);
        list->Init(itemName, (*d)[itemName], _controller, _builder);
        list->SetMouseControl(true);
        list->floatingHeader = _floatingHeader;
        AddChild(itemName, list, titleBar, createDefaultBar);
    }
    NewMenuTab* incoming = _tabs[itemName];
    if (std::find(_stack.begin(), _stack.end(), incoming) != _stack.end()) {
        // Opening it again would close the current tab and push it twice.
        Engine::Log::Info("NewMenuView.OpenItem: " + itemName + " is open already");
        return;
    }
    _leftTab = CurrentTab();
    // The old tab is closed but stays active, so that it is still seen while it slides out;
    // EndOpening turns it off.
    if (_leftTab) _leftTab->Close();
    _rightTab = incoming;
    // The item's name serves as the title key when no title is given. Upper case comes after
    // localization, since changing the key would spoil the lookup.
    std::string text = Localization::Localize(title.value_or(itemName));
    if (isTitleUpper) text = Upper(text);
    incoming->SetTitle(text);
    // Puts the incoming tab one width to the right before it becomes active, so it doesn't appear
    // over the current one.
    Shift(0);
    incoming->gameObject().SetActive(true);
    incoming->Open();
    if (immediately) {
        EndOpening();
        return;
    }
    Slide(0, -1, [this] { EndOpening(); });
}

// Shared by the immediate and the sliding opening. At the first opening _leftTab is null. Both
// pointers are cleared at the end, so that a later Shift moves nothing by accident.
void NewMenuView::EndOpening() {
    if (_leftTab) _leftTab->gameObject().SetActive(false);
    _stack.push_back(_rightTab);
    _rightTab->Shift(0);
    _leftTab = _rightTab = nullptr;
}

void NewMenuView::Slide(float from, float to, std::function<void()> done) {
    _shiftAnimation.OnFinish = [this, done] {
        // Sets the exact end position, whatever value the last animated step had, before done
        // clears the two tabs.
        Shift(_shiftAnimation.target);
        done();
    };
    // The target is passed before the start, the reverse of this method's own order.
    _shiftAnimation.StartAnimation(to, from, animationCurve, _openingTime);
}

// The value is a share of the panel's width, and the tabs stay one width apart. At width 300, 0
// gives 0 and 300, -0.5 gives -150 and 150, and -1 gives -300 and 0.
void NewMenuView::Shift(float value) {
    const float w = Width();
    if (_leftTab) _leftTab->Shift(w * value);
    if (_rightTab) _rightTab->Shift((value + 1) * w);
}

void NewMenuView::Update() {
    Panel::Update();
    if (_shiftAnimation.Processing()) Shift(_shiftAnimation.Update(Engine::Time::deltaTime()));
}

void NewMenuView::OnBackButtonPressed() {
    if (IsListAnimating()) return;
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
    // The last tab isn't popped: the panel closes with it still on the stack, and WillOpen opens
    // it again next time.
    if (_stack.size() < 2) {
        Close();
        return;
    }
    // The leaving tab takes the right-hand role, so the same Shift formula serves both directions.
    // It is popped before the slide, so the stack already ends with the tab being returned to.
    _rightTab = _stack.back();
    _stack.pop_back();
    // The popped tab slides out to the right; the new top comes in from the left.
    _rightTab->Close();
    _leftTab = _stack.back();
    _leftTab->gameObject().SetActive(true);
    _leftTab->Open();
    // At -1 the leaving tab is still in place and the returning one waits a full width to the
    // left.
    Shift(-1);
    Slide(-1, 0, [this] {
        _rightTab->gameObject().SetActive(false);
        _leftTab->Shift(0);
        _leftTab = _rightTab = nullptr;
    });
}

void NewMenuView::WillOpen() {
    Panel::WillOpen();
    // No tab exists before the first opening, hence the null check; after that the tab left at
    // closing is shown again.
    if (NewMenuTab* tab = CurrentTab()) tab->Open();
}

void NewMenuView::DidClose() {
    Panel::DidClose();
    if (NewMenuTab* tab = CurrentTab()) tab->Close();
}

void NewMenuView::ResetContent() {
    if (NewMenuTab* tab = CurrentTab()) tab->ResetContent();
}

void NewMenuView::ScrollToRow(int row) {
    // The row is counted in the first section, as NewMenuTab::ScrollToRow passes section 0;
    // content that isn't a list ignores the call.
    if (NewMenuTab* tab = CurrentTab()) tab->ScrollToRow(row);
}

}  // namespace Tarq::Interface::Menu
