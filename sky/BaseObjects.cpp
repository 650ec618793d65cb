/*
 * Fills the object tables from the database and the solar-system constructor, and keeps the small
 * bodies current when the loader reports new elements. A fill either puts a new table in place of
 * the old one or adds to the one that stands. The planets and small bodies also feed one flat
 * list, which is rebuilt from their tables after they are filled or gain an object. Loader events
 * arrive through the constructor's two subscriptions, change the tables, and only then go on to
 * the registry's own subscribers.
 */
#include "sky/BaseObjects.h"

#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "sky/EllipticalObjectsLoader.h"
#include "sky/SolarConstructor.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

namespace {

// A new table of the objects keyed by id, in the order given; a repeated id throws.
template <typename List>
std::shared_ptr<ObjectTable> NewTable(List objects) {
    auto table = std::make_shared<ObjectTable>();
    for (auto& obj : objects) {
        // The id is read first because the move empties obj. The list is taken by value, so a
        // caller that passes a named vector keeps its own pointers.
        const int id = obj->id();
        table->Add(id, SkyObjectPtr(std::move(obj)));
    }
    return table;
}

}  // namespace

BaseObjects::BaseObjects() : _ellipticalObjectsLoader(std::make_unique<EllipticalObjectsLoader>()) {
    Engine::Log::Info("BaseObjects.ActiveLanguage: " + Localization::activeLanguage() + " $" +
                      Localization::Localize("", "name"));
    // The list sent with the event is dropped, because the handler rebuilds the objects from the
    // database. Both connections are declared after the loader and so are destroyed before it.
    _objectsUpdatedConnection = _ellipticalObjectsLoader->ObjectsUpdated().Subscribe(
        [this](SkyObjectType type, const SkyObjectList&) { EllipticalObjectsLoader_ObjectsUpdated(type); });
    _objectUpdatedConnection = _ellipticalObjectsLoader->ObjectUpdated().Subscribe(
        [this](const SkyObjectPtr& obj) { EllipticalObjectsLoader_ObjectUpdated(obj); });
}

BaseObjects::~BaseObjects() = default;

void BaseObjects::RequestUpdate() { _ellipticalObjectsLoader->RequestUpdate(); }

// The planets must come before the satellites, whose loader is given Earth(), and before the
// missions, which are read from the Planet table.
void BaseObjects::FillObjects() {
    if (IsAllowToFillObjects(SkyObjectType::Constellation)) FillConstellations();
    if (IsAllowToFillObjects(SkyObjectType::DeepSpace)) FillDeepSpaceObjects();
    if (IsAllowToFillObjects(SkyObjectType::MeteorShower)) FillMeteors();
    if (IsAllowToFillObjects(SkyObjectType::Star)) FillStars();
    if (IsAllowToFillObjects(SkyObjectType::Planet)) FillPlanets();
    if (IsAllowToFillObjects(SkyObjectType::Asteroid)) FillSmallSolarObjects(SkyObjectType::Asteroid);
    if (IsAllowToFillObjects(SkyObjectType::Dwarf)) FillSmallSolarObjects(SkyObjectType::Dwarf);
    if (IsAllowToFillObjects(SkyObjectType::Comet)) FillSmallSolarObjects(SkyObjectType::Comet);
    if (IsAllowToFillObjects(SkyObjectType::Satellite)) FillSatellites();
    if (IsAllowToFillObjects(SkyObjectType::Mission)) FillMissions();
    if (IsAllowToFillObjects(SkyObjectType::UFO)) FillUFOs();
}

void BaseObjects::FillConstellations() { Table(SkyObjectType::Constellation) = NewTable(ObjectsDB::ConstellationObjects()); }

void BaseObjects::FillDeepSpaceObjects() { Table(SkyObjectType::DeepSpace) = NewTable(ObjectsDB::DeepSpaceObjects()); }

void BaseObjects::FillMeteors() { Table(SkyObjectType::MeteorShower) = NewTable(ObjectsDB::MeteorObjects()); }

void BaseObjects::FillStars() {
    auto& stars = *Table(SkyObjectType::Star);
    for (auto& star : ObjectsDB::StarNamedObjects()) {
        star->UpdateDerivedFields();
        const int id = star->id();
        stars.Set(id, SkyObjectPtr(std::move(star)));
    }
}

void BaseObjects::FillPlanets() {
    std::vector<std::shared_ptr<SolarObject>> bodies;
    for (auto& body : SolarConstructor::CreateSolar()) bodies.push_back(std::move(body));
    PickMainBodies(bodies);
    Table(SkyObjectType::Planet) = NewTable(bodies);
    ShareSun();
    // Has to follow the table assignment, because the list is read from the tables.
    UpdateAllSolarObjects();
}

void BaseObjects::FillSmallSolarObjects(SkyObjectType type) {
    Table(type) = NewTable(SolarConstructor::CreateEllipticals(type));
    UpdateAllSolarObjects();
}

void BaseObjects::FillSatellites() {
    Satellites::ISatellitesLoader* loader = SatellitesLoader();
    // With no loader installed the Satellite table stays as it is.
    if (!loader) return;
    loader->SetParentObject(Earth());
    loader->SetSatellites(Table(SkyObjectType::Satellite));
    loader->InitialLoad();
}

void BaseObjects::FillMissions() {
    auto& missions = *Table(SkyObjectType::Mission);
    for (const auto& body : SkyObjects<SolarObject>(SkyObjectType::Planet)) {
        if (!body->Missions()) continue;
        for (auto& mission : SolarConstructor::CreateMissions(*body)) {
            const int id = mission->id();
            // Missions of different planets share one table, so their ids must be distinct across
            // planets; a repeated one throws.
            missions.Add(id, SkyObjectPtr(std::move(mission)));
        }
    }
}

void BaseObjects::UpdateAllSolarObjects() {
    // This vector is handed out by reference through SolarObjects(), so iterators a caller holds
    // into it do not survive a rebuild.
    _solarObjects.clear();
    for (SkyObjectType type :
         {SkyObjectType::Planet, SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet})
        for (const auto& [id, obj] : *Table(type))
            if (auto solar = std::dynamic_pointer_cast<SolarObject>(obj)) _solarObjects.push_back(std::move(solar));
}

void BaseObjects::EllipticalObjectsLoader_ObjectsUpdated(SkyObjectType type) {
    // Empties the old table for whoever still holds it, since the fill puts a new one in its
    // place. That is also why Table(type) is looked up again for the report.
    Table(type)->Clear();
    FillSmallSolarObjects(type);
    ObjectsUpdatedHandler(type, Table(type)->Values());
}

void BaseObjects::EllipticalObjectsLoader_ObjectUpdated(const SkyObjectPtr& skyObject) {
    auto built = std::dynamic_pointer_cast<SolarObject>(skyObject);
    if (!built) {
        // A null or non-solar object is still reported, as a null pointer, so subscribers must
        // expect one.
        ObjectUpdatedHandler(nullptr);
        return;
    }
    auto& table = *Table(built->type());
    auto existing = std::dynamic_pointer_cast<SolarObject>(table.Find(built->id()));
    auto row = ObjectsDB::GetElliptical(built->id());
    if (existing && row) {
        // The object keeps its identity: pointers held elsewhere see the new elements, and the
        // flat list needs no rebuild.
        SolarConstructor::ResetEllipticalObject(*existing, *row);
        ObjectUpdatedHandler(existing);
        return;
    }
    // Reached when the body is new to the table or has no database row. The loader's own object
    // goes in, so the flat list must pick it up.
    table.Set(built->id(), built);
    UpdateAllSolarObjects();
    ObjectUpdatedHandler(built);
}

}  // namespace Tarq::Sky
