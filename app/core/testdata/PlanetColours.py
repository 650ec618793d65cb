#!/usr/bin/python3
# The colours of the planets drawn as points: each planet's mean B-V colour index through
# Ballesteros' (2012) colour temperature of a B-V and Tanner Helland's fit of a black body's sRGB
# colour. Run once; the colours went into data/styles.json as "objectColor<name>" and into the
# point-colour probe of MainScenePictureTest.cpp.
# Source of the B-V values: they were written down from memory of the whole-disc values usually
# quoted (Harris 1961, as repeated in reference tables such as Allen's Astrophysical Quantities and
# the Astronomical Almanac; Mallama's photometry papers of 2002-2018 give values within a few
# hundredths, Mercury's about 0.97). They have NOT been checked against a printed table: none was
# reachable from the machine this was made on. Check them before relying on the third decimal of a
# colour; a change of 0.05 in B-V moves a channel by a few units in 255.
import math

BV = {"Mercury": 0.93, "Venus": 0.82, "Mars": 1.36, "Jupiter": 0.83, "Saturn": 1.04,
      "Uranus": 0.56, "Neptune": 0.41}


def temperature(bv):
    return 4600 * (1 / (0.92 * bv + 1.7) + 1 / (0.92 * bv + 0.62))


def srgb(t):
    t /= 100
    r = 255 if t <= 66 else 329.698727446 * (t - 60) ** -0.1332047592
    g = 99.4708025861 * math.log(t) - 161.1195681661 if t <= 66 else 288.1221695283 * (t - 60) ** -0.0755148492
    b = 255 if t >= 66 else (0 if t <= 19 else 138.5177312231 * math.log(t - 10) - 305.0447927307)
    return [max(0, min(255, round(v))) for v in (r, g, b)]


for name, bv in BV.items():
    print(f'"objectColor{name}": {srgb(temperature(bv)) + [255]},  # B-V {bv}, {temperature(bv):.0f} K')
