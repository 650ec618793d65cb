#!/usr/bin/python3
# Where the ISS stands in the sky of 55 N 83 E (150 m) at 2026-11-28 18:00:00 UTC, from the packaged
# elements (data/tle/visual-2026-11-28.txt): python-sgp4's TEME position, turned to the true equator
# and equinox by ERFA's equation of the equinoxes (ee06a) and to the GCRS by the transposed
# bias-precession-nutation matrix (pnm06a); the observer's WGS-84 place (gd2gc) turned to the GCRS
# by ERFA's terrestrial-to-celestial matrix (c2t06a, UT1 taken as UTC, no polar motion). The
# geometric direction from the observer to the station, as right ascension (hours) and declination
# (degrees) on the GCRS axes. Run once; its output is IssSeenAtSix.txt, which the Glintor overlays'
# picture test reads for the arrow's direction.
import math

import erfa
import numpy as np
from sgp4.api import Satrec, jday

L1 = "1 25544U 98067A   26332.04031741  .00004674  00000+0  90938-4 0  9999"
L2 = "2 25544  51.6312 209.2135 0007395  72.8625 287.3173 15.49639368597158"
LAT, LON, HEIGHT = 55.0, 83.0, 150.0

sat = Satrec.twoline2rv(L1, L2)
jd, fr = jday(2026, 11, 28, 18, 0, 0)
error, r, _ = sat.sgp4(jd, fr)
assert error == 0
utc1, utc2 = jd, fr
tai1, tai2 = erfa.utctai(utc1, utc2)
tt1, tt2 = erfa.taitt(tai1, tai2)
ee = erfa.ee06a(tt1, tt2)
teme = np.array(r)
tod = np.array([math.cos(ee) * teme[0] - math.sin(ee) * teme[1],
                math.sin(ee) * teme[0] + math.cos(ee) * teme[1], teme[2]])
station = erfa.pnm06a(tt1, tt2).T @ tod
site_itrs = erfa.gd2gc(1, math.radians(LON), math.radians(LAT), HEIGHT) / 1000.0
site = erfa.c2t06a(tt1, tt2, utc1, utc2, 0.0, 0.0).T @ site_itrs
ra, dec = erfa.c2s(station - site)
print("# The ISS from 55 N 83 E, 150 m, at 2026-11-28T18:00:00Z: GCRS right ascension (hours), "
      "declination (degrees) (python-sgp4 and ERFA, IssSeenAtSix.py)")
print(f"{math.degrees(erfa.anp(ra)) / 15:.9f} {math.degrees(dec):.9f}")
