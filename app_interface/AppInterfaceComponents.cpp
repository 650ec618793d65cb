/*
 * Makes the application interface's component types known to the engine's registry, so that a
 * template can create them by name and fill in their fields. Each registration ties a quoted name
 * to a type, then ties quoted property names either straight to a member or to a small setter.
 * Setters for object paths receive a GameObject and keep the component of the expected type that
 * ComponentOf finds for it. At the end two MenuController factories are pointed at this
 * application's list pages.
 */
#include "app_interface/AppInterfaceComponents.h"

#include "app_interface/DoNotDisturbListItem.h"
#include "app_interface/LocationList.h"
#include "app_interface/LocationListPanel.h"
#include "app_interface/MenuController.h"
#include "app_interface/ReminderList.h"
#include "app_interface/pickers/DrumLocationPicker.h"
#include "app_interface/pickers/LocationPickView.h"
#include "engine/text/Font.h"
#include "engine/core/Log.h"
#include "menus/menu/MenuComponents.h"
#include "ui/core/SafeZoneControl.h"
#include "ui/widgets/EditText.h"
#include "ui/widgets/RangeSlider.h"

namespace Tarq::Zandrel {

void RegisterAppInterfaceComponents() {
    using Engine::ComponentRegistry;
    using Engine::GameObject;
    using Interface::Control;
    using Interface::SpriteText;
    using Interface::Menu::ComponentOf;
    using Interface::Menu::WithControl;
    // Puts in the menus' own types as well, so the caller need not register them itself.
    Interface::Menu::RegisterMenuComponents();
    // The quoted names are the ones templates are written with: changing one here cuts off the
    // templates that use it, while the C++ member can be renamed freely.
    WithControl(ComponentRegistry::Register<Interface::RangeSlider>("RangeSlider"))
        .Field("horizontal", &Interface::RangeSlider::horizontal);
    WithControl(ComponentRegistry::Register<Interface::EditText>("EditText"));
    WithControl(ComponentRegistry::Register<Interface::SafeZoneControl>("SafeZoneControl"));
    // The five setters keep a pointer to a component, not to the object named in the template:
    // "slider" ends as a RangeSlider, the other four as SpriteText.
    Interface::Menu::WithListItem(ComponentRegistry::Register<DoNotDisturbListItem>("DoNotDisturbListItem"))
        .Property<GameObject*>("slider",
                               [](DoNotDisturbListItem& r, GameObject* o) { r._slider = ComponentOf<Interface::RangeSlider>(o); })
        .Property<GameObject*>("min", [](DoNotDisturbListItem& r, GameObject* o) { r._min = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("max", [](DoNotDisturbListItem& r, GameObject* o) { r._max = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("low", [](DoNotDisturbListItem& r, GameObject* o) { r._low = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("high", [](DoNotDisturbListItem& r, GameObject* o) { r._high = ComponentOf<SpriteText>(o); });
    using Panel = Interface::Menu::LocationListPanel;
    WithControl(ComponentRegistry::Register<Panel>("LocationListPanel"))
        .Property<GameObject*>("safeZone",
                               [](Panel& p, GameObject* o) { p._safeZoneControl = ComponentOf<Interface::SafeZoneControl>(o); })
        .Property<GameObject*>("barContainer", [](Panel& p, GameObject* o) { p._barContainer = ComponentOf<Control>(o); })
        .Property<GameObject*>("barContainerPick",
                               [](Panel& p, GameObject* o) { p._barContainerPick = ComponentOf<Control>(o); })
        .Field("animationTime", &Panel::_animationTime)
        .Property<float>("openingTime", [](Panel& p, float v) { p._openingTime = v; });
    using Interface::Alerts::TextDrum;
    Interface::WithColor(ComponentRegistry::Register<TextDrum>("TextDrum"))
        .Property<std::string>("font",
                               [](TextDrum& d, const std::string& name) {
                                   // An unknown name does not stop the template: "Arial" logs the
                                   // warning and the drum still gets DejaVuSans, which the next
                                   // line sets whatever the name was.
                                   if (name != "DejaVuSans") Engine::Log::Warning("RegisterAppInterfaceComponents: no font " + name + ", DejaVuSans taken");
                                   d.font = Engine::Font::DejaVuSans();
                               })
        .Field("fontSize", &TextDrum::fontSize)
        .Field("itemHeight", &TextDrum::itemHeight)
        .Field("drumRadius", &TextDrum::drumRadius)
        .Field("minIndex", &TextDrum::MinIndex)
        .Field("maxIndex", &TextDrum::MaxIndex);
    using Interface::DrumLocationPicker;
    // Builds the setter for one drum from a pointer to member, so that the eight properties below
    // share one body: drum(&DrumLocationPicker::LatDeg) gives a function that writes p.LatDeg.
    // member is captured by value because the returned function is used after this call has ended.
    auto drum = [](TextDrum* DrumLocationPicker::*member) {
        return [member](DrumLocationPicker& p, GameObject* o) { p.*member = ComponentOf<TextDrum>(o); };
    };
    WithControl(ComponentRegistry::Register<DrumLocationPicker>("DrumLocationPicker"))
        .Property<GameObject*>("latDeg", drum(&DrumLocationPicker::LatDeg))
        .Property<GameObject*>("latMin", drum(&DrumLocationPicker::LatMin))
        .Property<GameObject*>("latSec", drum(&DrumLocationPicker::LatSec))
        .Property<GameObject*>("latNS", drum(&DrumLocationPicker::LatNS))
        .Property<GameObject*>("longDeg", drum(&DrumLocationPicker::LongDeg))
        .Property<GameObject*>("longMin", drum(&DrumLocationPicker::LongMin))
        .Property<GameObject*>("longSec", drum(&DrumLocationPicker::LongSec))
        .Property<GameObject*>("longWE", drum(&DrumLocationPicker::LongWE));
    using Interface::LocationPickView;
    // The view is wired to the picker as one part and has no properties for the single drums.
    WithControl(ComponentRegistry::Register<LocationPickView>("LocationPickView"))
        .Property<GameObject*>("picker",
                               [](LocationPickView& v, GameObject* o) { v.locationPicker = ComponentOf<DrumLocationPicker>(o); })
        .Property<GameObject*>("confirm",
                               [](LocationPickView& v, GameObject* o) { v.confirmButton = ComponentOf<Interface::Button>(o); })
        .Property<GameObject*>("warning", [](LocationPickView& v, GameObject* o) { v._warningText = ComponentOf<SpriteText>(o); });
    // Both factories add the page to the node they are given and return its address as the base
    // page type, so the component sits on that node and the caller gets only a pointer to it.
    MenuController::MakeLocationList = [](GameObject& node) -> LocationListPage* { return &node.AddComponent<LocationList>(); };
    MenuController::MakeReminderList = [](GameObject& node) -> ReminderListPage* { return &node.AddComponent<ReminderList>(); };
}

}  // namespace Tarq::Zandrel
