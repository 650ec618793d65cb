/*
 * Builds the tables of sky objects, one per type, and answers lookups by type and id or by tag.
 * The constructor makes every table empty, and Initialize then runs FillObjects once, which builds
 * the solar system, picks out three of its bodies and files them under Planet. The picked Sun's
 * body is also lent to SolarConstructor through a static pointer, which the destructor takes back.
 * The event handlers just pass updates on to the subscribers.
 */
#include "sky/SimpleObjects.h"

#include <stdexcept>
#include <string>

#include "sky/SolarConstructor.h"

namespace Tarq::Sky {

// The tables exist before Initialize, so an early lookup finds an empty table instead of an
// unknown type.
SimpleObjects::SimpleObjects() {
    for (int t = static_cast<int>(SkyObjectType::Star); t <= static_cast<int>(SkyObjectType::UFO); ++t)
        Objects.emplace(static_cast<SkyObjectType>(t), std::make_shared<ObjectTable>());
}

// The comparison leaves baseSun alone when it points at some other Sun, such as one shared by a
// second registry.
SimpleObjects::~SimpleObjects() {
    // Small bodies built later must not orbit a Sun that is gone.
    if (_sun && SolarConstructor::baseSun == _sun->baseObject()) SolarConstructor::baseSun = nullptr;
}

void SimpleObjects::Initialize() {
    if (_isInitialized) return;
    // Set before the fill, so a call to Initialize from inside FillObjects returns at once.
    _isInitialized = true;
    FillObjects();
}

std::shared_ptr<ObjectTable>& SimpleObjects::Table(SkyObjectType type) {
    auto it = Objects.find(type);
    if (it == Objects.end())
        throw std::out_of_range("SimpleObjects: no table for the type " + std::to_string(static_cast<int>(type)));
    return it->second;
}

void SimpleObjects::PickMainBodies(const std::vector<std::shared_ptr<SolarObject>>& bodies) {
    for (const auto& body : bodies) {
        if (body->id() == 0) _sun = body;
        if (body->id() == 3) _earth = body;
        if (body->id() == 31) _moon = body;
    }
}

void SimpleObjects::ShareSun() {
    // Without a Sun (an empty catalogue) the constructor keeps a Sun of its own.
    if (_sun) SolarConstructor::baseSun = _sun->baseObject();
}

void SimpleObjects::FillObjects() {
    std::vector<std::shared_ptr<SolarObject>> bodies;
    for (auto& body : SolarConstructor::CreateSolar()) bodies.push_back(std::move(body));
    PickMainBodies(bodies);
    auto& planets = *Table(SkyObjectType::Planet);
    for (const auto& body : {_sun, _earth, _moon})
        if (body) planets.Add(body->id(), body);
    // Must follow PickMainBodies, which sets the _sun read here.
    ShareSun();
}

SkyObjectPtr SimpleObjects::SkyObject(SkyObjectType type, int id) const {
    // An unknown type gives null here, while SkyObjects throws for it.
    auto it = Objects.find(type);
    return it == Objects.end() ? nullptr : it->second->Find(id);
}

SkyObjectPtr SimpleObjects::SkyObject(const std::string& tag) const {
    // A linear search in type order: if two objects carry the same tag, the one in the earlier
    // type's table wins.
    for (const auto& [type, table] : Objects)
        for (const auto& [id, obj] : *table)
            if (obj->tag() == tag) return obj;
    return nullptr;
}

std::shared_ptr<const ObjectTable> SimpleObjects::SkyObjects(SkyObjectType type) const {
    auto it = Objects.find(type);
    if (it == Objects.end())
        throw std::out_of_range("SimpleObjects.SkyObjects: no table for the type " +
                                std::to_string(static_cast<int>(type)));
    return it->second;
}

const std::vector<std::shared_ptr<SolarObject>>& SimpleObjects::SolarObjects() const {
    // The list is rebuilt in one shared member on every call, so a reference kept from an earlier
    // call changes with it, and iterators into it become invalid.
    _planetSolarObjects.clear();
    for (const auto& [id, obj] : *Objects.at(SkyObjectType::Planet))
        if (auto solar = std::dynamic_pointer_cast<SolarObject>(obj)) _planetSolarObjects.push_back(std::move(solar));
    return _planetSolarObjects;
}

void SimpleObjects::ObjectUpdatedHandler(const SkyObjectPtr& skyObject) { _objectUpdated.Raise(skyObject); }

void SimpleObjects::ObjectsUpdatedHandler(SkyObjectType type, const SkyObjectList& skyObjects) {
    _objectsUpdated.Raise(type, skyObjects);
}

}  // namespace Tarq::Sky
