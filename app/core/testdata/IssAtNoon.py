#!/usr/bin/python3
# The ISS's position by python-sgp4 at 2026-11-28 12:00:00 UTC from the packaged elements
# (data/tle/visual-2026-11-28.txt, epoch 2026-11-28 00:58 UTC): TEME, km. Run once; its output
# is IssAtNoon.txt, which the Main scene's picture tests read.
from sgp4.api import Satrec, jday

L1 = "1 25544U 98067A   26332.04031741  .00004674  00000+0  90938-4 0  9999"
L2 = "2 25544  51.6312 209.2135 0007395  72.8625 287.3173 15.49639368597158"
sat = Satrec.twoline2rv(L1, L2)
jd, fr = jday(2026, 11, 28, 12, 0, 0)
error, r, v = sat.sgp4(jd, fr)
assert error == 0
print("# TEME position of the ISS at 2026-11-28T12:00:00Z, km (python-sgp4, IssAtNoon.py)")
print(f"{r[0]:.6f} {r[1]:.6f} {r[2]:.6f}")
