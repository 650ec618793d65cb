/*
 * Declares one overload per row type, all with the same name, so generic code can ask for a
 * mapping by passing a typed pointer. Lookup searches the namespace of the pointed-to type, which
 * is why the overloads must stay in the namespace of the row types. The returned references stay
 * valid until static objects are destroyed.
 */
#pragma once
// How each row type of the objects database maps onto its table (found by the table mapper
// through argument-dependent lookup). Columns are exactly those of data/catalogs/schema.sql.
#include "sky/catalogue/Constellation.h"
#include "sky/catalogue/DSOGalaxyInfo.h"
#include "sky/catalogue/DSONebulaInfo.h"
#include "sky/catalogue/DeepSpaceObject.h"
#include "sky/catalogue/EllipticalObject.h"
#include "sky/catalogue/InteriorObject.h"
#include "sky/catalogue/LocationTranslations.h"
#include "sky/catalogue/Meteor.h"
#include "sky/catalogue/MissionObject.h"
#include "sky/catalogue/PlanetObject.h"
#include "sky/catalogue/ProxyLocation.h"
#include "sky/catalogue/SatelliteObject.h"
#include "sky/catalogue/Star.h"
#include "sky/catalogue/StaticObject.h"
#include "sky/catalogue/TableMapping.h"

namespace Tarq::Sky {

using SQLite::TableMapping;

// A null pointer of the right type is enough as argument, since no overload reads it.
const TableMapping<Star>& TableMappingFor(const Star*);
const TableMapping<StarsPair>& TableMappingFor(const StarsPair*);
const TableMapping<Constellation>& TableMappingFor(const Constellation*);
const TableMapping<DeepSpaceObject>& TableMappingFor(const DeepSpaceObject*);
const TableMapping<DSONebulaInfo>& TableMappingFor(const DSONebulaInfo*);
// Nebulae, globulars and galaxies each have a table of their own next to DeepSpaceObject's.
const TableMapping<DSOGlobularInfo>& TableMappingFor(const DSOGlobularInfo*);
const TableMapping<DSOGalaxyInfo>& TableMappingFor(const DSOGalaxyInfo*);
const TableMapping<Meteor>& TableMappingFor(const Meteor*);
const TableMapping<PlanetObject>& TableMappingFor(const PlanetObject*);
const TableMapping<EllipticalObject>& TableMappingFor(const EllipticalObject*);
const TableMapping<InteriorObject>& TableMappingFor(const InteriorObject*);
const TableMapping<OrbitMissionObject>& TableMappingFor(const OrbitMissionObject*);
const TableMapping<LandingMissionObject>& TableMappingFor(const LandingMissionObject*);
const TableMapping<PassingMissionObject>& TableMappingFor(const PassingMissionObject*);
const TableMapping<SatelliteObject>& TableMappingFor(const SatelliteObject*);
// Its table is Location, the one name here that differs from the row type's.
const TableMapping<ProxyLocation>& TableMappingFor(const ProxyLocation*);
const TableMapping<LocationTranslations>& TableMappingFor(const LocationTranslations*);

}  // namespace Tarq::Sky
