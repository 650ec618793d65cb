#!/usr/bin/python3
"""Writes reference-passes.json beside this script: for the packaged ISS element set, at several
instants (days after its epoch) and places, the satellite's subpoint at the instant and its passes
over the next week, each with whether it can be seen by eye, all computed independently of the
program:

- positions by python-sgp4 (WGS-84 constants, as the program builds its orbits), turned from TEME
  to the Earth-fixed frame by the IAU 1982 sidereal time (ERFA's gmst82; UT1 taken as UTC);
- the observer on the WGS-84 ellipsoid (ERFA's gd2gc);
- the Sun by ERFA (epv00 for the Earth, pnm06a for the true equator of date, gst06a for the
  Earth's turn); its rise/set altitude is -50' (upper limb with the standard refraction);
- the Earth's umbra as the cone of the Sun (696,000 km) and the Earth (6,371 km) tangent to both.

A pass (rise and set at 0 degrees of elevation, listed when its highest elevation reaches 10) is
visible when the Sun stays below its rise/set altitude at the site for the whole of [rise, set]
and the satellite is outside the umbra for some of it. Flags mark where a test must not insist:
"ambiguous" (the answer changes when the interval is widened or narrowed by 20 s, or the Sun's
threshold moved by 0.1 degree) and "marginal" (the highest elevation within 0.1 degree of 10).

Run once: /usr/bin/python3 app/testdata/reference_passes.py
"""
import json
import math
import os

import erfa
import numpy as np
from sgp4.api import WGS84, Satrec

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TLE_FILE = os.path.join(ROOT, "data", "tle", "visual-2026-11-28.txt")
NORAD = 25544

EARTH_KM = 6371.0
SUN_KM = 696000.0
AU_KM = 149597870.7
SUN_RISE_SET_DEG = -50.0 / 60
FILTER_DEG = 10.0
SECOND = 1.0 / 86400

PLACES = {
    "Novosibirsk": (55.0, 83.0, 150.0),  # the program's default place
    "Tokyo": (35.68, 139.69, 40.0),
    "Sydney": (-33.87, 151.21, 50.0),
    "Berlin": (52.52, 13.40, 35.0),
    "LosAngeles": (34.05, -118.24, 90.0),
}
# Days after the element set's epoch (2026-11-28 00:58 UTC): 0, 12 and 30, at 00:00 and 12:00
# UTC; and the default place in June.
INSTANTS = {
    "e0": 2461373.0,    # 2026-11-28 12:00 UTC
    "e12": 2461384.5,   # 2026-12-10 00:00 UTC
    "e30": 2461403.0,   # 2026-12-28 12:00 UTC
    "june": 2461571.5,  # 2027-06-15 00:00 UTC
}
CASES = [(place, instant) for instant in ("e0", "e12", "e30") for place in PLACES] + [("Novosibirsk", "june")]


def read_tle():
    with open(TLE_FILE) as f:
        lines = [l.rstrip("\n") for l in f]
    for i in range(len(lines) - 1):
        if lines[i].startswith("1 %05d" % NORAD):
            return lines[i], lines[i + 1]
    raise SystemExit("no element set %d" % NORAD)


L1, L2 = read_tle()
SAT = Satrec.twoline2rv(L1, L2, WGS84)
EPOCH = SAT.jdsatepoch + SAT.jdsatepochF


def teme(jd):
    """TEME positions (km) at the Julian dates of the array jd."""
    jd = np.atleast_1d(jd)
    whole = np.floor(jd)
    e, r, _ = SAT.sgp4_array(whole, jd - whole)
    if np.any(e != 0):
        raise SystemExit("sgp4 error %s" % e[e != 0][0])
    return r


def earth_fixed(jd, r):
    g = erfa.gmst82(jd, 0.0)
    c, s = np.cos(g), np.sin(g)
    return np.stack([c * r[:, 0] + s * r[:, 1], -s * r[:, 0] + c * r[:, 1], r[:, 2]], axis=1)


def site(lat, lon, alt):
    xyz = erfa.gd2gc(1, math.radians(lon), math.radians(lat), alt) / 1000.0
    sl, cl = math.sin(math.radians(lat)), math.cos(math.radians(lat))
    so, co = math.sin(math.radians(lon)), math.cos(math.radians(lon))
    up = np.array([cl * co, cl * so, sl])
    return xyz, up


def elevation(jd, place):
    xyz, up = site(*place)
    d = earth_fixed(jd, teme(jd)) - xyz
    return np.degrees(np.arcsin(d @ up / np.linalg.norm(d, axis=1)))


def tt(jd):
    tai1, tai2 = erfa.utctai(jd, 0.0)
    return erfa.taitt(tai1, tai2)


def sun_true_of_date(jd):
    """The Sun's geocentric position (km) in the true equator and equinox of date."""
    jd = np.atleast_1d(jd)
    out = []
    for j in jd:
        t1, t2 = tt(j)
        pvh, _ = erfa.epv00(t1, t2)
        out.append(erfa.pnm06a(t1, t2) @ (-pvh[0] * AU_KM))
    return np.array(out)


def sun_elevation(jd, place):
    jd = np.atleast_1d(jd)
    xyz, up = site(*place)
    result = []
    for j, s in zip(jd, sun_true_of_date(jd)):
        t1, t2 = tt(j)
        g = erfa.gst06a(j, 0.0, t1, t2)
        c, sn = math.cos(g), math.sin(g)
        e = np.array([c * s[0] + sn * s[1], -sn * s[0] + c * s[1], s[2]]) - xyz
        result.append(math.degrees(math.asin(e @ up / np.linalg.norm(e))))
    return np.array(result)


def in_umbra(jd):
    jd = np.atleast_1d(jd)
    r = teme(jd)
    sun = sun_true_of_date(jd)
    shadow = []
    for p, s in zip(r, sun):
        d = np.linalg.norm(s)
        axis = -s / d
        apex = d * EARTH_KM / (SUN_KM - EARTH_KM)
        x = p @ axis
        if x <= 0 or x >= apex:
            shadow.append(False)
            continue
        radius = (apex - x) * EARTH_KM / math.sqrt(apex * apex - EARTH_KM * EARTH_KM)
        shadow.append(np.linalg.norm(p - x * axis) <= radius)
    return np.array(shadow)


def root(f, a, b):
    fa = f(a)
    for _ in range(40):
        m = (a + b) / 2
        fm = f(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return (a + b) / 2


def highest(f, a, b):
    g = (math.sqrt(5) - 1) / 2
    for _ in range(60):
        c, d = b - g * (b - a), a + g * (b - a)
        if f(c) > f(d):
            b = d
        else:
            a = c
    return (a + b) / 2


def passes(place, start, stop):
    step = 20 * SECOND
    t = np.arange(start, stop, step)
    el = elevation(t, place)
    f = lambda j: float(elevation(np.array([j]), place)[0])
    found = []
    rise = None
    for i in range(1, len(t)):
        if el[i - 1] <= 0 < el[i]:
            rise = root(f, t[i - 1], t[i])
        elif el[i - 1] > 0 >= el[i] and rise is not None:
            set_ = root(f, t[i - 1], t[i])
            top = highest(f, rise, set_)
            h = f(top)
            if h >= FILTER_DEG - 0.1:
                found.append((rise, set_, top, h))
            rise = None
    return found


def sun_up(place, a, b, threshold):
    t = np.append(np.arange(a, b, 5 * SECOND), b)
    return bool(np.any(sun_elevation(t, place) > threshold)), float(np.max(sun_elevation(t, place)))


def whole_in_umbra(a, b):
    if b <= a:
        return bool(in_umbra(np.array([a]))[0])
    t = np.append(np.arange(a, b, SECOND), b)
    return bool(np.all(in_umbra(t)))


def describe(place, p):
    rise, set_, top, h = p
    margin = 20 * SECOND
    up, sun_high = sun_up(place, rise, set_, SUN_RISE_SET_DEG)
    up_wide, _ = sun_up(place, rise - margin, set_ + margin, SUN_RISE_SET_DEG - 0.1)
    up_core, _ = sun_up(place, rise + margin, set_ - margin, SUN_RISE_SET_DEG + 0.1)
    dark = whole_in_umbra(rise, set_)
    dark_wide = whole_in_umbra(rise - margin, set_ + margin)
    dark_core = whole_in_umbra(rise + margin, set_ - margin)
    visible = not up and not dark
    ambiguous = up_wide != up_core or ((not up_wide) and dark_wide != dark_core)
    return {
        "rise": rise,
        "set": set_,
        "max": top,
        "highest": round(h, 3),
        "visible": visible,
        "ambiguous": bool(ambiguous),
        "marginal": abs(h - FILTER_DEG) < 0.1,
        "sunHighest": round(sun_high, 3),
        "wholeInShadow": dark,
    }


def subpoint(jd):
    p = earth_fixed(np.array([jd]), teme(np.array([jd])))[0]
    lon = math.degrees(math.atan2(p[1], p[0]))
    geocentric = math.degrees(math.asin(p[2] / np.linalg.norm(p)))
    _, geodetic, _ = erfa.gc2gd(1, p * 1000.0)
    return {"lon": round(lon, 4), "lat": round(math.degrees(geodetic), 4), "latGeocentric": round(geocentric, 4)}


def main():
    cases = []
    for place, instant in CASES:
        jd = INSTANTS[instant]
        lat, lon, alt = PLACES[place]
        found = [describe(PLACES[place], p) for p in passes(PLACES[place], jd - 1.5 / 24, jd + 7.2)]
        cases.append({
            "name": place + "-" + instant,
            "jd": jd,
            "daysAfterEpoch": round(jd - EPOCH, 3),
            "lat": lat,
            "lon": lon,
            "alt": alt,
            "subpoint": subpoint(jd),
            "passes": found,
        })
    out = {
        "about": "made by reference_passes.py beside this file (python-sgp4, ERFA); see its text",
        "norad": NORAD,
        "line1": L1,
        "line2": L2,
        "sunRiseSetDegrees": SUN_RISE_SET_DEG,
        "filterDegrees": FILTER_DEG,
        "cases": cases,
    }
    with open(os.path.join(HERE, "reference-passes.json"), "w") as f:
        json.dump(out, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
