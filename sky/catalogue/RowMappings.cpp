/*
 * Describes, for each row type, which table it lives in and which column feeds which member, so
 * that generic queries can read and write rows without code of their own. The argument of each
 * TableMappingFor is an unnamed pointer that is never read: its type alone picks the overload.
 * Each overload builds its mapping in a function-local static on the first call and hands out the
 * same reference from then on. Two templates supply the columns that several types share, and each
 * overload adds its own after them.
 */
#include "sky/catalogue/RowMappings.h"

namespace Tarq::Sky {
namespace {

// The columns every static object shares: id, name, magnitude, constellation, ra, dec, distance.
template <typename T>
TableMapping<T> StaticColumns(const char* table, bool withMagnitude = true) {
    // T is a template parameter, so m has a dependent type, and each call below needs the word
    // template for Property<int> to parse as a template call.
    TableMapping<T> m(table);
    // Static objects keep these values behind accessors, so each column is a getter and setter
    // pair instead of a member pointer. The closing true marks the key column, by which a row is
    // replaced, found or deleted.
    m.template Property<int>("id", [](const T& o) { return o.id(); }, [](T& o, int v) { o.SetId(v); }, true);
    m.template Property<std::string>("name", [](const T& o) { return o.name(); }, [](T& o, std::string v) { o.SetName(std::move(v)); });
    // This is a plain run-time test, so the lambdas are compiled for every T. A type that passes
    // false must still offer magnitude() and SetMagnitude(float), or the template does not build.
    if (withMagnitude)
        m.template Property<float>("magnitude", [](const T& o) { return o.magnitude(); },
                                   [](T& o, float v) { o.SetMagnitude(v); });
    // The member is optional but the column is exchanged as text, with the empty string standing
    // for no constellation. A value of none is written as "" and read back as none, so an empty
    // text never ends up inside the optional. The emptiness test runs before the move, so v is
    // still intact when it is examined.
    m.template Property<std::string>(
        "constellation", [](const T& o) { return o.constellation.value_or(""); },
        [](T& o, std::string v) { o.constellation = v.empty() ? std::nullopt : std::optional<std::string>(std::move(v)); });
    m.template Property<float>("ra", [](const T& o) { return o.ra(); }, [](T& o, float v) { o.SetRa(v); });
    m.template Property<float>("dec", [](const T& o) { return o.dec(); }, [](T& o, float v) { o.SetDec(v); });
    m.template Property<float>("distance", [](const T& o) { return o.distance(); }, [](T& o, float v) { o.SetDistance(v); });
    // Returned by value, so each caller can go on chaining its own columns onto a separate
    // mapping.
    return m;
}

// Appends the columns common to orbit, landing and passing missions to a mapping the caller has
// already created. It is a template over the row type, so any T with members of these names and
// fitting types will do. Call it before adding the type's own columns if the shared ones are to
// stay in front.
template <typename T>
void MissionColumns(TableMapping<T>& m) {
    m.Field("id", &T::id, true)
        .Field("parent", &T::parent)
        .Field("name", &T::name)
        .Field("modelTag", &T::modelTag)
        .Field("launchSiteID", &T::launchSiteID)
        .Field("launchTime", &T::launchTime);
}

}  // namespace

// The shared columns come through accessors and the rest through member pointers. The compiler
// checks that a member such as bv exists, but the column name is only a string: renaming a member
// leaves the string alone, and a misspelt column shows up only when a query runs.
const TableMapping<Star>& TableMappingFor(const Star*) {
    // Plain auto never deduces a reference, so m is an object of its own and does not refer into
    // the temporary that the chain of calls works on.
    static const auto m = StaticColumns<Star>("Star")
                              .Field("bv", &Star::bv)
                              .Field("spectralType", &Star::spectralType)
                              .Field("HR", &Star::HR)
                              .Field("HIP", &Star::HIP)
                              .Field("HD", &Star::HD);
    return m;
}

// Built from a bare mapping, since a pair has no position or name of its own. No column carries
// the key flag, so nothing here singles out a row by one value, unlike the tables with an id key.
const TableMapping<StarsPair>& TableMappingFor(const StarsPair*) {
    static const auto m = TableMapping<StarsPair>("StarsPair")
                              .Field("constellationID", &StarsPair::constellationID)
                              .Field("star1", &StarsPair::star1)
                              .Field("star2", &StarsPair::star2);
    return m;
}

// Besides the shared ra and dec, this row has separate imageRa and imageDec columns. Keep the two
// pairs apart when editing: both are sky positions, and swapping their strings would still
// compile.
const TableMapping<Constellation>& TableMappingFor(const Constellation*) {
    // A constellation's magnitude is fixed, so the table has no column for it.
    static const auto m = StaticColumns<Constellation>("Constellation", false)
                              .Field("latinName", &Constellation::latinName)
                              .Field("numberOfStars", &Constellation::numberOfStars)
                              .Field("scale", &Constellation::scale)
                              .Field("imageRa", &Constellation::imageRa)
                              .Field("imageDec", &Constellation::imageDec)
                              .Field("angle", &Constellation::angle)
                              .Field("model", &Constellation::model);
    return m;
}

// Takes the full shared set, magnitude included. The three axis columns and the angle are mapped
// one by one, so a row read by a query that selects only some of them gets only those filled.
const TableMapping<DeepSpaceObject>& TableMappingFor(const DeepSpaceObject*) {
    static const auto m = StaticColumns<DeepSpaceObject>("DeepSpaceObject")
                              .Field("objectType", &DeepSpaceObject::objectType)
                              .Field("infoType", &DeepSpaceObject::infoType)
                              .Field("dimension", &DeepSpaceObject::dimension)
                              .Field("axisX", &DeepSpaceObject::axisX)
                              .Field("axisY", &DeepSpaceObject::axisY)
                              .Field("axisZ", &DeepSpaceObject::axisZ)
                              .Field("angle", &DeepSpaceObject::angle);
    return m;
}

// Starts from a bare mapping although it has ra and dec too: here they are plain data members,
// reached by member pointer, not the accessors that StaticColumns calls. The id must therefore be
// marked as key explicitly.
const TableMapping<DSONebulaInfo>& TableMappingFor(const DSONebulaInfo*) {
    static const auto m = TableMapping<DSONebulaInfo>("DSONebulaInfo")
                              .Field("id", &DSONebulaInfo::id, true)
                              .Field("fade", &DSONebulaInfo::fade)
                              .Field("scale", &DSONebulaInfo::scale)
                              .Field("angle", &DSONebulaInfo::angle)
                              .Field("axisX", &DSONebulaInfo::axisX)
                              .Field("axisY", &DSONebulaInfo::axisY)
                              .Field("axisZ", &DSONebulaInfo::axisZ)
                              .Field("ra", &DSONebulaInfo::ra)
                              .Field("dec", &DSONebulaInfo::dec);
    return m;
}

// A short record with its own id key. Both concentration columns are separate members with similar
// names, so check the string against the member when changing either.
const TableMapping<DSOGlobularInfo>& TableMappingFor(const DSOGlobularInfo*) {
    static const auto m = TableMapping<DSOGlobularInfo>("DSOGlobularInfo")
                              .Field("id", &DSOGlobularInfo::id, true)
                              .Field("concentration", &DSOGlobularInfo::concentration)
                              .Field("concentrationIndex", &DSOGlobularInfo::concentrationIndex);
    return m;
}

// The smallest keyed mapping here: the key and one value. A member added to the struct stays out
// of the database until it gets a Field call and the table a matching column.
const TableMapping<DSOGalaxyInfo>& TableMappingFor(const DSOGalaxyInfo*) {
    static const auto m =
        TableMapping<DSOGalaxyInfo>("DSOGalaxyInfo").Field("id", &DSOGalaxyInfo::id, true).Field("type", &DSOGalaxyInfo::type);
    return m;
}

// The shared columns give the name and sky position; the day columns and the other two are the
// type's own. Each Field call names its member directly, so values pass through without conversion
// code in this function.
const TableMapping<Meteor>& TableMappingFor(const Meteor*) {
    static const auto m = StaticColumns<Meteor>("Meteor")
                              .Field("speed", &Meteor::speed)
                              .Field("rating", &Meteor::rating)
                              .Field("startDay", &Meteor::startDay)
                              .Field("finishDay", &Meteor::finishDay)
                              .Field("peakDay", &Meteor::peakDay);
    return m;
}

// Covers every data member of PlanetObject. Because parentID is an ordinary column, rows can be
// filtered by it; the Sun's own row carries its own id there, so a search for the children of 0
// also returns the Sun.
const TableMapping<PlanetObject>& TableMappingFor(const PlanetObject*) {
    static const auto m = TableMapping<PlanetObject>("PlanetObject")
                              .Field("id", &PlanetObject::id, true)
                              .Field("name", &PlanetObject::name)
                              .Field("parentID", &PlanetObject::parentID)
                              .Field("radius", &PlanetObject::radius)
                              .Field("fakeRadiusScale", &PlanetObject::fakeRadiusScale)
                              .Field("fakeOrbitScale", &PlanetObject::fakeOrbitScale)
                              .Field("fakeGlobalScale", &PlanetObject::fakeGlobalScale)
                              .Field("selectable", &PlanetObject::selectable)
                              .Field("hasModel", &PlanetObject::hasModel)
                              .Field("hasMissions", &PlanetObject::hasMissions);
    return m;
}

// One table serves all the objects described by orbital elements, comets included, so the comet
// columns exist on each row whatever its type. The elements are mapped as they are stored: no unit
// is converted and no element is derived from another at this point.
const TableMapping<EllipticalObject>& TableMappingFor(const EllipticalObject*) {
    using E = EllipticalObject;
    static const auto m = TableMapping<E>("EllipticalObject")
                              .Field("id", &E::id, true)
                              .Field("type", &E::type)
                              .Field("name", &E::name)
                              .Field("epoch", &E::epoch)
                              .Field("period", &E::period)
                              .Field("semiMajorAxis", &E::semiMajorAxis)
                              .Field("eccentricity", &E::eccentricity)
                              .Field("inclination", &E::inclination)
                              .Field("ascendingNode", &E::ascendingNode)
                              .Field("argOfPericenter", &E::argOfPericenter)
                              .Field("meanAnomaly", &E::meanAnomaly)
                              .Field("pericenterDistance", &E::pericenterDistance)
                              .Field("timeOfPericenter", &E::timeOfPericenter)
                              .Field("meanMotion", &E::meanMotion)
                              .Field("trueAnomaly", &E::trueAnomaly)
                              .Field("apocenterDistance", &E::apocenterDistance)
                              .Field("hasModel", &E::hasModel)
                              .Field("hasTexture", &E::hasTexture)
                              .Field("radius", &E::radius)
                              .Field("fakeRadiusScale", &E::fakeRadiusScale)
                              .Field("albedo", &E::albedo)
                              .Field("descriptionURL", &E::descriptionURL)
                              .Field("info", &E::info)
                              .Field("fromServer", &E::fromServer)
                              .Field("cometObservationJD", &E::cometObservationJD)
                              .Field("cometLinearComaDiameter", &E::cometLinearComaDiameter)
                              .Field("cometMagnitude", &E::cometMagnitude)
                              .Field("config", &E::config);
    return m;
}

// Has no key column: parentID, layer and name are all plain columns. Code that must address a
// particular layer has to filter by columns, not look it up by a single key.
const TableMapping<InteriorObject>& TableMappingFor(const InteriorObject*) {
    static const auto m = TableMapping<InteriorObject>("InteriorObject")
                              .Field("name", &InteriorObject::name)
                              .Field("parentID", &InteriorObject::parentID)
                              .Field("layer", &InteriorObject::layer)
                              .Field("radius", &InteriorObject::radius)
                              .Field("angle", &InteriorObject::angle);
    return m;
}

// Combines the shared mission columns with the orbital elements.
const TableMapping<OrbitMissionObject>& TableMappingFor(const OrbitMissionObject*) {
    using O = OrbitMissionObject;
    // MissionColumns changes a named mapping in place and returns nothing, so it can't be part of
    // a chain. The lambda, called at once, gives it a local object to work on and still lets m be
    // const and be built only once.
    static const auto m = [] {
        TableMapping<O> t("OrbitMissionObject");
        MissionColumns(t);
        t.Field("epoch", &O::epoch)
            .Field("period", &O::period)
            .Field("semiMajorAxis", &O::semiMajorAxis)
            .Field("eccentricity", &O::eccentricity)
            .Field("inclination", &O::inclination)
            .Field("ascendingNode", &O::ascendingNode)
            .Field("argOfPericenter", &O::argOfPericenter)
            .Field("meanAnomaly", &O::meanAnomaly);
        return t;
    }();
    return m;
}

// Shared mission columns plus the two coordinates of the site. It is assembled in a lambda for the
// same reason as the orbit missions.
const TableMapping<LandingMissionObject>& TableMappingFor(const LandingMissionObject*) {
    using L = LandingMissionObject;
    static const auto m = [] {
        TableMapping<L> t("LandingMissionObject");
        MissionColumns(t);
        t.Field("latitude", &L::latitude).Field("longitude", &L::longitude);
        return t;
    }();
    return m;
}

// Like the landing missions with one column more, orbit. The two overloads are written out
// separately, so a change to the coordinate columns of one does not reach the other.
const TableMapping<PassingMissionObject>& TableMappingFor(const PassingMissionObject*) {
    using P = PassingMissionObject;
    static const auto m = [] {
        TableMapping<P> t("PassingMissionObject");
        MissionColumns(t);
        t.Field("latitude", &P::latitude).Field("longitude", &P::longitude).Field("orbit", &P::orbit);
        return t;
    }();
    return m;
}

// Keyed by noradID, not by an id column, so key lookups for this type take that number.
const TableMapping<SatelliteObject>& TableMappingFor(const SatelliteObject*) {
    using S = SatelliteObject;
    // launchSiteID and launchTime sit behind accessors in this type, so they need Property with an
    // explicit value type, whereas the mission rows map columns of the same names directly to
    // members. That is also why MissionColumns can't be used here.
    static const auto m =
        TableMapping<S>("SatelliteObject")
            .Field("noradID", &S::noradID, true)
            .Field("modelTag", &S::modelTag)
            .Property<int>("launchSiteID", [](const S& s) { return s.launchSiteID(); }, [](S& s, int v) { s.SetLaunchSiteID(v); })
            .Property<double>("launchTime", [](const S& s) { return s.launchTime(); }, [](S& s, double v) { s.SetLaunchTime(v); })
            .Field("baseRotationX", &S::baseRotationX)
            .Field("baseRotationY", &S::baseRotationY)
            .Field("baseRotationZ", &S::baseRotationZ)
            .Field("baseRotationAngle", &S::baseRotationAngle);
    return m;
}

// The table is called Location, not ProxyLocation, so the type's name must not be used in
// hand-written SQL. Columns other than id are capitalised like the members they fill.
const TableMapping<ProxyLocation>& TableMappingFor(const ProxyLocation*) {
    using P = ProxyLocation;
    static const auto m = TableMapping<P>("Location")
                              .Field("id", &P::id, true)
                              .Field("Name", &P::Name)
                              .Field("Search", &P::Search)
                              .Field("TimeZone", &P::TimeZone)
                              .Field("Country", &P::Country)
                              .Field("Latitude", &P::Latitude)
                              .Field("Longitude", &P::Longitude)
                              .Field("Altitude", &P::Altitude);
    return m;
}

// One row holds the translations under one id, with a column per language and regional codes such
// as zh_CN spelt with an underscore. English has no column, as the Location table carries the
// English name itself. A further language needs a member, a line here and a column in the table.
const TableMapping<LocationTranslations>& TableMappingFor(const LocationTranslations*) {
    using L = LocationTranslations;
    static const auto m = TableMapping<L>("LocationTranslations")
                              .Field("id", &L::id, true)
                              .Field("de", &L::de)
                              .Field("es", &L::es)
                              .Field("fr", &L::fr)
                              .Field("it", &L::it)
                              .Field("ja", &L::ja)
                              .Field("ko", &L::ko)
                              .Field("nl", &L::nl)
                              .Field("ru", &L::ru)
                              .Field("zh_CN", &L::zh_CN)
                              .Field("zh_TW", &L::zh_TW)
                              .Field("pt", &L::pt);
    return m;
}

}  // namespace Tarq::Sky
