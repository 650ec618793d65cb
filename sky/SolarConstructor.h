#pragma once
// Builds the moving natural bodies of the sky from the objects database: the Sun, the planets and
// their moons from the PlanetObject rows, each over the catalogue's body model of its id; the
// asteroids, dwarf planets and comets from the EllipticalObject rows over Kepler models of their
// elements (a few well-known bodies follow fixed element sets near their epochs first); and the
// database missions of a body, which the missions layer builds (it installs its builders here at
// start-up, since the sky engine sits below it). Shared state; main thread.
#include <functional>
#include <memory>
#include <vector>

#include "ephemeris/IBodyMath.h"
#include "ephemeris/theories/UniformRotationModel.h"
#include "sky/BaseSolarObject.h"
#include "sky/PlanetSolarObject.h"
#include "sky/SmallSolarObject.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/EllipticalObject.h"
#include "sky/catalogue/MissionObject.h"

namespace Tarq::Sky {

class IObjects;

class SolarConstructor {
public:
    using RotationModelPtr = std::unique_ptr<Astronomy::Planets::Orrery::Rotation::UniformRotationModel>;
    template <typename Row>
    using MissionBuilder = std::function<std::unique_ptr<SolarObject>(const Row& row, SolarObject& parent)>;
    // Takes one built mission into the registry's table.
    using MissionSink = std::function<void(std::unique_ptr<SolarObject> mission)>;
    // The mission object of one database row about its parent body, one builder per row kind; and
    // the missions of the packaged mission list whose parent is the body, each handed to the sink
    // as soon as it is built (so that a probe finds its carrier in the registry), with the report
    // of the missions left out once every body's missions are made.
    struct MissionBuilders {
        MissionBuilder<OrbitMissionObject> orbit;
        MissionBuilder<LandingMissionObject> landing;
        MissionBuilder<PassingMissionObject> passing;
        std::function<void(IObjects& objects, SolarObject& parent, const MissionSink& store)> catalogue;
        std::function<void()> catalogueDone;
    };
    // Installed by the missions layer; empty until then (rows of a kind without a builder are
    // logged and left out).
    static inline MissionBuilders Missions;

    // The body that small bodies orbit; not owned (the registry points it at its Sun's body right
    // after CreateSolar). Null until CreateBaseSun or the registry sets it.
    static inline BaseSolarObject* baseSun = nullptr;

    // Every PlanetObject row in storage order; a parent must precede its children. An id without
    // a body model ends the construction with std::out_of_range.
    static std::vector<std::unique_ptr<PlanetSolarObject>> CreateSolar();
    // baseSun, or a new Sun of its own (696300 km, irregular, accuracy 1) kept for the run.
    static BaseSolarObject* CreateBaseSun();

    static std::shared_ptr<Astronomy::IBodyMath> CreateBodyMathFromElliptical(const EllipticalObject& e);
    static std::shared_ptr<Astronomy::IBodyMath> CreateCometBodyMath(const EllipticalObject& e);
    static RotationModelPtr CometRotationModel(const EllipticalObject& e);
    static std::unique_ptr<BaseSolarObject> CreateBaseSolarObject(const EllipticalObject& e);
    static std::unique_ptr<AsteroidSolarObject> CreateAsteroid(const EllipticalObject& e);
    static std::unique_ptr<DwarfSolarObject> CreateDwarf(const EllipticalObject& e);
    static std::unique_ptr<CometSolarObject> CreateComet(const EllipticalObject& e);
    // By e.type (Asteroid, Dwarf, Comet); null for any other type.
    static std::unique_ptr<SolarObject> CreateEllipticalObject(const EllipticalObject& e);
    static std::unique_ptr<SolarObject> CreateElliptical(const EllipticalObject& e) { return CreateEllipticalObject(e); }
    // New elements for an existing small body: its body's segments are replaced (one
    // OrbitsNeedToUpdate); the object and its id stay. Other types are ignored.
    static void ResetEllipticalObject(SolarObject& obj, const EllipticalObject& e);
    // Every EllipticalObject row (of one type) in storage order, rows of other types left out.
    static std::vector<std::unique_ptr<SolarObject>> CreateEllipticals();
    static std::vector<std::unique_ptr<SolarObject>> CreateEllipticals(SkyObjectType type);
    // The parent's orbit, landing and passing missions, in that order, each in storage order.
    static std::vector<std::unique_ptr<SolarObject>> CreateMissions(SolarObject& parent);
    // Those, then the packaged list's missions of the parent (when the missions layer is
    // installed), each handed to store as soon as it is built.
    static void CreateMissions(IObjects& objects, SolarObject& parent, const MissionSink& store);
    // After every body's missions: the packaged list's report of the missions left out.
    static void FinishMissions();
    static void CompareParameters(double par, double limit, const std::string& str, const std::string& name) {}

    // Forgets baseSun and the Sun of its own (tests).
    static void ResetForTesting();
};

}  // namespace Tarq::Sky
