/*
 * Builds the solar system's objects from catalogue rows: the Sun, planets and moons first-hand,
 * small bodies through a chain from row to orbit to base object to sky object, and missions
 * through builders registered in Missions. Small bodies hang from one shared base Sun, which is
 * created on demand if none has been set. Mission creation runs once per parent body, and
 * FinishMissions is to be called after the last of them. A missing mission builder is logged and
 * tolerated, but a planet without a body model stops the build with an exception.
 */
#include "sky/SolarConstructor.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "ephemeris/BodyMath.h"
#include "ephemeris/JupiterMoons.h"
#include "ephemeris/MarsMoons.h"
#include "ephemeris/NeptuneMoons.h"
#include "ephemeris/PlutoSystem.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/SaturnMoons.h"
#include "ephemeris/UranusMoons.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "ephemeris/theories/CometOrbit.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/AstroConstants.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

namespace {

using Astronomy::BodyMath;
using Astronomy::IBodyMath;
using Astronomy::MultiEllipseBodyMath;
using Astronomy::Planets::Orrery::CometOrbit;
using Astronomy::Planets::Orrery::EllipticalOrbit;
using Astronomy::Planets::Orrery::Rotation::UniformRotationModel;

// Needed where a comet's pericentre goes into an EllipticalOrbit, which takes kilometres.
constexpr double KmPerAu = 149597870.7;
constexpr double SunRadiusKm = 696300;

// Owns the Sun that CreateBaseSun makes for itself; baseSun is a plain pointer and owns nothing.
// Being a local static, the holder exists from its first use.
std::unique_ptr<BaseSolarObject>& OwnSun() {
    static std::unique_ptr<BaseSolarObject> sun;
    return sun;
}

// The body models by PlanetObject id, from the natural-body catalogue.
std::map<int, std::shared_ptr<IBodyMath>> BodyModels() {
    using namespace Astronomy;
    // A moon's id starts with the digit of its planet, as in 31 or 54. Pluto appears twice, as 9
    // and, within its own system, as 91, with different models. A new planet row needs an entry
    // here, or CreateSolar throws.
    return {
        {0, PrimaryPlanets::sun()},         {1, PrimaryPlanets::mercury()},   {2, PrimaryPlanets::venus()},
        {3, PrimaryPlanets::earth()},       {31, PrimaryPlanets::moon()},     {4, PrimaryPlanets::mars()},
        {41, MarsMoons::phobos()},          {42, MarsMoons::deimos()},        {5, PrimaryPlanets::jupiter()},
        {51, JupiterMoons::callisto()},     {52, JupiterMoons::ganymede()},   {53, JupiterMoons::europa()},
        {54, JupiterMoons::io()},           {6, PrimaryPlanets::saturn()},    {61, SaturnMoons::hyperion()},
        {62, SaturnMoons::iapetus()},       {63, SaturnMoons::titan()},       {64, SaturnMoons::rhea()},
        {65, SaturnMoons::dione()},         {66, SaturnMoons::tethys()},      {67, SaturnMoons::enceladus()},
        {68, SaturnMoons::mimas()},         {7, PrimaryPlanets::uranus()},    {71, UranusMoons::oberon()},
        {72, UranusMoons::titania()},       {73, UranusMoons::umbriel()},     {74, UranusMoons::ariel()},
        {75, UranusMoons::miranda()},       {8, PrimaryPlanets::neptune()},   {81, NeptuneMoons::triton()},
        {82, NeptuneMoons::larissa()},      {83, NeptuneMoons::proteus()},    {84, NeptuneMoons::nereid()},
        {9, PrimaryPlanets::pluto()},       {91, PlutoSystem::pluto()},       {92, PlutoSystem::charon()},
    };
}

// The fixed element sets A ... H (pericentre km, e, i, node, argument of pericentre, mean anomaly
// in degrees, period in days, epoch).
EllipticalOrbit Fixed(char name) {
    // Periods are already in days and pericentres in kilometres, unlike the catalogue rows, which
    // the callers convert first. Set F, for example, has 27757.56 days, about 76 years, and a
    // pericentre of about 0.587 astronomical units.
    switch (name) {
        case 'A':
            return {382663235.37451243, 0.07581673040284169, 10.59270599939947, 80.32846623963485,
                    72.60667491408508, 124.5844925649829, 1681.89261661599, 2457134.5};
        case 'B':
            return {322422003.1394858, 0.08798156701192557, 7.135690033800059, 103.8677317434124,
                    150.4877658013714, 156.5532124337778, 1326.911299807337, 2456171.55};
        case 'C':
            return {169524640.16061214, 0.2229067465537275, 10.82944361711009, 304.4106443916103,
                    178.6275233355673, 294.7487730651244, 643.2056457887136, 2451968.5};
        case 'D':
            return {185987104.8236872, 0.640970211757909, 7.040145567143806, 50.14179725824022,
                    12.78597258816099, 320.9853606573006, 2353.633492137019, 2456992.5};
        case 'E':
            return {185674243.0669844, 0.6417476346311201, 7.050224070678124, 50.05796297778836,
                    12.84179600855396, 63.37759587037365, 2355.343224570705, 2457662.5};
        case 'F':
            return {87829507.84249678, 0.9672764976925259, 162.24219548452, 58.86006100921164,
                    111.8656491416239, 0.3701613148154018, 27757.56173051132, 2446499.5};
        case 'G':
            return {158374513.50394937, 0.6949782670695595, 13.61958421358713, 219.7590602529513,
                    181.2076743024577, 1.179046041282909, 2361.794317541797, 2455505.5};
        case 'H':
            return {225319192.6609392, 0.5174933697366059, 10.53015966426524, 68.93812226904139,
                    178.8380158577531, 359.8544425172207, 2014.432224951298, 2453556};
    }
    // Letters come from literals in this code, so an unknown one is a programming error and must
    // not turn into some arbitrary orbit.
    throw std::logic_error("no fixed ellipse " + std::string(1, name));
}

// Joins the fixed sets, one per letter and in the order of the letters, with the row's own
// ellipse, which is appended last. "DE" therefore yields three ellipses. The orbit is taken around
// the Sun in the ecliptic frame.
std::shared_ptr<IBodyMath> MultiEllipse(std::string_view fixed, const EllipticalOrbit& own,
                                        std::unique_ptr<UniformRotationModel> rotation) {
    auto ellipses = std::make_shared<MultiEllipseBodyMath::Ellipses>();
    for (char name : fixed) ellipses->push_back(Fixed(name));
    ellipses->push_back(own);
    return std::make_shared<MultiEllipseBodyMath>(std::move(ellipses), std::move(rotation), BodyMath::EclipticFrame(),
                                                  Astronomy::PrimaryPlanets::sun());
}

std::unique_ptr<UniformRotationModel> Spin(double period, double offset, double epoch, double inclination,
                                           double node) {
    return std::make_unique<UniformRotationModel>(period, offset, epoch, inclination, node);
}

}  // namespace

// Rows must list a parent before its children, because the parent is looked up among the objects
// built so far. The returned vector owns the bodies, while children are handed their parent as a
// raw pointer to another element's object.
std::vector<std::unique_ptr<PlanetSolarObject>> SolarConstructor::CreateSolar() {
    const auto models = BodyModels();
    std::vector<std::unique_ptr<PlanetSolarObject>> result;
    for (const PlanetObject& row : ObjectsDB::PlanetObjects()) {
        SolarObject* parent = nullptr;
        bool isMoon = false;
        // A row that names itself as parent is a root: it keeps a null parent and is not a moon.
        if (row.parentID != row.id) {
            // Searches from the newest object backwards. The pointers found stay valid while the
            // vector grows, as only the unique_ptrs move and not the objects they own.
            for (auto it = result.rbegin(); it != result.rend(); ++it)
                if ((*it)->id() == row.parentID) {
                    parent = it->get();
                    break;
                }
            // Bodies whose parent is id 0, the Sun, are not moons, and id 91 is excepted whatever
            // its parent. So id 31 under parent 3 counts as a moon, while id 3 under parent 0 does
            // not.
            isMoon = row.parentID != 0 && row.id != 91;
        }
        auto model = models.find(row.id);
        // Fails loudly with the id and name instead of handing a null model to the object.
        if (model == models.end())
            throw std::out_of_range("SolarConstructor.CreateSolar: no body model for the planet id " +
                                    std::to_string(row.id) + " (" + row.name + ")");
        result.push_back(std::make_unique<PlanetSolarObject>(row, parent, model->second, isMoon));
    }
    return result;
}

// Returns baseSun when it is already set, and otherwise falls back to a Sun owned here. Repeated
// calls give the same pointer, so the small bodies share one parent.
BaseSolarObject* SolarConstructor::CreateBaseSun() {
    if (baseSun) return baseSun;
    auto& own = OwnSun();
    if (!own) own = std::make_unique<BaseSolarObject>("Sun", Astronomy::PrimaryPlanets::sun(), nullptr, SunRadiusKm, false, 1);
    baseSun = own.get();
    return baseSun;
}

std::shared_ptr<IBodyMath> SolarConstructor::CreateBodyMathFromElliptical(const EllipticalObject& e) {
    // The row gives a semi-major axis and a period in years, but the orbit wants a pericentre
    // distance and days: a period of 4 becomes 1461.
    const EllipticalOrbit own(Astronomy::AstroConstants::Pericenter(e.semiMajorAxis, e.eccentricity), e.eccentricity,
                              e.inclination, e.ascendingNode, e.argOfPericenter, e.meanAnomaly, e.period * 365.25,
                              e.epoch, false);
    const auto& sun = Astronomy::PrimaryPlanets::sun();
    // Three ids combine fixed ellipses with the row's own, and two more have just their own
    // rotation. The remaining ids get one ellipse and a generic spin of period 10.
    switch (e.id) {
        case 2000001: return MultiEllipse("A", own, Spin(10, 0, e.epoch, 0, 0));
        case 2000004: return MultiEllipse("B", own, Spin(10, 0, e.epoch, 0, 0));
        case 2000433: return MultiEllipse("C", own, Spin(0.21958333333333332, 120, 2451545, 89, 90));
        case 2101955:
            return std::make_shared<BodyMath>(std::make_shared<EllipticalOrbit>(own),
                                              Spin(0.17907499999999998, 0, 2451545, 176, 0), BodyMath::EclipticFrame(), sun);
        case 2162173:
            return std::make_shared<BodyMath>(std::make_shared<EllipticalOrbit>(own),
                                              Spin(0.31779166666666664, 0, 2451545, 0, 0), BodyMath::EclipticFrame(), sun);
        default:
            return std::make_shared<BodyMath>(std::make_shared<EllipticalOrbit>(own), Spin(10, 0, e.epoch, 0, 0),
                                              BodyMath::EquatorFrame(), sun);
    }
}

// Serves both branches of CreateCometBodyMath, so a comet turns the same way whether it has one
// ellipse or several. A comet with fixed ellipses does not need an entry here; 1000036 and 1000041
// use the default.
SolarConstructor::RotationModelPtr SolarConstructor::CometRotationModel(const EllipticalObject& e) {
    switch (e.id) {
        case 1000012: return Spin(0.5168458333333333, 0, 2451545, 64.1, 69.3);
        case 1000093: return Spin(1.6958333333333335, 0, 2451545, 0, 0);
        default: return Spin(10, 0, 2451545, 0, 0);
    }
}

// Chooses between two orbit forms by id. An empty letter string means that no fixed ellipses exist
// and the comet follows a CometOrbit.
std::shared_ptr<IBodyMath> SolarConstructor::CreateCometBodyMath(const EllipticalObject& e) {
    std::string_view fixed;
    switch (e.id) {
        case 1000012: fixed = "DE"; break;
        case 1000036: fixed = "F"; break;
        case 1000041: fixed = "G"; break;
        case 1000093: fixed = "H"; break;
        default: break;
    }
    if (!fixed.empty()) {
        // This form reads the mean anomaly, period and epoch of the row, with the pericentre
        // converted to kilometres: a distance of 1 becomes 149597870.7.
        const EllipticalOrbit own(e.pericenterDistance * KmPerAu, e.eccentricity, e.inclination, e.ascendingNode,
                                  e.argOfPericenter, e.meanAnomaly, e.period * 365.25, e.epoch, false);
        return MultiEllipse(fixed, own, CometRotationModel(e));
    }
    // This form reads the time of pericentre and the mean motion instead and takes the pericentre
    // distance unconverted. A row therefore needs different fields filled depending on the branch
    // its id selects.
    auto orbit = std::make_shared<CometOrbit>(e.pericenterDistance, e.eccentricity, e.inclination, e.ascendingNode,
                                              e.argOfPericenter, e.timeOfPericenter, e.meanMotion);
    return std::make_shared<BodyMath>(std::move(orbit), CometRotationModel(e), BodyMath::EclipticFrame(),
                                      Astronomy::PrimaryPlanets::sun());
}

// The asteroid path: the flag follows from the eccentricity, where dwarf planets and comets pass a
// fixed false.
std::unique_ptr<BaseSolarObject> SolarConstructor::CreateBaseSolarObject(const EllipticalObject& e) {
    return std::make_unique<BaseSolarObject>(e.name, CreateBodyMathFromElliptical(e), CreateBaseSun(), e.radius,
                                             SolarOrbit::IsRegularEccentricity(e.eccentricity), 1);
}

std::unique_ptr<AsteroidSolarObject> SolarConstructor::CreateAsteroid(const EllipticalObject& e) {
    return std::make_unique<AsteroidSolarObject>(e, CreateBaseSolarObject(e));
}

// Shares the asteroids' body math but builds its base object directly, because the flag must stay
// false whatever the eccentricity.
std::unique_ptr<DwarfSolarObject> SolarConstructor::CreateDwarf(const EllipticalObject& e) {
    auto body = std::make_unique<BaseSolarObject>(e.name, CreateBodyMathFromElliptical(e), CreateBaseSun(), e.radius,
                                                  false, 1);
    return std::make_unique<DwarfSolarObject>(e, std::move(body));
}

std::unique_ptr<CometSolarObject> SolarConstructor::CreateComet(const EllipticalObject& e) {
    auto body = std::make_unique<BaseSolarObject>(e.name, CreateCometBodyMath(e), CreateBaseSun(), e.radius, false, 1);
    return std::make_unique<CometSolarObject>(e, std::move(body));
}

// Dispatches on the row's type and returns null for a type that is not a small body, so callers
// have to test the result.
std::unique_ptr<SolarObject> SolarConstructor::CreateEllipticalObject(const EllipticalObject& e) {
    switch (e.type) {
        case SkyObjectType::Asteroid: return CreateAsteroid(e);
        case SkyObjectType::Dwarf: return CreateDwarf(e);
        case SkyObjectType::Comet: return CreateComet(e);
        default: return nullptr;
    }
}

// Swaps the body math inside an existing object, so pointers to that object stay valid. The name,
// radius and scales of the new row are not applied. The kind is read from the row and not from
// obj, so the two must match.
void SolarConstructor::ResetEllipticalObject(SolarObject& obj, const EllipticalObject& e) {
    switch (e.type) {
        case SkyObjectType::Asteroid:
        case SkyObjectType::Dwarf:
            // Called for its effect of setting baseSun; the returned pointer is not needed.
            CreateBaseSun();
            obj.baseObject()->ChangeBody(CreateBodyMathFromElliptical(e));
            return;
        case SkyObjectType::Comet: obj.baseObject()->ChangeBody(CreateCometBodyMath(e)); return;
        default: return;
    }
}

std::vector<std::unique_ptr<SolarObject>> SolarConstructor::CreateEllipticals() {
    std::vector<std::unique_ptr<SolarObject>> result;
    for (const EllipticalObject& e : ObjectsDB::EllipticalObjects())
        if (auto obj = CreateEllipticalObject(e)) result.push_back(std::move(obj));
    return result;
}

// Filters before building, so rows of other kinds cost nothing. A type that CreateEllipticalObject
// does not handle gives an empty vector.
std::vector<std::unique_ptr<SolarObject>> SolarConstructor::CreateEllipticals(SkyObjectType type) {
    std::vector<std::unique_ptr<SolarObject>> result;
    for (const EllipticalObject& e : ObjectsDB::EllipticalObjects())
        if (e.type == type)
            if (auto obj = CreateEllipticalObject(e)) result.push_back(std::move(obj));
    return result;
}

namespace {

template <typename Row>
void BuildMissions(const std::vector<Row>& rows, const SolarConstructor::MissionBuilder<Row>& builder,
                   const char* kind, SolarObject& parent, std::vector<std::unique_ptr<SolarObject>>& result) {
    // Comes before the builder check so that a parent without such missions logs no error.
    if (rows.empty()) return;
    if (!builder) {
        Engine::Log::Error(std::string("SolarConstructor.CreateMissions: no builder of ") + kind + " missions; " +
                           std::to_string(rows.size()) + " of " + parent.name() + " left out");
        return;
    }
    // A builder must not return null: the sink that SolarBaseObjects::FillMissions passes in reads
    // the mission's id straight away.
    for (const Row& row : rows) result.push_back(builder(row, parent));
}

}  // namespace

// Orbit missions come first, then landing, then passing, and the sink overload stores them in that
// order.
std::vector<std::unique_ptr<SolarObject>> SolarConstructor::CreateMissions(SolarObject& parent) {
    std::vector<std::unique_ptr<SolarObject>> result;
    BuildMissions(ObjectsDB::OrbitMissionObjectsByPlanet(parent), Missions.orbit, "orbit", parent, result);
    BuildMissions(ObjectsDB::LandingMissionObjectsByPlanet(parent), Missions.landing, "landing", parent, result);
    BuildMissions(ObjectsDB::PassingMissionObjectsByPlanet(parent), Missions.passing, "passing", parent, result);
    return result;
}

void SolarConstructor::CreateMissions(IObjects& objects, SolarObject& parent, const MissionSink& store) {
    // The whole list for this parent is built before its first mission is stored, so these
    // missions cannot find one another through the sink's table. The catalogue hook runs
    // afterwards and gets the sink itself, so it can store each mission as soon as it is built.
    for (auto& mission : CreateMissions(parent)) store(std::move(mission));
    if (Missions.catalogue) Missions.catalogue(objects, parent, store);
}

// Meant to follow the last parent, as in SolarBaseObjects::FillMissions. An unset hook makes it do
// nothing.
void SolarConstructor::FinishMissions() {
    if (Missions.catalogueDone) Missions.catalogueDone();
}

// Clears the plain pointer before freeing the Sun it may refer to. Objects still holding a pointer
// from CreateBaseSun would be left dangling, so they have to go first; the next CreateBaseSun
// makes a new Sun.
void SolarConstructor::ResetForTesting() {
    baseSun = nullptr;
    OwnSun().reset();
}

}  // namespace Tarq::Sky
