#pragma once
// The registry that fills every object type: constellations, deep-sky objects, meteor showers,
// stars, the solar system, the small bodies, the satellites (through the installed catalogue
// loader, which receives the Satellite table itself) and the missions, in that order, each when
// IsAllowToFillObjects lets it. It keeps the list of moving solar-system bodies and owns the
// loader of server elements of small bodies, whose refreshes rebuild the small-body tables from
// the database. Main thread.
#include <memory>
#include <vector>

#include "sky/SimpleObjects.h"

namespace Tarq::Sky {

class BaseObjects : public SimpleObjects {
public:
    BaseObjects();
    ~BaseObjects() override;

    // The bodies of the Planet, Asteroid, Dwarf and Comet tables, in that order (kept, not copied).
    const std::vector<std::shared_ptr<SolarObject>>& SolarObjects() const override { return _solarObjects; }
    // Refreshes the small bodies from the server.
    void RequestUpdate() override;
    using SimpleObjects::RequestUpdate;

    // A settable loader reference the registry itself never reads.
    IObjectsLoader* Loader = nullptr;
    IObjectsLoader& EllipticalLoader() { return *_ellipticalObjectsLoader; }

protected:
    virtual bool IsAllowToFillObjects(SkyObjectType type) { return true; }
    virtual void FillStars();
    virtual void FillMeteors();
    virtual void FillDeepSpaceObjects();
    virtual void FillConstellations();
    virtual void FillSatellites();
    virtual void FillPlanets();
    virtual void FillSmallSolarObjects(SkyObjectType type);
    virtual void FillMissions();
    virtual void FillUFOs() {}
    void FillObjects() override;

    // Rebuilds the list of moving bodies from the four solar tables.
    void UpdateAllSolarObjects();

private:
    // A refresh of a small-body type: the table is rebuilt from the (merged) database and the
    // registry's subscribers receive the objects that now stand in it.
    void EllipticalObjectsLoader_ObjectsUpdated(SkyObjectType type);
    // A refresh of one small body: the table's own object takes the new elements (or the new
    // body joins the table) and is what the subscribers receive.
    void EllipticalObjectsLoader_ObjectUpdated(const SkyObjectPtr& skyObject);

    std::unique_ptr<IObjectsLoader> _ellipticalObjectsLoader;
    std::vector<std::shared_ptr<SolarObject>> _solarObjects;
    Engine::Connection _objectsUpdatedConnection;
    Engine::Connection _objectUpdatedConnection;
};

}  // namespace Tarq::Sky
