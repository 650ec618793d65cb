#!/usr/bin/python3
# Writes SmallPlanetsAtNoon.txt: where PyEphem puts the packaged small planets (the asteroids and
# dwarf planets of data/catalogs/rows/EllipticalObject.sql, their element sets as written there)
# at 2026-11-28 12:00 UTC: astrometric geocentric RA (hours) and Dec (degrees), J2000, and the
# altitude (degrees) seen from 55 N 83 E. PyEphem propagates the osculating elements as a
# two-body orbit about the Sun, as the sky model keeps these bodies on their last element set.
import math
import os
import re

import ephem

here = os.path.dirname(os.path.abspath(__file__))
sql = open(os.path.join(here, '../../../data/catalogs/rows/EllipticalObject.sql')).read()
values = sql[sql.index('INSERT INTO SmallBodySource VALUES'):sql.index(';', sql.index('INSERT INTO SmallBodySource'))]
values = re.sub(r'--[^\n]*', '', values)
rows = re.findall(r"\(\s*(\d+),\s*(\d+),\s*'([^']*)',\s*([^()]*?)\)", values)

AU_KM = 149597870.7
DJD = 2415020.0  # PyEphem's dates count days from this Julian date
noon = ephem.Date('2026/11/28 12:00:00')
site = ephem.Observer()
site.lat, site.lon, site.elevation = '55', '83', 0
site.date = noon
site.pressure = 0  # no refraction

out = ['# id name ra_hours dec_deg altitude_deg (PyEphem, from app/core/testdata/SmallPlanets.py)']
for ident, kind, name, rest in rows:
    if int(kind) not in (7, 8):
        continue
    radius, q_km, e, inc, node, peri, mean, period, epoch = [float(x) for x in rest.split(',')]
    body = ephem.EllipticalBody()
    body._inc, body._Om, body._om, body._e = inc, node, peri, e
    body._a = q_km / (1 - e) / AU_KM
    body._M = mean
    body._epoch_M = ephem.Date(epoch - DJD)
    body._epoch = ephem.Date('2000/1/1.5')
    body._H, body._G = 5, 0.15
    body.compute(noon, epoch='2000')
    ra, dec = body.a_ra, body.a_dec
    body.compute(site)
    out.append('%s %s %.6f %.5f %.3f' % (ident, name, ra * 12 / math.pi, math.degrees(dec), math.degrees(body.alt)))

open(os.path.join(here, 'SmallPlanetsAtNoon.txt'), 'w').write('\n'.join(out) + '\n')
