-- Schema of the objects database "catalogs/objects.sqlite". The build creates the packaged file
-- from this schema and the row files beside it; the application never changes the schema.
-- Tables and columns bear the names of the row types and their stored properties.

CREATE TABLE Star (
  id INTEGER PRIMARY KEY, name TEXT, magnitude REAL, constellation TEXT, ra REAL, dec REAL,
  distance REAL, bv REAL, spectralType TEXT, HR INTEGER, HIP INTEGER, HD INTEGER);

-- The stars that carry names; same columns as Star.
CREATE TABLE NamedStar (
  id INTEGER PRIMARY KEY, name TEXT, magnitude REAL, constellation TEXT, ra REAL, dec REAL,
  distance REAL, bv REAL, spectralType TEXT, HR INTEGER, HIP INTEGER, HD INTEGER);

-- One line of a constellation figure between two Star ids.
CREATE TABLE StarsPair (constellationID INTEGER, star1 INTEGER, star2 INTEGER);

CREATE TABLE Constellation (
  id INTEGER PRIMARY KEY, name TEXT, constellation TEXT, ra REAL, dec REAL, distance REAL,
  latinName TEXT, numberOfStars INTEGER, scale REAL, imageRa REAL, imageDec REAL, angle REAL,
  model TEXT);

-- infoType: 0 NoModel, 1 Tomography, 2 Globular, 3 Galaxy.
-- objectType (localised as "Mtype" + number): 1 galaxy, 2 spiral, 3 lenticular, 4 dwarf spheroidal,
-- 5 irregular, 6 elliptical galaxy, 7 galaxy cluster, 8 open cluster, 9 globular cluster,
-- 10 dark, 11 bright nebula, 12 star-forming region, 13 reflection, 14 emission, 15 planetary
-- nebula, 16 supernova remnant, 17 star group.
CREATE TABLE DeepSpaceObject (
  id INTEGER PRIMARY KEY, name TEXT, magnitude REAL, constellation TEXT, ra REAL, dec REAL,
  distance REAL, objectType INTEGER, infoType INTEGER, dimension REAL, axisX REAL, axisY REAL,
  axisZ REAL, angle REAL);

CREATE TABLE DSONebulaInfo (
  id INTEGER PRIMARY KEY, fade REAL, scale REAL, angle REAL, axisX REAL, axisY REAL, axisZ REAL,
  ra REAL, dec REAL);

CREATE TABLE DSOGlobularInfo (id INTEGER PRIMARY KEY, concentration REAL, concentrationIndex INTEGER);

CREATE TABLE DSOGalaxyInfo (id INTEGER PRIMARY KEY, type TEXT);

-- Meteor showers; days count from 1 January (day 0); a shower active across the new year starts
-- on a negative day (before 1 January).
CREATE TABLE Meteor (
  id INTEGER PRIMARY KEY, name TEXT, magnitude REAL, constellation TEXT, ra REAL, dec REAL,
  distance REAL, speed REAL, rating INTEGER, startDay INTEGER, finishDay INTEGER, peakDay INTEGER);

-- The Sun, planets and moons. Rows are read in id order, so a parent comes before its children.
CREATE TABLE PlanetObject (
  id INTEGER PRIMARY KEY, name TEXT, parentID INTEGER, radius REAL, fakeRadiusScale REAL,
  fakeOrbitScale REAL, fakeGlobalScale REAL, selectable INTEGER, hasModel INTEGER,
  hasMissions INTEGER);

-- Comets, asteroids and dwarf planets; rows merged from the server carry fromServer 1.
CREATE TABLE EllipticalObject (
  id INTEGER PRIMARY KEY, type INTEGER, name TEXT, epoch REAL, period REAL, semiMajorAxis REAL,
  eccentricity REAL, inclination REAL, ascendingNode REAL, argOfPericenter REAL, meanAnomaly REAL,
  pericenterDistance REAL, timeOfPericenter REAL, meanMotion REAL, trueAnomaly REAL,
  apocenterDistance REAL, hasModel INTEGER, hasTexture INTEGER, radius REAL, fakeRadiusScale REAL,
  albedo REAL, descriptionURL TEXT, info TEXT, fromServer INTEGER, cometObservationJD REAL,
  cometLinearComaDiameter REAL, cometMagnitude REAL, config TEXT);

CREATE TABLE InteriorObject (name TEXT, parentID INTEGER, layer INTEGER, radius REAL, angle REAL);

CREATE TABLE OrbitMissionObject (
  id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, modelTag TEXT, launchSiteID INTEGER,
  launchTime REAL, epoch REAL, period REAL, semiMajorAxis REAL, eccentricity REAL,
  inclination REAL, ascendingNode REAL, argOfPericenter REAL, meanAnomaly REAL);

CREATE TABLE LandingMissionObject (
  id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, modelTag TEXT, launchSiteID INTEGER,
  launchTime REAL, latitude REAL, longitude REAL);

CREATE TABLE PassingMissionObject (
  id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, modelTag TEXT, launchSiteID INTEGER,
  launchTime REAL, latitude REAL, longitude REAL, orbit REAL);

CREATE TABLE SatelliteObject (
  noradID INTEGER PRIMARY KEY, modelTag TEXT, launchSiteID INTEGER, launchTime REAL,
  baseRotationX REAL, baseRotationY REAL, baseRotationZ REAL, baseRotationAngle REAL);

-- Observer places with their English names, and the same places in eleven languages.
CREATE TABLE Location (
  id INTEGER PRIMARY KEY, Name TEXT, Search TEXT, TimeZone TEXT, Country TEXT, Latitude REAL,
  Longitude REAL, Altitude REAL);

CREATE TABLE LocationTranslations (
  id INTEGER PRIMARY KEY, de TEXT, es TEXT, fr TEXT, it TEXT, ja TEXT, ko TEXT, nl TEXT, ru TEXT,
  zh_CN TEXT, zh_TW TEXT, pt TEXT);
