#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Step-by-step trace of the powerline turns search, for checking its tests.

The expected fractions and turns of the turns-search cases in
tests/materials/permeability_test.cpp come from this script, which follows the
step rules of the search as written down (not the engine's code): from the
initial turns at initial permeability, each pass evaluates the solved AC
permeability at both drives, stops when the last step changed the turns by
less than half a turn or after 21 steps, and otherwise scales the turns by 0.9
(shrink), 1.1 (grow while below half of N*) or sqrt(N*/N) (towards
N* = -40 Ac / (AL (I1 p1' + I2 p2'))), where N* is tried only while the summed
slope is negative and the flux is below 12000 (10000 for the square-root step).
A step that would miss either inductance is not taken. The design fails when
the final turns miss an inductance or the flux exceeds 12500 gauss.

The solved AC permeability solves B = B0 p(B)/100 by damped Newton steps on
the material's AC-flux curve read from src/materials/ac_flux_curves.cpp. All
arithmetic is rounded to 32-bit floats after every operation, as the engine's
single-precision routines compute.

Usage: python3 tools/trace_line_turns.py [-v]   (-v prints every pass)
Standard library only.
"""

import math
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# material, L1 (mH), I1 (A rms), L2, I2, Ac (cm2), AL (nH): the test's cases.
CASES = [
    ("-31", 0.5, 0.3, 0.25, 0.15, 0.2, 300.0),
    ("-31", 0.5, 0.3, 0.25, 0.03, 0.2, 300.0),
    ("-43", 0.5, 1.0, 0.25, 0.5, 0.2, 300.0),
    ("-31", 0.5, 0.3, 0.25, 0.03, 0.2, 100.0),
    ("-31", 0.5, 0.3, 0.75, 0.15, 0.2, 100.0),
    ("-31", 0.5, 0.3, 0.75, 0.03, 0.5, 100.0),
]


def f(x):
    """Rounds to the nearest 32-bit float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def fsqrt(x):
    return f(math.sqrt(x))


def read_tables():
    text = open(os.path.join(ROOT, "src", "materials", "ac_flux_curves.cpp")).read()
    number = r"(-?[0-9.e+-]+)f"
    curves = {m: (int(form), [f(float(c.rstrip("f"))) for c in coeffs.split(", ")])
              for m, form, coeffs in re.findall(r'\{"(-\d+)", (\d+), \{([^}]*)\}\}', text)}
    limits = {m: tuple(f(float(v)) for v in values)
              for m, *values in re.findall(r'\{"(-\d+)", %s, %s, %s\}' % ((number,) * 3), text)}
    return curves, limits


def curve_at(form, c, limit, B):
    """Percent and slope of the AC-flux curve at B gauss (capped at TopFlux)."""
    mu, top, frac = limit
    Bp = max(B, f(0.1))
    Bc = min(Bp, top)
    if form == 7021:
        # sqrt(N/D), N = c0 + c2 B + c4 B^2, D = 1 + c1 B + c3 B^2
        N = f(f(c[0] + f(c[2] * Bc)) + f(c[4] * f(Bc * Bc)))
        dN = f(c[2] + f(f(2.0 * c[4]) * Bc))
        D = f(f(1.0 + f(c[1] * Bc)) + f(c[3] * f(Bc * Bc)))
        dD = f(c[1] + f(f(2.0 * c[3]) * Bc))
        ratio = f(N / D)
        ratio_slope = f(f(dN - f(f(N * dD) / D)) / D)
        p = fsqrt(ratio)
        slope = f(f(0.5 * ratio_slope) / p)
        if Bc < 2000.0 and p < 100.0:
            p = 100.0
    else:  # 7051: c0 + c1 B + c2 sqrt(B) + c3 B^2
        root = fsqrt(Bc)
        p = f(f(f(c[0] + f(c[1] * Bc)) + f(c[2] * root)) + f(f(c[3] * Bc) * Bc))
        slope = f(f(c[1] + f(f(2.0 * c[3]) * Bc)) + f(f(0.5 * c[2]) / root))
    if Bp > top:
        p = f(f(100.0 / mu) / f(1.0 + f(f(top / Bp) * f(f(1.0 / f(frac * mu)) - 1.0))))
        slope = f(f(p * f(1.0 - f(f(0.01 * p) * mu))) / Bp)
    return p, slope


def solved_ac(form, c, limit, B0):
    """Percent and slope where B = B0 p(B)/100 (damped Newton, half steps)."""
    mu, top, frac = limit
    if B0 >= f(top / frac):
        B = f(f(B0 / mu) + f(top * f(1.0 - f(1.0 / f(frac * mu)))))
        return f(f(100.0 * B) / B0), f(f(100.0 * f(1.0 - f(f(mu * B) / B0))) / B0)
    B, error, last = B0, 200.0, (0.0, 0.0)
    passes = 0
    while error > 100.0 and passes < 500:
        last = curve_at(form, c, limit, B)
        p, dp = f(0.01 * last[0]), f(0.01 * last[1])
        error = abs(f(B - f(B0 * p)))
        denominator = f(1.0 - f(B0 * dp))
        step = f(f(f(B0 * p) - B) / (denominator if denominator > 0.0 else 1.0))
        B = min(max(f(B + f(0.5 * step)), 0.0), top)
        passes += 1
    return last


def search(material, L1, I1, L2, I2, Ac, AL, curves, limits, verbose):
    L1, I1, L2, I2, Ac, AL = (f(v) for v in (L1, I1, L2, I2, Ac, AL))
    form, c = curves[material]
    limit = limits[material]
    first_larger = f(fsqrt(L1) * I1) >= f(fsqrt(L2) * I2)
    L_est, I_est = (L1, I1) if first_larger else (L2, I2)
    B_estimate = f(f(f(100.0 * fsqrt(f(AL * L_est))) * I_est) / Ac)
    if B_estimate > 10000.0:
        return 0.0, None
    N = f(f(1000.0 * fsqrt(f(L1 / AL))) + 0.5)
    Ipk1, Ipk2 = f(f(math.sqrt(2.0)) * I1), f(f(math.sqrt(2.0)) * I2)
    q, steps, B1 = 0.0, 0, B_estimate
    f1 = df1 = f2 = df2 = 0.0

    def drive(Ipk):
        return f(f(f(f(0.1 * N) * Ipk) * AL) / Ac)

    while B1 < 20000.0:
        p1, s1 = solved_ac(form, c, limit, drive(Ipk1))
        p2, s2 = solved_ac(form, c, limit, drive(Ipk2))
        f1, df1, f2, df2 = f(0.01 * p1), f(0.01 * s1), f(0.01 * p2), f(0.01 * s2)
        if abs(f(f(1.0 - q) * N)) < 0.5 or steps > 20:
            break
        steps += 1
        S = f(f(f(f(I1 * I1) * f1) * df1) + f(f(f(I2 * I2) * f2) * df2))
        B1 = f(f(f(f(f(0.1 * N) * Ipk1) * f1) * AL) / Ac)
        q, rule = f(0.9), "shrink"
        if S < 0.0 and B1 < 12000.0:
            N_star = f(f(-40.0 * Ac) / f(AL * f(f(I1 * df1) + f(I2 * df2))))
            if f(2.0 * N) < N_star:
                q, rule = f(1.1), "grow"
            elif N_star > 0.0 and B1 < 10000.0:
                q, rule = fsqrt(f(N_star / N)), "towards N* %.2f" % N_star
        trial = f(q * N)
        L1_trial = f(f(f(f(trial * trial) * AL) * f1) * f(1.0e-6))
        L2_trial = f(f(f(f(trial * trial) * AL) * f2) * f(1.0e-6))
        if verbose:
            print("    step %2d  N %8.3f  f1 %.6f  f2 %.6f  B1 %7.1f  %s -> %.3f%s"
                  % (steps, N, f1, f2, B1, rule, trial,
                     "" if L1_trial >= L1 and L2_trial >= L2 else "  (misses an inductance: stop)"))
        if L1_trial < L1 or L2_trial < L2:
            break
        N = trial
        B1 = f(f(f(f(f(0.1 * N) * Ipk1) * f1) * AL) / Ac)
    NN = f(N * N)
    if (f(f(f(NN * AL) * f1) * f(1.0e-6)) < L1 or f(f(f(NN * AL) * f2) * f(1.0e-6)) < L2
            or B1 > 12500.0):
        return 0.0, None
    return f1, math.floor(f(N + 0.5))


def main(argv):
    curves, limits = read_tables()
    verbose = "-v" in argv
    for case in CASES:
        fraction, turns = search(*case, curves, limits, verbose)
        print("%s L1 %g I1 %g L2 %g I2 %g Ac %g AL %g: fraction %.9g, turns %s"
              % (case + (fraction, "none" if turns is None else "%d" % turns)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
