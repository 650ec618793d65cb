/*
 * Shows what belongs to the selected satellite: its visible passes from the current index on, the
 * people on board in two columns, and two links into other apps. Start subscribes to the changes;
 * a pass change rebuilds the pass rows from SkyCore, while a new object or an opened panel
 * requests the people, whose answer arrives in a callback and ends in PeopleChanged. OnLayout then
 * hides the passes that do not fit into MaxHeight, stacks the blocks and writes the total into
 * DesignSize.y. People and links take their space first, so the passes give way to them.
 */
#include "app_interface/InfoItems.h"

#include "app/core/Formatter.h"
#include "app/core/SkyCore.h"
#include "app_interface/AppearanceItem.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/InfoPanelTemplates.h"
#include "app_interface/PeopleItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "framework/Styles.h"
#include "satellites/Satellite.h"
#include "services/AppIds.h"
#include "services/Market.h"
#include "services/OpenURLManager.h"
#include "sky/IObjects.h"
#include "ui/core/UIUtils.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

namespace {

float Height(const Interface::Control* c) { return c ? c->DesignSize.y : 0; }

// Acts only on a real change, because layout calls this again and again.
void Show(Interface::Control* c, bool visible) {
    if (c && c->gameObject().activeSelf() != visible) c->SetActive(visible);
}

void Remove(Interface::Control* c) {
    if (!c) return;
    c->gameObject().SetActive(false);
    Engine::GameObject::Destroy(&c->gameObject());
}

std::shared_ptr<Sky::Satellite> SelectedSatellite() {
    if (!SkyCore::Instance || !SkyCore::Objects) return nullptr;
    return SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, SkyCore::Instance->satelliteID);
}

int SelectedId() { return SkyCore::Instance ? SkyCore::Instance->satelliteID : 0; }

}  // namespace

bool InfoItems::Shown(const Interface::Control* c) { return c && c->gameObject().activeSelf(); }

// The gap is part of the height and both vanish with a hidden row, so callers can add the result
// without asking whether the row is shown.
float InfoItems::GoToMirosaTitleHeight() const {
    return Shown(goToMirosaTitle) ? goToMirosaTitle->DesignSize.y + _spaceAfterList : 0;
}

float InfoItems::GoToPellionTitleHeight() const {
    return Shown(goToPellionTitle) ? goToPellionTitle->DesignSize.y + _spaceAfterList : 0;
}

void InfoItems::Start() {
    Control::Start();
    people.clear();
    _connections.push_back(SkyCore::AppearanceChanged().Subscribe([this] { AppearanceChanged(); }));
    if (SkyCore::Instance)
        _connections.push_back(SkyCore::Instance->ObjectChange.Subscribe([this](Sky::SolarObject* o) { SkyCore_ObjectChanged(o); }));
    if (_infoPanel) _connections.push_back(_infoPanel->OpenChanged.Subscribe([this](InfoPanel* p) { InfoPanel_OpenChanged(p); }));
    if (goToMirosaTitle) goToMirosaTitle->OnButtonClick.push_back([this](Interface::Button*) { GoTo("mirosa2"); });
    if (goToPellionTitle) goToPellionTitle->OnButtonClick.push_back([this](Interface::Button*) { GoTo("pellion2"); });
    if (allPassesButton) allPassesButton->OnButtonClick = {[this](Interface::Button*) { OnAllPassesClick(); }};
    // Both are run once by hand to bring the rows into step with the present state; with no people
    // loaded yet, the second hides their block.
    AppearanceChanged();
    PeopleChanged();
}

void InfoItems::OnDestroy() {
    // The subscriptions capture this, so they have to end before the object does.
    _connections.clear();
    if (goToMirosaTitle) goToMirosaTitle->OnButtonClick.clear();
    if (goToPellionTitle) goToPellionTitle->OnButtonClick.clear();
    Control::OnDestroy();
}

// With several checks set, each is called and the answer of the last one counts. Without any the
// result is empty, which is different from false.
std::optional<bool> InfoItems::OnNotificationsCheck() {
    std::optional<bool> answer;
    for (const auto& check : NotificationsCheck)
        if (check) answer = check();
    return answer;
}

void InfoItems::AppearanceChanged() {
    for (AppearanceItem* row : appearanceItems) Remove(row);
    appearanceItems.clear();
    auto satellite = SelectedSatellite();
    const auto& passes = SkyCore::appearances;
    if (satellite && passes && SkyCore::Instance && SkyCore::appearanceIndex >= 0) {
        float sum = 0;
        // MaxRows limits the rows made, not the passes looked at: a pass that is not visible is
        // skipped and takes no place.
        for (size_t i = static_cast<size_t>(SkyCore::appearanceIndex);
             i < passes->size() && appearanceItems.size() < static_cast<size_t>(MaxRows); ++i) {
            if (!SkyCore::Instance->IsAppearanceVisible(*satellite, (*passes)[i])) continue;
            AppearanceItem* row = CreateAppearanceItem(satellite, (*passes)[i]);
            if (!row) break;
            // The offset of a row is the sum of the heights before it: rows of 40 stand at 0, 40
            // and 80.
            row->BorderMax.y = sum;
            sum += row->DesignSize.y;
            appearanceItems.push_back(row);
        }
    }
    UpdateAppearancesVisibility();
    Show(allPassesButton, !appearanceItems.empty());
    if (appearanceList) Interface::UIUtils::ChangeStyleRecursively(&appearanceList->gameObject());
}

// Returns null on failure, which ends the caller's loop; an object made from an unsuitable
// template is destroyed here, so nothing is left in the list.
AppearanceItem* InfoItems::CreateAppearanceItem(const std::shared_ptr<Sky::Satellite>& satellite,
                                                const Sky::Appearance& appearance) {
    if (!appearanceItemTemplate || !appearanceList) {
        Engine::Log::Error("InfoItems.CreateAppearanceItem: no pass row template");
        return nullptr;
    }
    Engine::GameObject* made = appearanceItemTemplate->Instantiate(&appearanceList->gameObject());
    AppearanceItem* row = made ? made->GetComponent<AppearanceItem>() : nullptr;
    if (!row) {
        Engine::Log::Error("InfoItems.CreateAppearanceItem: the pass row template has no AppearanceItem");
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    made->SetActive(true);
    row->Init(satellite, appearance, SkyCore::Objects ? SkyCore::Objects->Sun() : nullptr);
    row->NotificationChecked = [this] { return OnNotificationsCheck(); };
    Interface::UIUtils::ChangeStyleRecursively(made);
    return row;
}

// With MaxHeight 200, 40 already used and rows of 60, the first two fit (100, 160) and the third
// would need 220, so it is hidden and the list becomes 120 high. A refused row adds nothing, so
// rows of equal height after it are refused too and the shown ones keep the offsets given at
// creation.
void InfoItems::UpdateAppearancesVisibility() {
    float used = Height(appearanceTitle) + GoToMirosaTitleHeight() + GoToPellionTitleHeight();
    if (Shown(peopleTitle)) used += Height(peopleTitle) + Height(peopleList);
    float sum = 0;
    for (AppearanceItem* row : appearanceItems) {
        const bool fits = MaxHeight >= used + row->DesignSize.y;
        Show(row, fits);
        if (fits) {
            used += row->DesignSize.y;
            sum += row->DesignSize.y;
        }
    }
    if (appearanceList) appearanceList->DesignSize.y = sum;
    // The title goes when no row is left under it, though its height was counted above, before
    // that was known.
    Show(appearanceTitle, sum != 0);
}

void InfoItems::RequestPeople() {
    const int id = SelectedId();
    // The answer may come after this object is gone. The weak pointer is captured by value and
    // tested first, before a member is touched.
    std::weak_ptr<int> alive = _alive;
    SatellitePeople::GetPeople(id, Engine::DateTime::UtcNow(), [this, alive, id](SatellitePeople::People list, bool) {
        if (alive.expired() || SelectedId() != id) return;  // another satellite is selected now
        // No list is treated like an empty one, so people of the previous satellite do not stay on
        // screen.
        people = list ? std::move(*list) : std::vector<SatellitePeople::Person>{};
        PeopleChanged();
    });
}

void InfoItems::PeopleChanged() {
    if (people.empty()) {
        Show(peopleTitle, false);
        Show(peopleList, false);
        for (PeopleItem* row : peopleItems) Remove(row);
        peopleItems.clear();
        return;
    }
    Show(peopleTitle, true);
    Show(peopleList, true);
    if (peopleCount) peopleCount->SetText(std::to_string(people.size()));
    for (PeopleItem* row : peopleItems) Remove(row);
    peopleItems.clear();
    float sum = 0;
    for (size_t i = 0; i < people.size(); ++i) {
        PeopleItem* row = CreatePeopleItem(people[i].Name, people[i].Country);
        if (!row) break;
        row->BorderMax.y = sum;
        // Even positions go left and odd ones right, and the two of a pair share one offset. The
        // sum grows after the right one or after the last: five people make three lines, the third
        // with a left row alone.
        Interface::Control* column = i % 2 == 0 ? leftPeopleColumn : rightPeopleColumn;
        if (column) row->gameObject().SetParent(&column->gameObject());
        peopleItems.push_back(row);
        if (i % 2 == 1 || i + 1 == people.size()) sum += row->DesignSize.y;
    }
    if (peopleList) {
        peopleList->DesignSize.y = sum;
        Interface::UIUtils::ChangeStyleRecursively(&peopleList->gameObject());
    }
    // The new list height moves the blocks below it and changes this control's own height, so
    // layout starts at the parent.
    Layout(parent());
}

// The row is made under the list, or under this control if there is none; PeopleChanged then moves
// it into its column.
PeopleItem* InfoItems::CreatePeopleItem(const std::string& name, const std::string& iso) {
    auto t = InfoPanelTemplates::Load(PeopleItemTemplate);
    Engine::GameObject* made = t ? t->Instantiate(peopleList ? &peopleList->gameObject() : &gameObject()) : nullptr;
    PeopleItem* row = made ? made->GetComponent<PeopleItem>() : nullptr;
    if (!row) {
        Engine::Log::Error(std::string("InfoItems.CreatePeopleItem: no crew row template \"") + PeopleItemTemplate + "\"");
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    made->SetActive(true);
    row->Set(name, iso);
    return row;
}

// Gives the rows one common size, the smallest real one: with a base of 20 and real sizes of 20,
// 16 and 18, all get 16. The size of existing rows is only lowered; larger text returns with new
// rows.
void InfoItems::UpdatePeopleFontSize() {
    if (peopleItems.empty() || !peopleItems.front()->text) return;
    const float first = peopleItems.front()->text->BaseCharacterSize();
    float least = first;
    for (PeopleItem* row : peopleItems)
        if (row->text) least = std::min(least, row->text->RealCharacterSize());
    if (least < first)
        for (PeopleItem* row : peopleItems)
            if (row->text) row->text->SetBaseCharacterSize(least);
}

void InfoItems::UpdateGoToElementsLayout() {
    Show(goToMirosaTitle, SelectedId() == SkyCore::IssId);
    // Puts the arrow right behind the text, but not past the room it has. In a row 300 wide with
    // borders of 10 and 40 the text gets 250; if it is 180 wide, the arrow starts at 190.
    auto place = [](Interface::Button* row, Interface::SpriteText* text, Interface::Control* arrow) {
        if (!row || !text) return;
        const float width = row->size(true).x - text->BorderMin.x - text->BorderMax.x;
        text->SetExpectedWidth(width);
        if (arrow) arrow->BorderMin.x = text->BorderMin.x + std::min(width, text->RealTextWidth());
    };
    place(goToMirosaTitle, goToMirosaLabel, goToMirosaArrow);
    place(goToPellionTitle, goToPellionLabel, goToPellionArrow);
}

std::string InfoItems::LinkText(const std::string& key) {
    std::string text = Localization::Localize(key);
    const std::string colour = "#" + Formatter::ColorToHex(Styles::Instance().ColorByKey("LinkColor"));
    const std::string tag = "%{RT_LINK_COLOR}";
    // The search goes on behind the inserted colour, so replaced text is not scanned again.
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + colour.size()))
        text.replace(at, tag.size(), colour);
    return text;
}

void InfoItems::GoTo(const std::string& scheme) {
    const std::string link = LinkFormat + std::to_string(SelectedId());
    const auto& apps = Service::Apps::AppIds::Instance();
    const Service::Apps::AppInfo* free = apps.AppByURLScheme(scheme + "free");
    const Service::Apps::AppInfo* full = apps.AppByURLScheme(scheme);
    // An installed app wins over the store, and of two installed ones the free one wins. The store
    // is opened for the free one as well if it is listed; if neither is listed, the click does
    // nothing.
    const Service::Apps::AppInfo* open = free && free->IsInstalled() ? free : full && full->IsInstalled() ? full : nullptr;
    if (open) {
        Analytics::LogEvent("InfoPanel", "OpenApp", open->Name, true);
        OpenURLManager::OpenURL(open->Scheme.value_or(scheme) + link);
        return;
    }
    const Service::Apps::AppInfo* store = free ? free : full;
    if (!store) return;
    Analytics::LogEvent("InfoPanel", "OpenStore", store->Name, true);
    Market::OpenMarket(store->BundleIdentifier, true, "affiliate", "Zandrel", false);
}

// Pads to two digits: 7 gives "07", 12 stays "12".
std::string InfoItems::date_int(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The pass rows are left alone here; they follow their own AppearanceChanged signal.
void InfoItems::SkyCore_ObjectChanged(Sky::SolarObject*) {
    RequestPeople();
    UpdateGoToElementsLayout();
}

void InfoItems::InfoPanel_OpenChanged(InfoPanel* panel) {
    if (panel && panel->Open()) RequestPeople();
}

void InfoItems::OnLayout() {
    const Engine::Vector2 now = size(true);
    const bool positive = now.x > 0 && now.y > 0;
    // Until a layout with a positive size has come, _lastSize stays empty and the texts are set
    // again each time; the link rows need a real width before they can be measured.
    if (!_lastSize) {
        if (appearanceLabel) appearanceLabel->SetText(Localization::Localize("Appearances"));
        if (peopleLabel) peopleLabel->SetText(Localization::Localize("PeopleOnBoard"));
        if (allPassesText) allPassesText->SetText(Localization::Localize("ALL_PASSES_BUTTON_TITLE"));
        if (goToMirosaLabel) goToMirosaLabel->SetText(LinkText("GoToMirosa"));
        if (goToPellionLabel) goToPellionLabel->SetText(LinkText("GoToPellion"));
        if (positive) {
            _lastSize = now;
            UpdateGoToElementsLayout();
        }
    } else if (positive) {
        const Engine::Vector2 d = now - *_lastSize;
        if (d.x * d.x + d.y * d.y >= 1e-10f) {
            // The link texts and arrows depend on the width alone, so a change of height does not
            // measure them again.
            const bool widthChanged = now.x != _lastSize->x;
            _lastSize = now;
            if (widthChanged) UpdateGoToElementsLayout();
        }
    }
    if (leftPeopleColumn && rightPeopleColumn) {
        leftPeopleColumn->BorderMax.x = now.x / 2;
        rightPeopleColumn->BorderMin.x = now.x / 2;
    }
    // The order matters: this call sets the height of the pass list, which UpdateVerticalLayout
    // adds up.
    UpdateAppearancesVisibility();
    UpdateVerticalLayout();
    UpdatePeopleFontSize();
}

void InfoItems::UpdateVerticalLayout() {
    // A link row is as high as its text with both borders, so it must be set before the heights
    // are used for the offsets below.
    for (auto [row, text] : {std::pair{goToMirosaTitle, goToMirosaLabel}, std::pair{goToPellionTitle, goToPellionLabel}})
        if (row && text) row->DesignSize.y = text->BorderMin.y + text->DesignSize.y + text->BorderMax.y;
    float y = Shown(appearanceTitle) ? Height(appearanceTitle) : 0;
    if (appearanceList) {
        appearanceList->BorderMax.y = y;
        y += Height(appearanceList);
    }
    if (Shown(peopleTitle)) {
        peopleTitle->BorderMax.y = y;
        y += Height(peopleTitle);
        if (peopleList) {
            peopleList->BorderMax.y = y;
            y += Height(peopleList);
        }
    }
    y += _spaceAfterList;
    if (goToMirosaTitle) goToMirosaTitle->BorderMax.y = y;
    // Moves up by itself when the first link is hidden, as that height is then 0. With y at 200, a
    // first row of 30 and a gap of 10, the second stands at 240.
    if (goToPellionTitle) goToPellionTitle->BorderMax.y = y + GoToMirosaTitleHeight();
    DesignSize.y = y + GoToMirosaTitleHeight() + GoToPellionTitleHeight();
}

}  // namespace Tarq::Zandrel
