/*
 * Ties the passes panel to the core's state. RegisterComponents must run before the panel's
 * template is instantiated, as it binds the template's properties to the fields used here. Awake
 * then fits out the title bar and hooks the list's permission question to the panel's handler.
 * While the panel is open, a subscription to the core's change signal leads to RefreshAppearances,
 * which picks the satellite and the passes still to show and hands both to the list.
 */
#include "app_interface/AppearanceView.h"

#include <algorithm>

#include "app/core/SkyCore.h"
#include "app_interface/AppearanceHeader.h"
#include "app_interface/AppearanceList.h"
#include "app_interface/TwoStateButton.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "menus/menu/MenuComponents.h"
#include "satellites/Satellite.h"
#include "services/SafeZones.h"
#include "sky/IObjects.h"
#include "ui/core/NavigationBar.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

namespace {

using Engine::GameObject;

// Null for a missing object and for one without the component alike, so a wrongly wired template
// leaves a null field, which the panel's methods check before use.
template <typename T>
T* ComponentOf(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// A missing template is logged and returned as null; the caller stores it all the same, and Awake
// and the list's Create methods test for it.
std::shared_ptr<Engine::ObjectTemplate> TemplateAt(const std::string& path) {
    auto t = Engine::Resources::Load<Engine::ObjectTemplate>(path);
    if (!t) Engine::Log::Error("AppearanceView.RegisterComponents: no template " + path);
    return t;
}

// Null when the objects service is absent, as well as when the service gives no satellite for the
// id.
std::shared_ptr<Sky::Satellite> SatelliteById(int id) {
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    return objects ? objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, id) : nullptr;
}

}  // namespace

void AppearanceView::RegisterComponents() {
    using Engine::ComponentRegistry;
    using Interface::Control;
    using Interface::SpriteText;
    using Interface::Menu::WithControl;
    // The templates also use the menu's controls, so those types are registered along with the
    // panel's own.
    Interface::Menu::RegisterMenuComponents();
    WithControl(ComponentRegistry::Register<AppearanceView>("AppearanceView"))
        .Property<GameObject*>("navigationBar",
                               [](AppearanceView& v, GameObject* o) { v.navigationBar = ComponentOf<Interface::NavigationBar>(o); })
        .Property<GameObject*>("list", [](AppearanceView& v, GameObject* o) { v.list = ComponentOf<AppearanceList>(o); })
        .Property<std::string>("barLeft", [](AppearanceView& v, const std::string& p) { v._barLeft = TemplateAt(p); })
        .Property<std::string>("barCenter", [](AppearanceView& v, const std::string& p) { v._barCenter = TemplateAt(p); });
    WithControl(ComponentRegistry::Register<AppearanceList>("AppearanceList"))
        .Property<std::string>("listItemTemplate", [](AppearanceList& l, const std::string& p) { l.listItemTemplate = TemplateAt(p); })
        .Property<std::string>("headerItemTemplate",
                               [](AppearanceList& l, const std::string& p) { l.headerItemTemplate = TemplateAt(p); });
    WithControl(ComponentRegistry::Register<AppearanceItem>("AppearanceItem"))
        .Property<GameObject*>("dateText", [](AppearanceItem& r, GameObject* o) { r.dateText = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("beginTimeText", [](AppearanceItem& r, GameObject* o) { r.beginTimeText = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("endTimeText", [](AppearanceItem& r, GameObject* o) { r.endTimeText = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("magnitudeText", [](AppearanceItem& r, GameObject* o) { r.magnitudeText = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("maxAltitudeText",
                               [](AppearanceItem& r, GameObject* o) { r.maxAltitudeText = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("reasonText", [](AppearanceItem& r, GameObject* o) { r.reasonText = ComponentOf<SpriteText>(o); })
        .Property<GameObject*>("separator", [](AppearanceItem& r, GameObject* o) { r.separator = ComponentOf<Control>(o); })
        .Property<GameObject*>("shadow", [](AppearanceItem& r, GameObject* o) { r.shadow = ComponentOf<Control>(o); })
        .Property<GameObject*>("notificationButton",
                               [](AppearanceItem& r, GameObject* o) { r.notificationButton = ComponentOf<TwoStateButton>(o); });
    WithControl(ComponentRegistry::Register<AppearanceHeader>("AppearanceHeader"))
        .Property<GameObject*>("date", [](AppearanceHeader& h, GameObject* o) { h.date = ComponentOf<Control>(o); })
        .Property<GameObject*>("beginTime", [](AppearanceHeader& h, GameObject* o) { h.beginTime = ComponentOf<Control>(o); })
        .Property<GameObject*>("endTime", [](AppearanceHeader& h, GameObject* o) { h.endTime = ComponentOf<Control>(o); })
        .Property<GameObject*>("magnitude", [](AppearanceHeader& h, GameObject* o) { h.magnitude = ComponentOf<Control>(o); })
        .Property<GameObject*>("maxAltitude", [](AppearanceHeader& h, GameObject* o) { h.maxAltitude = ComponentOf<Control>(o); });
    WithControl(ComponentRegistry::Register<TwoStateButton>("TwoStateButton"))
        .Field("on", &TwoStateButton::on)
        .Property<GameObject*>("offNormal", [](TwoStateButton& b, GameObject* o) { b.offNormal = ComponentOf<Control>(o); })
        .Property<GameObject*>("offPressed", [](TwoStateButton& b, GameObject* o) { b.offPressed = ComponentOf<Control>(o); })
        .Property<GameObject*>("onNormal", [](TwoStateButton& b, GameObject* o) { b.onNormal = ComponentOf<Control>(o); })
        .Property<GameObject*>("onPressed", [](TwoStateButton& b, GameObject* o) { b.onPressed = ComponentOf<Control>(o); });
}

// The order matters: the bar gets its templates, ForceInit builds its elements from them, and
// after that the title and the close button can be looked up and set.
void AppearanceView::Awake() {
    Panel::Awake();
    if (navigationBar) {
        // The bar may have woken first, without its elements.
        if (!navigationBar->LeftControl && !navigationBar->CenterControl) navigationBar->initDone = false;
        // Without a template of its own the panel leaves the bar's present object in place.
        if (_barLeft) navigationBar->leftObject = _barLeft;
        if (_barCenter) navigationBar->centerObject = _barCenter;
        navigationBar->ForceInit();
        // The cast gives null both for no element and for one of another type, so a bar with a
        // different centre simply keeps its content.
        if (auto* title = dynamic_cast<Interface::SpriteText*>(navigationBar->CenterControl))
            title->SetText(Localization::Localize("ALL_PASSES_PANEL_TITLE"));
        if (auto* close = dynamic_cast<Interface::Button*>(navigationBar->LeftControl))
            close->OnButtonClick = {[this](Interface::Button*) { Close(); }};
    }
    // A row's question passes from the list to this panel and on to _notificationChecked. The
    // field is read at each call, so SetNotificationChecked may come after Awake.
    if (list) list->NotificationChecked = [this] { return OnNotificationChecked(); };
}

void AppearanceView::OnLayout() {
    Panel::OnLayout();
    // The inset is divided by the scale to bring screen pixels into the list's own units: 102
    // pixels at a scale of 3 make 34. Doing it on layout keeps it in step with a changed scale or
    // safe zone.
    if (list) list->maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / list->PixelScale();
}

// The satellite named here is a fallback; RefreshAppearances replaces it when the core's selected
// satellite can be found.
void AppearanceView::Init(int identifier) { _satellite = SatelliteById(identifier); }

void AppearanceView::WillOpen() {
    Panel::WillOpen();
    RefreshAppearances();
    // The rows are refreshed once by hand before this, since the signal tells of later changes but
    // not of the list that already stands.
    _appearanceChanged = SkyCore::AppearanceChanged().Subscribe([this] { OnAppearanceChanged(); });
}

void AppearanceView::WillClose() {
    Panel::WillClose();
    // Assigning an empty connection ends the subscription, so a closed panel does not rebuild its
    // rows; the next WillOpen refreshes them.
    _appearanceChanged = {};
}

void AppearanceView::RefreshAppearances() {
    // While the core has no pass list the old rows stay. That differs from an index of -1, which
    // empties the list.
    if (!list || !SkyCore::appearances) return;
    // The core's list is the selected satellite's: its rows take that satellite, whatever Init named.
    if (SkyCore::Instance)
        if (auto selected = SatelliteById(SkyCore::Instance->satelliteID)) _satellite = std::move(selected);
    std::vector<Sky::Appearance> passes;
    // Index -1: every pass has ended, none is shown.
    if (SkyCore::appearanceIndex >= 0) {
        const auto& all = *SkyCore::appearances;
        // The index is capped at the list's size, so one past the end gives an empty range. With
        // 30 passes and index 3, passes 3 to 29 are copied and 27 rows result.
        const size_t from = std::min(all.size(), static_cast<size_t>(SkyCore::appearanceIndex));
        passes.assign(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }
    list->Init(_satellite, std::move(passes));
}

std::optional<bool> AppearanceView::OnNotificationChecked() {
    // An unset handler or a missing answer counts as a refusal, so the result always holds true or
    // false.
    return _notificationChecked && _notificationChecked().value_or(false);
}

}  // namespace Tarq::Zandrel
