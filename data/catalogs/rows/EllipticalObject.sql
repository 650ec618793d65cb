-- The packaged small bodies: asteroids (type 7), dwarf planets (8) and comets (9).
--
-- The elements are osculating element sets, each at the epoch of a spacecraft's visit, as the
-- solar-system model keeps them for these bodies (sky/SolarConstructor.cpp: the last of each
-- body's fixed sets; the model follows those sets near their epochs and this row from its epoch
-- on, so here the body stays on that set). Given as there: pericentre distance in km,
-- eccentricity, inclination, ascending node, argument of pericentre and mean anomaly in degrees
-- (ecliptic and equinox J2000), period in days, epoch as Julian date. The rows' own units
-- are derived below: semi-major axis and distances in AU (IAU 2012: 1 au = 149597870.7 km),
-- period in Julian years, mean motion in degrees per day, and the time of pericentre nearest to
-- the epoch. The radii are the bodies' mean radii in km, rounded (see ../CREDITS.md).
CREATE TEMP TABLE SmallBodySource (
  id INTEGER, type INTEGER, name TEXT, radius REAL, pericentreKm REAL, eccentricity REAL,
  inclination REAL, ascendingNode REAL, argOfPericenter REAL, meanAnomaly REAL, periodDays REAL,
  epoch REAL);

INSERT INTO SmallBodySource VALUES
  -- (1) Ceres, during Dawn's visit (2015)
  (2000001, 8, 'Ceres', 470, 382663235.37451243, 0.07581673040284169, 10.59270599939947,
   80.32846623963485, 72.60667491408508, 124.5844925649829, 1681.89261661599, 2457134.5),
  -- (4) Vesta, during Dawn's visit (2012)
  (2000004, 7, 'Vesta', 263, 322422003.1394858, 0.08798156701192557, 7.135690033800059,
   103.8677317434124, 150.4877658013714, 156.5532124337778, 1326.911299807337, 2456171.55),
  -- (433) Eros, during NEAR Shoemaker's visit (2001)
  (2000433, 7, 'Eros', 8.4, 169524640.16061214, 0.2229067465537275, 10.82944361711009,
   304.4106443916103, 178.6275233355673, 294.7487730651244, 643.2056457887136, 2451968.5),
  -- 67P/Churyumov-Gerasimenko, at the end of Rosetta's visit (2016)
  (1000012, 9, '67P/Churyumov-Gerasimenko', 1.7, 185674243.0669844, 0.6417476346311201,
   7.050224070678124, 50.05796297778836, 12.84179600855396, 63.37759587037365, 2355.343224570705,
   2457662.5),
  -- 1P/Halley, at the spacecraft flybys of 1986
  (1000036, 9, '1P/Halley', 5.5, 87829507.84249678, 0.9672764976925259, 162.24219548452,
   58.86006100921164, 111.8656491416239, 0.3701613148154018, 27757.56173051132, 2446499.5),
  -- 103P/Hartley 2, at EPOXI's flyby (2010)
  (1000041, 9, '103P/Hartley', 0.6, 158374513.50394937, 0.6949782670695595, 13.61958421358713,
   219.7590602529513, 181.2076743024577, 1.179046041282909, 2361.794317541797, 2455505.5),
  -- 9P/Tempel 1, at Deep Impact's encounter (2005)
  (1000093, 9, '9P/Tempel', 3.0, 225319192.6609392, 0.5174933697366059, 10.53015966426524,
   68.93812226904139, 178.8380158577531, 359.8544425172207, 2014.432224951298, 2453556);

INSERT INTO EllipticalObject (
  id, type, name, epoch, period, semiMajorAxis, eccentricity, inclination, ascendingNode,
  argOfPericenter, meanAnomaly, pericenterDistance, timeOfPericenter, meanMotion,
  apocenterDistance, hasModel, hasTexture, radius, fakeRadiusScale, albedo, fromServer)
SELECT
  id, type, name, epoch, periodDays / 365.25,
  pericentreKm / (1 - eccentricity) / 149597870.7, eccentricity, inclination, ascendingNode,
  argOfPericenter, meanAnomaly, pericentreKm / 149597870.7,
  epoch - (CASE WHEN meanAnomaly > 180 THEN meanAnomaly - 360 ELSE meanAnomaly END) * periodDays / 360,
  360 / periodDays,
  pericentreKm / (1 - eccentricity) / 149597870.7 * (1 + eccentricity), 0, 0, radius, 1, 0, 0
FROM SmallBodySource ORDER BY rowid;

DROP TABLE SmallBodySource;
