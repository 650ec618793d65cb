#pragma once
// The base registry: eleven tables (Star ... UFO, in type order), the lookups, the two events and
// the one-time Initialize. By itself it registers only the Sun, the Earth and the Moon. Main
// thread.
#include <map>
#include <memory>
#include <vector>

#include "sky/IObjects.h"

namespace Tarq::Sky {

class SimpleObjects : public IObjects {
public:
    SimpleObjects();
    ~SimpleObjects() override;
    SimpleObjects(const SimpleObjects&) = delete;
    SimpleObjects& operator=(const SimpleObjects&) = delete;

    using IObjects::SkyObject;
    using IObjects::SkyObjects;

    SolarObject* Sun() const override { return _sun.get(); }
    SolarObject* Moon() const override { return _moon.get(); }
    SolarObject* Earth() const override { return _earth.get(); }
    Satellites::ISatellitesLoader* SatellitesLoader() const override { return _satellitesLoader.get(); }
    // The application installs its loader before Initialize.
    void SetSatellitesLoader(std::unique_ptr<Satellites::ISatellitesLoader> loader) { _satellitesLoader = std::move(loader); }
    ObjectUpdatedEvent& ObjectUpdated() override { return _objectUpdated; }
    ObjectsUpdatedEvent& ObjectsUpdated() override { return _objectsUpdated; }

    // Fills the tables once; a second call does nothing.
    void Initialize() override;
    bool IsInitialized() const { return _isInitialized; }
    SkyObjectPtr SkyObject(SkyObjectType type, int id) const override;
    SkyObjectPtr SkyObject(const std::string& tag) const override;
    std::shared_ptr<const ObjectTable> SkyObjects(SkyObjectType type) const override;
    // The SolarObject entries of the Planet table.
    const std::vector<std::shared_ptr<SolarObject>>& SolarObjects() const override;
    void RequestUpdate(SkyObjectType type) override {}
    void RequestUpdate() override {}

protected:
    virtual void FillObjects();
    virtual void ObjectUpdatedHandler(const SkyObjectPtr& skyObject);
    virtual void ObjectsUpdatedHandler(SkyObjectType type, const SkyObjectList& skyObjects);

    // The table of a type (created for every type from Star to UFO).
    std::shared_ptr<ObjectTable>& Table(SkyObjectType type);
    // Picks the Sun (0), the Earth (3) and the Moon (31) among bodies (the last of a repeated id).
    void PickMainBodies(const std::vector<std::shared_ptr<SolarObject>>& bodies);
    // Points the solar-system constructor's shared Sun at the Sun's body.
    void ShareSun();

    std::map<SkyObjectType, std::shared_ptr<ObjectTable>> Objects;
    std::shared_ptr<SolarObject> _sun, _moon, _earth;

private:
    bool _isInitialized = false;
    std::unique_ptr<Satellites::ISatellitesLoader> _satellitesLoader;
    ObjectUpdatedEvent _objectUpdated;
    ObjectsUpdatedEvent _objectsUpdated;
    mutable std::vector<std::shared_ptr<SolarObject>> _planetSolarObjects;
};

}  // namespace Tarq::Sky
