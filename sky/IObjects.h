#pragma once
// The object registry's contract: the one place where every sky object of a run lives, found by
// type and id or by tag, with events for one object updated and for a whole type replaced. Also
// the contract of a source that refreshes objects from outside, and the orrery's size blend that a
// registry passes on to its moving bodies. Main thread (subscribing is safe from any thread).
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "sky/ISatellitesLoader.h"
#include "sky/IdTable.h"
#include "sky/SkyObject.h"
#include "sky/SkyObjectType.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using SkyObjectPtr = std::shared_ptr<SkyObject>;
using SkyObjectList = std::vector<SkyObjectPtr>;
using ObjectTable = IdTable<SkyObject>;
// One object was updated (null: a refresh of one object ended without one).
using ObjectUpdatedEvent = Engine::Signal<const SkyObjectPtr&>;
// The objects of a type were replaced; the list carries the new objects.
using ObjectsUpdatedEvent = Engine::Signal<SkyObjectType, const SkyObjectList&>;

class IObjectsLoader {
public:
    virtual ~IObjectsLoader() = default;
    // Refreshes everything it serves.
    virtual void RequestUpdate() = 0;
    virtual void RequestUpdate(SkyObjectType type) = 0;
    virtual void RequestUpdate(const SkyObject& skyObject) = 0;
    virtual ObjectUpdatedEvent& ObjectUpdated() = 0;
    virtual ObjectsUpdatedEvent& ObjectsUpdated() = 0;
};

class IFakeSizeProgress {
public:
    virtual ~IFakeSizeProgress() = default;
    virtual float FakeSizeProgress() const = 0;
    virtual void SetFakeSizeProgress(float value) = 0;
    virtual void ResetGlobalMultiplier(bool orreryOn) = 0;
};

class IObjects {
public:
    virtual ~IObjects() = default;

    virtual SolarObject* Sun() const = 0;
    virtual SolarObject* Moon() const = 0;
    virtual SolarObject* Earth() const = 0;
    // Null when the application installed none.
    virtual Satellites::ISatellitesLoader* SatellitesLoader() const = 0;
    virtual void Initialize() = 0;
    // Null when the type has no table or the id is absent.
    virtual SkyObjectPtr SkyObject(SkyObjectType type, int id) const = 0;
    // The first object, in table order, whose tag is exactly tag; null when none.
    virtual SkyObjectPtr SkyObject(const std::string& tag) const = 0;
    // The type's table as a live view (it follows later changes of that table until the table is
    // replaced). Only the types Star ... UFO have tables: any other throws std::out_of_range.
    virtual std::shared_ptr<const ObjectTable> SkyObjects(SkyObjectType type) const = 0;
    // The moving solar-system bodies.
    virtual const std::vector<std::shared_ptr<SolarObject>>& SolarObjects() const = 0;
    virtual void RequestUpdate(SkyObjectType type) = 0;
    virtual void RequestUpdate() = 0;
    virtual ObjectUpdatedEvent& ObjectUpdated() = 0;
    virtual ObjectsUpdatedEvent& ObjectsUpdated() = 0;

    // The object if it is a T, else null.
    template <typename T>
    std::shared_ptr<T> SkyObject(SkyObjectType type, int id) const {
        return std::dynamic_pointer_cast<T>(SkyObject(type, id));
    }
    template <typename T>
    std::shared_ptr<T> SkyObject(const std::string& tag) const {
        return std::dynamic_pointer_cast<T>(SkyObject(tag));
    }
    // Those objects of the type that are T, in table order.
    template <typename T>
    std::vector<std::shared_ptr<T>> SkyObjects(SkyObjectType type) const {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& [id, obj] : *SkyObjects(type))
            if (auto t = std::dynamic_pointer_cast<T>(obj)) result.push_back(std::move(t));
        return result;
    }
};

}  // namespace Tarq::Sky
