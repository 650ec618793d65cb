/*
 * Builds a two-page place chooser from interface templates and places both pages by a single
 * number, _shift. Awake runs Create, which makes the bars, list and picker and connects their
 * callbacks; Start then hides the picker and rests the list. Page changes meet in StartAnimation,
 * which records the direction in _moveLeft and starts a timer, and Update passes the timer's value
 * to SetShift until the slide ends. Templated parts may be absent, so their pointers are tested
 * before use.
 */
#include "app_interface/LocationListPanel.h"

#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app_interface/LocationList.h"
#include "app_interface/pickers/LocationPickView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/Utils.h"
#include "menus/menu/MenuBuilder.h"
#include "render/stars/IAudio.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/SafeZoneControl.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Interface::Menu {

namespace {

// Each name is searched for below the node found for the one before, so {"SearchBar", "EditField"}
// finds the EditField under SearchBar. A name that is not found gives null, and callers test for
// it.
template <typename T>
T* Part(Engine::GameObject* root, std::initializer_list<const char*> path) {
    Engine::GameObject* node = root;
    for (const char* name : path) {
        if (!node) return nullptr;
        node = Utils::FindChildRecursively(node, name);
    }
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

Control& LocationListPanel::Container(const char* name, Control* parent) {
    auto& node = Engine::GameObject::Create(name, &parent->gameObject());
    node.SetLayer(gameObject().layer());
    Control& c = node.AddComponent<Control>();
    c.Anchor = {BOTH_SIDE, BOTH_SIDE};
    c.forcedScale = forcedScale;
    return c;
}

// Looks the navigator up at each call, not once in Create, so that one made later is still found.
// With neither an observer nor a navigator the result is null, which each caller checks.
Sky::LocationObserver* LocationListPanel::Observer() const {
    if (observer) return observer;
    return Zandrel::SkyCore::navigator ? &Zandrel::SkyCore::navigator->Observer() : nullptr;
}

void LocationListPanel::Awake() {
    Panel::Awake();
    Create();
}

void LocationListPanel::Create() {
    if (_created) return;
    _created = true;
    IMenuBuilder* b = builder ? builder : &MenuBuilder::Instance();
    if (!_safeZoneControl) {
        auto& node = Engine::GameObject::Create("SafeZone", &gameObject());
        node.SetLayer(gameObject().layer());
        _safeZoneControl = &node.AddComponent<SafeZoneControl>();
        _safeZoneControl->Anchor = {BOTH_SIDE, BOTH_SIDE};
        _safeZoneControl->forcedScale = forcedScale;
    }
    if (!_barContainer) _barContainer = &Container("BarContainer", _safeZoneControl);
    if (!_barContainerPick) _barContainerPick = &Container("BarContainerPick", _safeZoneControl);

    // The search bar and the list under it.
    float barHeight = 0;
    // The bar is made before the list because the list takes its locate button and its top border
    // from it. Without a bar these stay null and 0, and the list starts at the top.
    if ((_locationBar = b->CreateAs<NavigationBar>(EditBarPath, &_barContainer->gameObject(), true))) {
        // The bar is drawn at the panel's scale, so that the list, which counts its top border in the
        // panel's points, starts under the bar's drawn edge.
        _locationBar->SetForcedScaleRecursive(PixelScale());
        barHeight = _locationBar->DesignSize.y;
        Engine::GameObject* bar = &_locationBar->gameObject();
        _locateButton = Part<Button>(bar, {"LocateButton"});
        _backButton = Part<Button>(bar, {"BackButton"});
        _editText = Part<EditText>(bar, {"SearchBar", "EditField"});
    } else {
        Engine::Log::Error("LocationListPanel.Create: no search bar " + std::string(EditBarPath));
    }
    auto& listNode = Engine::GameObject::Create("LocationList", &_safeZoneControl->gameObject());
    listNode.SetLayer(gameObject().layer());
    // The node stays inactive while the list's fields are filled, so that the component wakes with
    // its builder, button, scale and border in place.
    listNode.SetActive(false);
    _locationList = &listNode.AddComponent<Zandrel::LocationList>();
    _locationList->alertManager = AlertManager;
    _locationList->locateButton = _locateButton;
    _locationList->builder = builder;
    _locationList->observer = observer;
    _locationList->Anchor = {BOTH_SIDE, BOTH_SIDE};
    _locationList->forcedScale = forcedScale;  // the rows are drawn at the panel's scale
    _locationList->BorderMax.y = barHeight;
    listNode.SetActive(true);

    // The picker's title bar.
    if ((_locationPickBar = b->CreateAs<NavigationBar>(TitleBarPath, &_barContainerPick->gameObject(), true))) {
        _locationPickBar->gameObject().SetName("LocationPickBar");
        _locationPickBar->SetForcedScaleRecursive(PixelScale());  // as the search bar
        if (auto* title = Part<SpriteText>(&_locationPickBar->gameObject(), {"Title"}))
            title->SetText(Localization::Localize("CUSTOM_LOCATION"));
        if (auto* back = Part<Button>(&_locationPickBar->gameObject(), {"BackButton"}))
            back->OnButtonClick = {[this](Button*) { OnBackButtonPressed(); }};
    }

    if (_editText)
        _editText->OnTextChanged.push_back(
            [this](EditText* who, const std::string& text) { _locationList->OnTextChanged(who, text); });
    if (_backButton) _backButton->OnButtonClick = {[this](Button*) { OnBackButtonPressed(); }};
    if (_locateButton)
        _locateButton->OnButtonClick = {[this](Button*) {
            _locationList->OnItemClick(0, -2);
            if (_editText) _editText->SetText("");
            ReshowSearchField();
        }};
    // A place chosen in the list is copied to the picker at once. A Default place is passed over,
    // and the picker keeps the coordinates it had.
    _selected = _locationList->OnLocationSelected.Subscribe([this] {
        ReshowSearchField();
        const Sky::LocationObserver* o = Observer();
        if (o && _locationPickView && _locationPickView->locationPicker &&
            o->CurrentLocation().type() != LocationService::Location::Type::Default)
            _locationPickView->locationPicker->SetCurrentLocation(o->CurrentLocation());
    });

    // The picker page.
    _locationPickView = b->CreateAs<LocationPickView>(PickViewPath, &_safeZoneControl->gameObject(), true);
    if (!_locationPickView) Engine::Log::Error("LocationListPanel.Create: no picker " + std::string(PickViewPath));
    SetPagesActive(true, true);
    // The picker takes the observer's place before the slide starts, so it comes into view with
    // those coordinates. Unlike the handler above, this one copies a Default place too.
    _custom = _locationList->OnCustomLocationClick.Subscribe([this] {
        // Without a picker page there is nothing to slide to (its absence was logged).
        if (!_locationPickView) return;
        const Sky::LocationObserver* o = Observer();
        if (o && _locationPickView->locationPicker)
            _locationPickView->locationPicker->SetCurrentLocation(o->CurrentLocation());
        StartAnimation(true);
    });
    if (_locationPickView)
        _locationPickView->SettingLocation = [this](const LocationService::Location& place) {
            // The flag and the observer's place change before ResetContent, so the list is
            // refreshed from the new values; the slide that uncovers it comes last.
            Zandrel::States::isHere = false;
            if (Sky::LocationObserver* o = Observer()) o->SetCurrentLocation(place);
            _locationList->ResetContent();
            Engine::Log::Info("LocationListPanel.SettingLocation: New location " + place.ToString(true));
            StartAnimation(false);
        };
}

// With _moveLeft still false, shift 1 gives a = 0 in SetShift: the list fills the panel and the
// picker waits one width to the right.
void LocationListPanel::Start() {
    Panel::Start();
    if (_locationPickView) _locationPickView->gameObject().SetActive(false);
    if (_barContainerPick) _barContainerPick->gameObject().SetActive(false);
    UIUtils::ChangeStyleRecursively(&gameObject());
    SetShift(1);
}

void LocationListPanel::SetPagesActive(bool list, bool picker) {
    if (_locationList) _locationList->gameObject().SetActive(list);
    if (_barContainer) _barContainer->gameObject().SetActive(list);
    if (_locationPickView) _locationPickView->gameObject().SetActive(picker);
    if (_barContainerPick) _barContainerPick->gameObject().SetActive(picker);
}

// The value is the finished part of the slide in the direction of _moveLeft, held to 0..1. With W
// = 320, moving left at 0.25 gives a = -80: the list starts at -80 and the picker at 240. Moving
// back at 0.25 gives a = -240, so they start at -240 and 80. Changing the two borders by opposite
// amounts moves a page without altering its width.
void LocationListPanel::SetShift(float value) {
    _shift = value < 0 ? 0 : (value > 1 ? 1 : value);
    const float W = size(true).x;
    const float a = _moveLeft ? -W * _shift : -W * (1 - _shift);
    for (Control* c : {static_cast<Control*>(_locationList), _barContainer}) {
        if (!c) continue;
        c->BorderMin.x = a;
        c->BorderMax.x = -a;
    }
    for (Control* c : {static_cast<Control*>(_locationPickView), _barContainerPick}) {
        if (!c) continue;
        c->BorderMin.x = W + a;
        c->BorderMax.x = -W - a;
    }
}

void LocationListPanel::StartAnimation(bool moveLeft) {
    if (IsSwitchingTabs()) return;
    _moveLeft = moveLeft;
    if (moveLeft) {
        if (_locationPickView) _locationPickView->gameObject().SetActive(true);
        if (_barContainerPick) _barContainerPick->gameObject().SetActive(true);
    } else {
        if (_locationList) _locationList->gameObject().SetActive(true);
        if (_barContainer) _barContainer->gameObject().SetActive(true);
    }
    _shiftAnimation.OnFinish = [this, moveLeft] {
        if (moveLeft) {
            if (_locationList) _locationList->gameObject().SetActive(false);
            if (_barContainer) _barContainer->gameObject().SetActive(false);
        } else {
            if (_locationPickView) _locationPickView->gameObject().SetActive(false);
            if (_barContainerPick) _barContainerPick->gameObject().SetActive(false);
        }
    };
    _shiftAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, _animationTime);
    // Places the pages at once, without waiting for the next Update. Nothing jumps: the resting
    // list has a = 0 with _moveLeft false and shift 1, and again a = 0 with _moveLeft true and
    // shift 0.
    SetShift(0);
}

void LocationListPanel::Update() {
    Panel::Update();
    if (_shiftAnimation.Processing()) SetShift(_shiftAnimation.Update(Engine::Time::deltaTime()));
}

// On the picker page the press is used up by the slide back, so backButtonIntroFunc is asked only
// on the list page. When it returns true it has handled the press, and the panel stays open.
void LocationListPanel::OnBackButtonPressed() {
    if (IsClosing() || IsSwitchingTabs()) return;
    if (_moveLeft) {
        if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
        StartAnimation(false);
        return;
    }
    if (backButtonIntroFunc && backButtonIntroFunc()) return;
    Close();
}

void LocationListPanel::WillOpen() {
    Panel::WillOpen();
    if (!_locationList) return;
    // Both are handed over again at each opening, since they may have changed after Create copied
    // them; builder is copied only there. Set comes last, to work with the current ones.
    _locationList->alertManager = AlertManager;
    _locationList->observer = observer;
    _locationList->Set();
}

void LocationListPanel::DidOpen() {
    Panel::DidOpen();
    if (_editText) _editText->SetVisibility(true);
}

// The counterpart of DidOpen: the text field appears after the opening movement and goes before
// the closing one.
void LocationListPanel::WillClose() {
    Panel::WillClose();
    if (_editText) _editText->SetVisibility(false);
}

void LocationListPanel::ReshowSearchField() {
    if (!_editText) return;
    _editText->SetVisibility(false);
    _editText->SetVisibility(true);
}

}  // namespace Tarq::Interface::Menu
