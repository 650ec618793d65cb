#!/usr/bin/python3
# Where Vega and Arcturus stand in the program's Glintor frame (1920 x 1080, a 90-degree field
# across the width, the camera looking north at the horizon as app/glintor/testdata/north.trace
# holds it) at 2026-11-28T18:00Z from 55 N 83 E, 150 m: ERFA's observed place (eraAtco13, no
# refraction, as the sky view draws) through a pinhole camera. Run once; the numbers went into
# the caption probes of app/CMakeLists.txt (the names are drawn 12 pixels below their stars).
# Star data: Hipparcos new reduction (van Leeuwen 2007), radial velocities from SIMBAD.
import math
import erfa

W, H = 1920, 1080
F = W / 2  # tan(45 deg) across half the width
STARS = {
    # name: RA h m s, Dec d m s, pm RA*cos(Dec) and Dec (mas/yr), parallax (mas), rv (km/s)
    "Vega": ((18, 36, 56.33635), ('+', 38, 47, 1.2802), 200.94, 286.23, 130.23, -13.9),
    "Arcturus": ((14, 15, 39.67207), ('+', 19, 10, 56.6730), -1093.39, -2000.06, 88.83, -5.19),
}
utc1, utc2 = erfa.dtf2d("UTC", 2026, 11, 28, 18, 0, 0)
lat, lon = math.radians(55), math.radians(83)
mas = math.pi / 180 / 3600e3
for name, (ra, dec, pmra, pmdec, plx, rv) in STARS.items():
    a = erfa.tf2a('+', *ra)
    d = erfa.af2a(*dec)
    aob, zob, *_ = erfa.atco13(a, d, pmra * mas / math.cos(d), pmdec * mas, plx / 1000, rv,
                               utc1, utc2, 0.0, lon, lat, 150, 0, 0, 0, 10, 0.5, 0.55)
    alt = math.pi / 2 - zob
    x, y, z = math.cos(alt) * math.sin(aob), math.sin(alt), math.cos(alt) * math.cos(aob)
    print(f"{name}: altitude {math.degrees(alt):.3f} azimuth {math.degrees(aob):.3f} "
          f"pixel {W / 2 + x / z * F:.1f} {H / 2 - y / z * F:.1f}")
