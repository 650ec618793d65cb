#pragma once
// A stand-alone panel for setting the observer's place outside the settings menu (the first-run
// introduction opens it): the location list with its search bar and, beside it to the right, the
// coordinate picker with its title bar. Choosing the coordinates row slides the picker in;
// confirming coordinates or pressing back slides the list back. A slide cannot be interrupted or
// reversed while it runs; the page showing when the panel closed shows again at the next opening.
// Its pages come from the interface templates: the search bar "Prefabs/Interface/Menu/EditBar"
// (buttons "LocateButton" and "BackButton", text field "SearchBar/EditField"), the title bar
// "Prefabs/Interface/TitleBar" and the picker "Prefabs/Interface/LocationPickView". Main thread.
#include <functional>

#include "math/AnimatedEntity.h"
#include "ui/core/Panel.h"

namespace Tarq::Sky {
class LocationObserver;
}
namespace Tarq::Zandrel {
class LocationList;
}

namespace Tarq::Interface {
class Button;
class EditText;
class LocationPickView;
class NavigationBar;
class SafeZoneControl;
namespace Alerts {
class AlertManager;
}
}  // namespace Tarq::Interface

namespace Tarq::Interface::Menu {

class IMenuBuilder;

class LocationListPanel : public Panel {
public:
    static constexpr const char* PanelName = "LocationListPanel";
    static constexpr const char* EditBarPath = "Prefabs/Interface/Menu/EditBar";
    static constexpr const char* TitleBarPath = "Prefabs/Interface/TitleBar";
    static constexpr const char* PickViewPath = "Prefabs/Interface/LocationPickView";

    // Parts of the panel's template; made plainly when the template has none.
    SafeZoneControl* _safeZoneControl = nullptr;
    Control* _barContainer = nullptr;
    Control* _barContainerPick = nullptr;
    // Seconds.
    float _animationTime = 0.3f;

    // Set before the panel is first shown.
    Alerts::AlertManager* AlertManager = nullptr;
    std::function<bool()> backButtonIntroFunc;
    // Null: the application's menu builder.
    IMenuBuilder* builder = nullptr;
    // Null: the observer of the sky core's navigator.
    Sky::LocationObserver* observer = nullptr;

    void Switch(bool enablePickView) { StartAnimation(enablePickView); }
    // Slides the picker in (moveLeft) or the list back; ignored while a slide runs.
    void StartAnimation(bool moveLeft);
    bool IsSwitchingTabs() const { return _shiftAnimation.Processing(); }
    float Shift() const { return _shift; }
    void SetShift(float value);
    // Whether the picker is, or is becoming, the visible page.
    bool MoveLeft() const { return _moveLeft; }
    void OnBackButtonPressed() override;

    Zandrel::LocationList* List() const { return _locationList; }
    LocationPickView* PickView() const { return _locationPickView; }
    EditText* SearchField() const { return _editText; }
    Button* LocateButton() const { return _locateButton; }
    Button* BackButton() const { return _backButton; }
    NavigationBar* PickBar() const { return _locationPickBar; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void WillOpen() override;
    void DidOpen() override;
    void WillClose() override;

private:
    void Create();
    void ReshowSearchField();
    void SetPagesActive(bool list, bool picker);
    Control& Container(const char* name, Control* parent);
    Sky::LocationObserver* Observer() const;

    Zandrel::LocationList* _locationList = nullptr;
    LocationPickView* _locationPickView = nullptr;
    NavigationBar* _locationBar = nullptr;
    NavigationBar* _locationPickBar = nullptr;
    EditText* _editText = nullptr;
    Button* _locateButton = nullptr;
    Button* _backButton = nullptr;
    MathLib::AnimatedFloat _shiftAnimation;
    bool _moveLeft = false;
    float _shift = 1;
    bool _created = false;
    Engine::Connection _selected, _custom;
};

}  // namespace Tarq::Interface::Menu
