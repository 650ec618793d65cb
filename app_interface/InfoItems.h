#pragma once
// The contents of the opened info panel, top to bottom: up to five rows of the selected
// satellite's next visible passes (each with a reminder toggle) and a button for all passes; the
// crew on board (the ISS), two to a line with a flag each; and the link rows that open the maker's
// sibling apps at the selected satellite (the solar-system app for the ISS only). Its height
// (DesignSize.y) follows what it shows; pass rows that would pass MaxHeight are hidden. Crew
// answers for a satellite that is no longer selected are dropped. Main thread.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_interface/SatellitePeople.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "ui/core/Control.h"

namespace Engine {
class ObjectTemplate;
}
namespace Tarq::Interface {
class Button;
class SpriteText;
}  // namespace Tarq::Interface
namespace Tarq::Sky {
class Satellite;
class SolarObject;
struct Appearance;
}  // namespace Tarq::Sky

namespace Tarq::Zandrel {

class AppearanceItem;
class InfoPanel;
class PeopleItem;

class InfoItems : public Interface::Control {
public:
    static constexpr int MaxRows = 5;
    static constexpr const char* PeopleItemTemplate = "Prefabs/Interface/InfoPanel/PeopleItem";
    static constexpr const char* LinkFormat = "://select/typeID=6&objectID=";

    std::vector<AppearanceItem*> appearanceItems;
    std::vector<PeopleItem*> peopleItems;
    std::vector<SatellitePeople::Person> people;
    Interface::Control* appearanceTitle = nullptr;
    Interface::SpriteText* appearanceLabel = nullptr;
    Interface::Control* appearanceList = nullptr;
    Interface::Control* peopleTitle = nullptr;
    Interface::SpriteText* peopleLabel = nullptr;
    Interface::SpriteText* peopleCount = nullptr;
    Interface::Control* peopleList = nullptr;
    Interface::Control* leftPeopleColumn = nullptr;
    Interface::Control* rightPeopleColumn = nullptr;
    Interface::Button* goToMirosaTitle = nullptr;
    Interface::SpriteText* goToMirosaLabel = nullptr;
    Interface::Control* goToMirosaArrow = nullptr;
    Interface::Button* goToPellionTitle = nullptr;
    Interface::SpriteText* goToPellionLabel = nullptr;
    Interface::Control* goToPellionArrow = nullptr;
    InfoPanel* _infoPanel = nullptr;
    Interface::Button* allPassesButton = nullptr;
    Interface::SpriteText* allPassesText = nullptr;
    std::shared_ptr<Engine::ObjectTemplate> appearanceItemTemplate;
    float _spaceAfterList = 8;

    std::vector<std::function<std::optional<bool>()>> NotificationsCheck;
    Engine::Signal<> AllPassesClicked;
    float MaxHeight = std::numeric_limits<float>::max();

    float GoToMirosaTitleHeight() const;
    float GoToPellionTitleHeight() const;

    void AppearanceChanged();
    void PeopleChanged();
    void RequestPeople();
    AppearanceItem* CreateAppearanceItem(const std::shared_ptr<Sky::Satellite>& satellite, const Sky::Appearance& appearance);
    PeopleItem* CreatePeopleItem(const std::string& name, const std::string& iso);
    void UpdateAppearancesVisibility();
    void UpdateVerticalLayout();
    void UpdatePeopleFontSize();
    void UpdateGoToElementsLayout();
    void GoTo(const std::string& scheme);
    void OnAllPassesClick() { AllPassesClicked.Raise(); }
    std::optional<bool> OnNotificationsCheck();
    static std::string date_int(int n);
    // The link texts: the localised text with "%{RT_LINK_COLOR}" as "#" + the style's "LinkColor".
    static std::string LinkText(const std::string& key);

    void OnLayout() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SkyCore_ObjectChanged(Sky::SolarObject* obj);
    void InfoPanel_OpenChanged(InfoPanel* panel);
    static bool Shown(const Interface::Control* c);

    std::optional<Engine::Vector2> _lastSize;
    std::vector<Engine::Connection> _connections;
    // Crew completions check this before touching the rows.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Tarq::Zandrel
