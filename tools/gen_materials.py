#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Generates the compiled material model tables of the engine.

Each table starts from a physical target law per material (documented in
docs/material-data.md), fits the fixed evaluation form of the engine to it,
rounds the coefficients to 32-bit floats, re-evaluates the rounded form with
the engine's own formula (in emulated float arithmetic) on a dense grid and
stops with an error when a shape check fails.

Usage: python3 tools/gen_materials.py [--check] [--out DIR]
  --check    fit and verify only, write nothing.
  --out DIR  write the tables under DIR (same relative paths) instead of the
             repository; scripts/check-generated uses it to compare.
Nothing is written when a check fails. Standard library only.
"""

import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------------------
# Materials
# ---------------------------------------------------------------------------

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from material_list import COMPOSITE, INITIAL_PERM, SELECTABLE  # noqa: E402
from material_list import POWDER as REGULAR  # noqa: E402

AC_FORM = {m: 7021 for m in ["-11", "-17", "-21", "-23", "-31", "-51", "-63", "-71"]}
AC_FORM.update({m: 7051 for m in ["-67", "-37", "-73", "-41", "-43", "-47", "-53", "-57"]})

MPP_KEYS = [14, 26, 60, 60, 125, 147, 160, 173, 200, 300, 550]
HIF_KEYS = [14, 26, 60, 125, 160]
HIF_FORM = {14: 7111, 26: 7113, 60: 7003, 125: 7113, 160: 7113}
DC_FORMS = {  # code: (numerator terms, denominator terms, exponent)
    7143: (3, 3, 0.5), 145: (6, 6, 1.0), 7113: (3, 3, 2.0), 7111: (2, 2, 2.0),
    7003: (3, 3, 1.0),
}

failures = []


def check(condition, what):
    """Records a failed shape check (once per material and kind of failure)."""
    if not condition and all(f.split(" at ")[0] != what.split(" at ")[0] for f in failures):
        failures.append(what)


# ---------------------------------------------------------------------------
# Numerics: 32-bit rounding and a small least-squares solver
# ---------------------------------------------------------------------------


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def fmt(v):
    """Shortest text that reads back as the same 32-bit float."""
    v = f32(v)
    if v == 0.0:
        return "0.0f"
    for digits in range(6, 10):
        text = "%.*g" % (digits, v)
        if f32(float(text)) == v:
            break
    if "e" not in text and "." not in text:
        text += ".0"
    return text + "f"


def lstsq(rows, rhs):
    """Least squares by modified Gram-Schmidt QR with column scaling."""
    n = len(rows[0])
    scale = [max(abs(r[j]) for r in rows) or 1.0 for j in range(n)]
    cols = [[r[j] / scale[j] for r in rows] for j in range(n)]
    q, rmat = [], [[0.0] * n for _ in range(n)]
    for j in range(n):
        v = cols[j][:]
        for i in range(j):
            rmat[i][j] = sum(a * b for a, b in zip(q[i], v))
            v = [a - rmat[i][j] * b for a, b in zip(v, q[i])]
        rmat[j][j] = math.sqrt(sum(a * a for a in v))
        q.append([a / rmat[j][j] for a in v])
    qtb = [sum(a * b for a, b in zip(q[i], rhs)) for i in range(n)]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (qtb[i] - sum(rmat[i][k] * x[k] for k in range(i + 1, n))) / rmat[i][i]
    return [x[j] / scale[j] for j in range(n)]


def logspace(lo, hi, count):
    return [lo * (hi / lo) ** (i / (count - 1)) for i in range(count)]


def rational_fit(xs, ys, n, m, xscale, weights=None, passes=12, c0=None):
    """Fits y ~ N(x)/D(x), N of n terms, D = 1 + ... of m terms, minimising the
    relative error by Sanathanan-Koerner reweighting; c0, when given, is held.
    Returns interleaved coefficients c0 (N), c1 (D), c2 (N), ... in the unscaled
    variable."""
    weights = weights or [1.0] * len(xs)
    dprev = [1.0] * len(xs)
    first = 0 if c0 is None else 1
    for _ in range(passes):
        rows, rhs = [], []
        for x, y, w, d in zip(xs, ys, weights, dprev):
            t = x / xscale
            k = w / (abs(y) * d)
            rows.append([k * t ** i for i in range(first, n)]
                        + [-k * y * t ** i for i in range(1, m)])
            rhs.append(k * (y - (c0 or 0.0)))
        sol = lstsq(rows, rhs)
        a, b = ([c0] if first else []) + sol[:n - first], sol[n - first:]
        dprev = [abs(1 + sum(b[i - 1] * (x / xscale) ** i for i in range(1, m))) for x in xs]
    coeffs = [0.0] * (2 * max(n, m) - 1)
    for i in range(n):
        coeffs[2 * i] = a[i] / xscale ** i
    for i in range(1, m):
        coeffs[2 * i - 1] = b[i - 1] / xscale ** i
    return coeffs


# ---------------------------------------------------------------------------
# The engine's evaluation formulas, in emulated float arithmetic
# ---------------------------------------------------------------------------


def eval_dc(form, c, h):
    n, m, e = DC_FORMS[form]
    x = f32(max(h, 0.1))
    num, den, p = f32(c[0]), f32(1.0), f32(1.0)
    for i in range(1, max(n, m)):
        p = f32(p * x)
        if i < n:
            num = f32(num + f32(f32(c[2 * i]) * p))
        if i < m:
            den = f32(den + f32(f32(c[2 * i - 1]) * p))
    ratio = f32(num / den)
    if e == 0.5:
        raw = math.sqrt(ratio) if ratio >= 0 else float("nan")
    else:
        raw = ratio if e == 1.0 else f32(ratio * ratio)
    return raw, den


def eval_ac(form, c, b):
    b = f32(max(b, 0.1))
    if form == 7021:
        num = f32(f32(c[0]) + f32(f32(c[2]) * b) + f32(f32(c[4]) * f32(b * b)))
        den = f32(1.0 + f32(f32(c[1]) * b) + f32(f32(c[3]) * f32(b * b)))
        r = f32(num / den)
        return math.sqrt(r) if r >= 0 else float("nan")
    return f32(f32(c[0]) + f32(f32(c[1]) * b) + f32(f32(c[2]) * f32(math.sqrt(b)))
               + f32(f32(c[3]) * f32(b * b)))


def eval_freq(rec, f):
    off, scale, ex, floor = (f32(v) for v in rec)
    return f32(1.0 / f32(off + f32(scale * f32(f32(f) ** ex))) + floor)


LOSS_EXP = (3.0, 2.3, 1.65)


def eval_loss(rec, f, b):
    a, bb, c, d = (f32(v) for v in rec[:4])
    den = f32(f32(a / f32(b ** LOSS_EXP[0])) + f32(bb / f32(b ** LOSS_EXP[1]))
              + f32(c / f32(b ** LOSS_EXP[2])))
    return f32(f / den + d * f32(f * b) ** 2)


# ---------------------------------------------------------------------------
# DC bias
# ---------------------------------------------------------------------------


# DC-bias target law: percent = floor + (100 - floor)/(1 + (H/H50)^a) with the
# half-point force H50 = h_ref (mu_ref/mu_i)^beta: the distributed gap of a powder
# core shrinks as its iron fraction (and so mu_i) grows, so it saturates earlier.
DC_LAWS = {  # family: (h_ref Oe, mu_ref, beta, a, floor %)
    "iron powder": (30.0, 90.0, 1.12, 1.25, 2.0),
    "composite": (2.5, 280.0, 0.4, 1.6, 2.0),  # ferrite-like: sharp knee near 2-3 Oe
    "MPP": (6900.0 / 90.0, 90.0, 1.0, 1.8, 1.0),
    "HIF": (11000.0 / 90.0, 90.0, 1.0, 1.6, 1.0),  # higher saturation flux than MPP
}


def dc_target(mu, family):
    h_ref, mu_ref, beta, a, floor = DC_LAWS[family]
    h50 = h_ref * (mu_ref / mu) ** beta
    return (lambda h: floor + (100.0 - floor) / (1.0 + (h / h50) ** a)), h50


def dc_law_text(family):
    h_ref, mu_ref, beta, a, floor = DC_LAWS[family]
    return "%s: %g + %g/(1 + (H/H50)^%g), H50 = %.4g (%g/mu_i)^%g Oe" % (
        family, floor, 100 - floor, a, h_ref, mu_ref, beta)


def fit_dc(form, target, hmax, label, beyond=10.0):
    n, m, e = DC_FORMS[form]
    xs = logspace(0.1, hmax, 160)
    ys = [target(x) ** (1.0 / e) for x in xs]
    c = rational_fit(xs, ys, n, m, hmax / 4.0)
    # scale the numerator so that the curve starts just above 100 % (the engine
    # clamps it to exactly 100) at the lowest force it evaluates, 0.1 Oe
    raw0 = eval_dc(form, c, 0.1)[0]
    gain = (100.02 / raw0) ** (1.0 / e)
    c = [f32(v * gain) if i % 2 == 0 else f32(v) for i, v in enumerate(c)]
    # verification on a dense grid through the engine's formula
    grid = logspace(0.1, hmax, 3000)
    prev, worst = 1e30, 0.0
    for h in grid:
        raw, den = eval_dc(form, c, h)
        check(den > 0 and raw == raw and raw > 0, "%s: DC curve not positive at %g Oe" % (label, h))
        pct = 100.0 if raw >= 100.0 else raw
        check(pct <= prev + 1e-4, "%s: DC curve rises at %g Oe" % (label, h))
        prev = pct
        worst = max(worst, abs(pct - min(target(h), 100.0)))
    for h in logspace(hmax, beyond * hmax, 200):  # forces past the working range stay finite
        raw, den = eval_dc(form, c, h)
        check(den > 0 and raw == raw and raw > 0, "%s: DC curve not positive at %g Oe" % (label, h))
    check(eval_dc(form, c, 0.1)[0] >= 100.0, "%s: DC curve below 100 %% at 0.1 Oe" % label)
    return c, worst


def build_dc():
    rows, report = [], []
    for mat in REGULAR + COMPOSITE:
        mu = INITIAL_PERM[mat]
        if mat in COMPOSITE:
            target, h50 = dc_target(mu, "composite")
            form, hmax = 145, 70.0
        else:
            target, h50 = dc_target(mu, "iron powder")
            form, hmax = 7143, 3000.0  # far beyond the 350 Oe of the solvers: analysis input
        c, worst = fit_dc(form, target, hmax, mat)
        rows.append((mat, form, c + [0.0] * (11 - len(c))))
        report.append("%-5s H50 %6.1f Oe  max |fit - target| %.2f %%" % (mat, h50, worst))
    keyed = {}
    for family, keys in (("MPP", MPP_KEYS), ("HIF", HIF_KEYS)):
        out = []
        for mu in keys:
            form = 7113 if family == "MPP" else HIF_FORM[mu]
            hmax = 14000 // mu if family == "MPP" else min(40000 // mu, 1000)
            target, h50 = dc_target(mu, family)
            c, worst = fit_dc(form, target, float(hmax), "%s %d" % (family, mu), beyond=3.0)
            out.append((mu, form, c + [0.0] * (5 - len(c))))
            report.append("%s %3d H50 %6.1f Oe  max |fit - target| %.2f %%" % (family, mu, h50, worst))
        keyed[family] = out
    return rows, keyed, report


# ---------------------------------------------------------------------------
# AC flux
# ---------------------------------------------------------------------------


AC_TOP_FRACTION = 0.7  # permeability left at TopFlux, as a fraction of the initial one


AC_SATURATION_FLUX = 9500.0  # gauss: knee of the saturation cut-off
AC_SATURATION_POWER = 4.0
AC_RISE_7051 = 1600.0  # gauss: later rise of the 7051 targets (their form rises early)


def ac_peak_percent(mu):
    """Peak of the AC permeability, rising with mu_i: 105 % at 10, about 305 % at 90."""
    return 105.0 + 200.0 * ((mu - 10.0) / 80.0) ** 1.2


def ac_target(mu, rise_flux=800.0):
    """percent = 100 [1 + (R - 1) x/(1 + x)] / (1 + (B/Bs)^4), x = B/Bm: the domain-wall
    (Rayleigh) rise of the permeability, linear at low flux and spread over about a
    decade around Bm = 800 (60/mu_i)^0.5 G, cut off by saturation above Bs = 7.5 kG.
    R is set so that the peak meets ac_peak_percent; TopFlux is where the target has
    fallen to AC_TOP_FRACTION of initial."""
    bm = rise_flux * (60.0 / mu) ** 0.5
    peak = ac_peak_percent(mu)

    def law(r):
        return lambda b: (100.0 * (1.0 + (r - 1.0) * (b / bm) / (1.0 + b / bm))
                          / (1.0 + (b / AC_SATURATION_FLUX) ** AC_SATURATION_POWER))

    grid = logspace(10.0, 20000.0, 400)
    lo, hi = 1.0, 20.0
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if max(law(mid)(b) for b in grid) < peak else (lo, mid)
    target = law(lo)
    bpk = max(grid, key=target)
    lo, hi = bpk, 40000.0
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if target(mid) > 100.0 * AC_TOP_FRACTION else (lo, mid)
    return target, peak, bpk, float(round(lo, -1))


# Line-frequency grades: the turns of a powerline design in these materials are
# computed at initial permeability (the distributed gap of these grades dominates
# the reluctance at line frequency, so the AC permeability stays at its initial
# value until the iron saturates). Their curve is that law in the 7021 form,
# percent = 100 sqrt(1 - k B^2), which loses LINE_FALL of initial at LINE_TOP_FLUX;
# above TopFlux the engine's high-flux law saturates the core. A powerline design
# reaches at most sqrt(2) x 10 kG at initial permeability, below TopFlux.
LINE_FREQUENCY = ["-11", "-17", "-21", "-71"]
LINE_TOP_FLUX = 15000.0
LINE_FALL = 1.0e-4  # fraction of initial permeability lost at TopFlux
LINE_BAND = 0.02    # percentage points around 100 that the curve and its solve keep


def line_ac_curve(mat):
    mu = INITIAL_PERM[mat]
    top = LINE_TOP_FLUX
    k = (1.0 - (1.0 - LINE_FALL) ** 2) / top ** 2
    c = [f32(v) for v in (1.0e4, 0.0, 0.0, 0.0, -1.0e4 * k)]
    fraction = f32(eval_ac(7021, c, top) / 100.0)
    check(0.0 < fraction < 1.0, "%s: TopFraction %g outside (0, 1)" % (mat, fraction))
    limit = (mat, float(mu), top, fraction)
    model = ac_model(mat, 7021, c, limit)
    newton = check_ac_solver(mat, model, limit)
    band = max(abs(model(b) - 100.0) for b in logspace(0.1, top, 3000))
    check(band <= LINE_BAND, "%s: AC curve %.3f points from initial below TopFlux" % (mat, band))
    return c, limit, band, newton


def ac_model(mat, form, c, limit):
    """The engine's percent at B gauss below and above TopFlux (for the solver check)."""
    _, mu, top, frac = limit

    def percent(b):
        bp = max(b, 0.1)
        bc = min(bp, top)
        p = eval_ac(form, c, bc)
        if form == 7021:
            if bc < 2000 and p < 100:
                p = 100.0
            if mat in ("-11", "-21") and bc > 7000:
                p7 = eval_ac(form, c, 7000.0)
                p = p7 * (bc / 7000.0) ** (math.log(100 * frac / p7) / math.log(top / 7000.0))
        if bp > top:
            p = (100.0 / mu) / (1.0 + (top / bp) * (1.0 / (frac * mu) - 1.0))
        return p

    return percent


def check_ac_solver(mat, percent, limit):
    """Damped Newton of B = B0 p(B)/100 (the solved AC model): every drive up to
    TopFlux/TopFraction must converge without the flux turning negative."""
    _, mu, top, frac = limit
    worst = 0.0
    for b0 in logspace(10.0, top / frac * 0.999, 120):
        b, err, passes = b0, 200.0, 0
        while err > 100.0 and passes < 500:
            h = 1e-3 * b
            p = percent(b)
            slope = (percent(b + h) - percent(max(b - h, 0.0))) / (b + h - max(b - h, 0.0))
            f, df = 0.01 * p, 0.01 * slope
            worst = max(worst, b0 * df)
            err = abs(b - b0 * f)
            b = min(b + 0.5 * (b0 * f - b) / (1.0 - b0 * df), top)
            check(b > 0, "%s: solved AC flux turns negative at B0 %g" % (mat, b0))
            if b <= 0:
                return worst
            passes += 1
        check(err <= 100.0, "%s: solved AC flux does not converge at B0 %g" % (mat, b0))
    return worst


def fit_ac(mat):
    mu = INITIAL_PERM[mat]
    form = AC_FORM[mat]
    # the square-root form (7051) rises early by itself: its target rises later
    target, peak, bpk, top = ac_target(mu, 800.0 if form == 7021 else AC_RISE_7051)
    check(8000.0 <= top <= 15000.0, "%s: TopFlux %g" % (mat, top))
    xs = logspace(1.0, top, 200)
    if form == 7021:
        w = [1.0 + 20.0 * (x > 0.9 * top) for x in xs]
        c = rational_fit(xs, [target(x) ** 2 for x in xs], 3, 3, top / 4.0, weights=w, c0=1.0e4)
    else:
        # c0 = 100; for each trial c2 (the early square-root rise) c1 and c3 put the
        # curve through the target's peak and its TopFlux point; c2 is the trial with
        # the least squared error that keeps the curve within 7 % of initial at 10 G
        # and its maximum within 8 % of the target's peak.
        best = None
        for k in range(0, 801):
            c2 = 0.01 * k
            rows = [[bpk, bpk ** 2], [top, top ** 2]]
            rhs = [peak - 100.0 - c2 * math.sqrt(bpk), target(top) - 100.0 - c2 * math.sqrt(top)]
            c1, c3 = lstsq(rows, rhs)
            c = [100.0, c1, c2, c3, 0.0]
            values = [eval_ac(7051, c, x) for x in xs]
            if eval_ac(7051, c, 10.0) > 107.0 or max(values) > 1.08 * peak:
                continue
            err = sum((v - target(x)) ** 2 for v, x in zip(values, xs))
            if best is None or err < best[0]:
                best = (err, c)
        c = best[1]
    c = [f32(v) for v in c]
    grid = logspace(0.1, top, 3000)
    fitted_peak, worst = 0.0, 0.0
    for b in grid:
        p = eval_ac(form, c, b)
        check(p == p and p > 0, "%s: AC curve not positive at %g G" % (mat, b))
        if form == 7021 and b < 2000:
            p = max(p, 100.0)
        if p == p:
            fitted_peak = max(fitted_peak, p)
            worst = max(worst, abs(p - target(b)))
    low = eval_ac(form, c, 0.1)
    check(abs(low - 100.0) < 1.0, "%s: AC curve %g at 0.1 G" % (mat, low))
    check(eval_ac(form, c, 10.0) < 107.5, "%s: AC curve %g at 10 G" % (mat, eval_ac(form, c, 10.0)))
    fraction = eval_ac(form, c, top) / 100.0
    check(0.0 < fraction < 1.0, "%s: TopFraction %g outside (0, 1)" % (mat, fraction))
    check(fitted_peak > 100.0, "%s: AC curve has no peak above 100" % mat)
    limit = (mat, float(mu), top, f32(fraction))
    newton = check_ac_solver(mat, ac_model(mat, form, c, limit), limit)
    return c, limit, (peak, bpk, fitted_peak, worst, newton)


def build_ac():
    curves, limits, report = [], [], []
    for mat in REGULAR:
        if mat in LINE_FREQUENCY:
            c, limit, band, newton = line_ac_curve(mat)
            curves.append((mat, AC_FORM[mat], c))
            limits.append(limit)
            report.append("%-4s %d line-frequency grade: within %.4f points of 100 %% to TopFlux "
                          "%5.0f G, TopFraction %.5f, max B0 p'/100 %.5f"
                          % (mat, AC_FORM[mat], band, limit[2], limit[3], newton))
            continue
        c, limit, (peak, bpk, fitted_peak, worst, newton) = fit_ac(mat)
        curves.append((mat, AC_FORM[mat], c))
        limits.append(limit)
        report.append("%-4s %d target peak %5.1f %% at %5.0f G, fitted %5.1f %%, TopFlux %5.0f G "
                      "TopFraction %.3f, max |fit - target| %4.1f %%, max B0 p'/100 %.2f"
                      % (mat, AC_FORM[mat], peak, bpk, fitted_peak, limit[2], limit[3], worst,
                         newton))
    return curves, limits, report


# ---------------------------------------------------------------------------
# Permeability against frequency
# ---------------------------------------------------------------------------


def freq_target(mu):
    """Eddy-current relaxation of the particles: mu(f) = 1 + (mu_i - 1)/sqrt(1 + (f/fc)^2),
    fc = 400 kHz (90/mu_i)^2.2 (finer, better insulated powders for low mu_i)."""
    fc = 4.0e5 * (90.0 / mu) ** 2.2
    return (lambda f: 1.0 + (mu - 1.0) / math.sqrt(1.0 + (f / fc) ** 2)), fc


def build_freq():
    rows, report = [], []
    for mat in SELECTABLE:
        mu = INITIAL_PERM[mat]
        target, fc = freq_target(mu)
        floor = 1.0
        offset = 1.0 / (mu - floor)
        fs = logspace(1.0e3, 1.0e8, 200)
        best = None
        # 1/(mu - Floor) - Offset = Scale f^E: scan E, Scale by least squares in log space
        for k in range(100, 301):
            ex = k / 100.0
            num = den = 0.0
            for f in fs:
                g = 1.0 / (target(f) - floor) - offset
                if g <= 0:
                    continue
                num += math.log(g) - ex * math.log(f)
                den += 1.0
            scale = math.exp(num / den)
            err = max(abs(1.0 / (offset + scale * f ** ex) + floor - target(f)) / mu for f in fs)
            if best is None or err < best[0]:
                best = (err, scale, ex)
        rec = (f32(offset), f32(best[1]), f32(best[2]), f32(floor))
        check(abs(eval_freq(rec, 1.0) - mu) < 0.01 * mu, "%s: frequency curve not mu_i" % mat)
        f90 = next(f for f in logspace(1e3, 1e9, 6000) if eval_freq(rec, f) < 0.9 * mu)
        rows.append((mat,) + rec)
        report.append("%-4s fc %9.3g Hz  exponent %.2f  90 %% at %9.3g Hz  max err %.3f mu_i"
                      % (mat, fc, best[2], f90, best[0]))
    return rows, report


# ---------------------------------------------------------------------------
# Core loss
# ---------------------------------------------------------------------------

# Per material: hysteresis energy per cycle at 1000 gauss (mJ/cm3, i.e. the loss
# in mW/cm3 at 1 Hz ... read as loss at 1 kHz / 1000) and the eddy loss at
# 100 kHz, 100 gauss (mW/cm3).
LOSS_ANCHORS = {
    #        W(1000 G) at 1 kHz   eddy at 100 kHz, 100 G
    "-11": (15.0, 55.0),
    "-17": (12.0, 24.0),
    "-21": (16.0, 60.0),
    "-23": (14.0, 27.0),
    "-31": (30.0, 125.0),
    "-67": (25.0, 95.0),
    "-37": (28.0, 105.0),
    "-73": (28.0, 105.0),
    "-41": (25.0, 70.0),
    "-43": (27.0, 80.0),
    "-47": (28.0, 175.0),
    "-51": (32.0, 130.0),
    "-53": (33.0, 90.0),
    "-57": (26.0, 75.0),
    "-63": (40.0, 150.0),
    "-71": (28.0, 153.0),
}
LOSS_B1 = 30.0    # gauss: below it the Rayleigh B^3 law of hysteresis
LOSS_B2 = 1500.0  # gauss: above it the loss per cycle grows as B^1.65 (approach to saturation)


def build_loss():
    rows, report = [], []
    for mat in REGULAR:
        w1000, eddy = LOSS_ANCHORS[mat]
        # 1/(A/B^3 + Bc/B^2.3 + C/B^1.65): the terms cross at B1 and B2
        shape = LOSS_B1 ** 0.7 / 1000.0 ** 3 + 1.0 / 1000.0 ** 2.3 + LOSS_B2 ** -0.65 / 1000.0 ** 1.65
        bc = 1000.0 / (w1000 * shape)  # loss at 1 kHz is w1000 mW/cm3
        a = bc * LOSS_B1 ** 0.7
        c = bc * LOSS_B2 ** -0.65
        d = eddy / (1.0e5 * 100.0) ** 2
        rec = [f32(a), f32(bc), f32(c), f32(d)]
        p1, p2 = eval_loss(rec, 1.0e5, 500.0), eval_loss(rec, 1.0e5, 500.0 * 1.01)
        slope = math.log(p2 / p1) / math.log(1.01)
        rec.append(f32(round(min(max(slope, 1.8), 2.3), 2)))
        for f in logspace(50.0, 1.0e6, 40):
            prev = 0.0
            for b in logspace(10.0, 1.0e4, 80):
                p = eval_loss(rec, f, b)
                check(p > prev, "%s: loss not rising in B at %g Hz %g G" % (mat, f, b))
                check(eval_loss(rec, 2 * f, b) > 2 * p, "%s: loss not super-linear in f" % mat)
                prev = p
        rows.append((mat, rec))
        report.append("%-4s 100kHz/100G %6.1f  1kHz/1000G %5.1f  1MHz/100G %8.0f  exp %.2f"
                      % (mat, eval_loss(rec, 1e5, 100), eval_loss(rec, 1e3, 1000),
                         eval_loss(rec, 1e6, 100), rec[4]))
    return rows, report


# ---------------------------------------------------------------------------
# Thermal aging
# ---------------------------------------------------------------------------

AGING_EA_OVER_R = 10000.0  # K (0.86 eV): the rate doubles every 9.6 deg C at 100, 12.4 at 150
# Reference design: 300 G at 100 kHz, Ac 1 cm2, V 5 cm3, 2 W total loss, 30 cm2 of
# wound surface, 55 deg C ambient, temperature-rise exponent 0.833.
AGING_REFERENCE = (3.0e2, 1.0e5, 1.0, 55.0, 2000.0, 30.0, 5.0, 0.833)
# hours for the reference design to reach 115 % of its initial loss
AGING_REFERENCE_HOURS = {
    "-11": 8.0e5, "-17": 4.0e5, "-21": 8.0e5, "-23": 4.0e5, "-31": 5.0e5, "-67": 5.0e5,
    "-37": 6.0e5, "-73": 5.0e5, "-41": 3.0e5, "-43": 3.0e5, "-47": 6.0e5, "-51": 3.5e5,
    "-53": 5.0e5, "-57": 5.0e5,
}
NEGLIGIBLE_A = -60.0  # inorganic binder: no measurable aging


def fit_arrhenius():
    """Fits T (B + C T) to -Ea/(R (T + 273.15)) over 60..220 deg C (the constant
    part of the Arrhenius law goes into A)."""
    ts = [60.0 + 2.0 * i for i in range(81)]
    rows = [[1.0, t, t * t] for t in ts]
    rhs = [-AGING_EA_OVER_R / (t + 273.15) for t in ts]
    k0, b, c = lstsq(rows, rhs)
    return k0, b, c


def aging_k(a, bacf, acv):
    return 6.276e-13 * math.exp(a) * bacf ** 2 * acv


def aging_state(a, b, c, t, bac, f, ac, tamb, p, s, v, x):
    """The engine's temperature march, for checking realistic ages."""
    k = aging_k(a, bac * f, ac * v)
    expo = lambda temp: temp * (b + c * temp)
    tau = lambda dp, temp: (max(dp, 0.0) * math.exp(-expo(temp)) / k) ** (1 / 0.55)
    t0 = tamb + (p / s) ** x
    if 0.01 * p * 100000 ** -0.55 * math.exp(-expo(t0)) > k or t0 > 250:
        return (100000.0, 0.01 * p, t0, 0.0)
    target = max(t, tau(0.01 * p, t0))
    temp, dp, age = t0, 0.0, 0.0
    g = -(2 * c * temp + b) * x * (temp - tamb) / p
    prev = (0.0, 0.0)
    while age <= target:
        temp += 0.01 / (2 * c * temp + b)
        if temp > 250 or g * dp <= -0.99:
            return (age, dp, temp, -g * dp)
        prev = (age, dp)
        dp = s * (temp - tamb) ** (1 / x) - p
        age = age + tau(dp, temp) - tau(prev[1], temp)
        g = -(2 * c * temp + b) * x * (temp - tamb) / (p + dp)
    frac = (target - prev[0]) / (age - prev[0]) if age > prev[0] else 1.0
    dp = prev[1] + frac * (dp - prev[1])
    return (target, dp, tamb + ((p + dp) / s) ** x, -g * dp)


def time_to_115(a, b, c, args):
    """Age at which the loss increase reaches 15 % of the initial loss."""
    p = args[4]
    lo, hi = 1.0, 1.0e9
    if aging_state(a, b, c, hi, *args)[1] < 0.15 * p:
        return None, None
    for _ in range(60):
        mid = math.sqrt(lo * hi)
        lo, hi = (mid, hi) if aging_state(a, b, c, mid, *args)[1] < 0.15 * p else (lo, mid)
    return hi, aging_state(a, b, c, hi, *args)[2]


def build_aging():
    k0, b, c = fit_arrhenius()
    b, c = f32(b), f32(c)
    rows, report = [], []
    hot = AGING_REFERENCE[:5] + (15.0,) + AGING_REFERENCE[6:]  # half the surface: hotter core
    for mat in REGULAR:
        if mat in ("-63", "-71"):
            rec = (f32(NEGLIGIBLE_A), b, c)
            # worst case of the negligible-aging test over realistic loads
            worst = min(0.01 * 1.0 * 100000 ** -0.55 * math.exp(-t0 * (rec[1] + rec[2] * t0))
                        / aging_k(rec[0], 1.0e9, 1000.0) for t0 in range(20, 251, 5))
            check(worst > 1.0, "%s: aging not negligible (margin %g)" % (mat, worst))
            rows.append((mat,) + rec)
            report.append("%-4s A %.1f: negligible, worst margin %.3g" % (mat, rec[0], worst))
            continue
        # the ages scale as e^(-A/0.55) while the core does not run away
        a = -12.0
        for _ in range(4):
            hours, _t = time_to_115(a, b, c, AGING_REFERENCE)
            a += 0.55 * math.log(hours / AGING_REFERENCE_HOURS[mat])
        rec = (f32(a), b, c)
        rows.append((mat,) + rec)
        hours, temp = time_to_115(rec[0], b, c, AGING_REFERENCE)
        hot_hours, hot_temp = time_to_115(rec[0], b, c, hot)
        check(hours is not None and 1.0e4 <= hours <= 1.0e6,
              "%s: reference time to 115 %% loss %s h" % (mat, hours))
        rate = lambda tt: math.exp(tt * (rec[1] + rec[2] * tt))
        double_100 = math.log(2) / math.log(rate(101.0) / rate(100.0))
        double_150 = math.log(2) / math.log(rate(151.0) / rate(150.0))
        report.append("%-4s A %.2f  115 %% at %.3g h (core %.0f C); hotter design %s h (%s C); "
                      "doubling %.1f C at 100, %.1f C at 150"
                      % (mat, rec[0], hours, temp, "%.3g" % hot_hours if hot_hours else "-",
                         "%.0f" % hot_temp if hot_temp else "-", double_100, double_150))
    return rows, report


# ---------------------------------------------------------------------------
# Density
# ---------------------------------------------------------------------------


def build_density():
    """Pressed density rises with the iron fraction, hence with mu_i:
    rho = 5.85 + 0.7 ln(mu_i / 10) g/cm3."""
    rows = []
    for mat in SELECTABLE:
        rho = 5.85 + 0.7 * math.log(INITIAL_PERM[mat] / 10.0)
        check(5.8 <= rho <= 7.4, "%s: density %g" % (mat, rho))
        rows.append((mat, f32(round(rho, 2))))
    return rows


# ---------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------

HEADER = "// SPDX-License-Identifier: GPL-3.0-or-later\n// Generated by tools/gen_materials.py; do not edit by hand.\n"


def write(out_root, path, derivation, body):
    text = HEADER + "".join("// " + line + "\n" if line else "//\n" for line in derivation)
    text += '\n#include "materials/material_tables.h"\n\nnamespace kestrova {\n\n'
    text += body + "\n}  // namespace kestrova\n"
    target = os.path.join(out_root, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as out:
        out.write(text)


def coeff_list(values):
    return "{" + ", ".join(fmt(v) for v in values) + "}"


def emit(out_root, dc, keyed, ac_curves, ac_limits, freq, loss, aging, density):
    body = "// clang-format off\nconst DcBiasCurve DcBiasCurveTable[DcBiasCurveCount] = {\n"
    for mat, form, c in dc:
        body += '    {"%s", %d, %s},\n' % (mat, form, coeff_list(c))
    body += "};\n\nconst KeyedDcBiasCurve MppDcBiasTable[MppDcBiasCount] = {\n"
    for mu, form, c in keyed["MPP"]:
        body += "    {%d, %d, %s},\n" % (mu, form, coeff_list(c))
    body += "};\n\nconst KeyedDcBiasCurve HifDcBiasTable[HifDcBiasCount] = {\n"
    for mu, form, c in keyed["HIF"]:
        body += "    {%d, %d, %s},\n" % (mu, form, coeff_list(c))
    body += "};\n// clang-format on\n"
    write(out_root, "src/materials/dc_bias_curves.cpp", [
        "Percent of initial permeability against DC magnetizing force (oersted). Target laws:",
    ] + ["  " + dc_law_text(f) for f in DC_LAWS] + [
        "Rational forms fitted by reweighted linear least squares in relative error, the",
        "numerator scaled to start at 100 % at 0.1 Oe; checked positive and non-increasing",
        "over the working range (iron powder to 3000 Oe, composites to 70, MPP and HIF to",
        "their force limits).",
    ], body)

    body = "// clang-format off\nconst AcFluxCurve AcFluxCurveTable[AcFluxCurveCount] = {\n"
    for mat, form, c in ac_curves:
        body += '    {"%s", %d, %s},\n' % (mat, form, coeff_list(c))
    body += "};\n\nconst AcFluxLimit AcFluxLimitTable[AcFluxLimitCount] = {\n"
    for mat, mu, top, frac in ac_limits:
        body += '    {"%s", %s, %s, %s},\n' % (mat, fmt(mu), fmt(top), fmt(frac))
    body += "};\n// clang-format on\n"
    write(out_root, "src/materials/ac_flux_curves.cpp", [
        "Percent of initial permeability against peak AC flux density (gauss).",
        "Target 100 [1 + (R - 1) x/(1 + x)]/(1 + (B/9500)^4), x = B/Bm: Rayleigh rise spread",
        "about Bm = 800 (60/mu_i)^0.5 G (1600 for 7051 rows), saturation cut-off; R sets the",
        "peak, 105 % at mu_i 10 to 305 % at 90. TopFlux: where the target falls to 70 %.",
        "Line-frequency grades -11, -17, -21, -71 (powerline turns are computed at initial",
        "permeability): 100 sqrt(1 - k B^2), 0.01 % below initial at TopFlux = 15000 G.",
        "7021 rows: rational least-squares fit of the squared percentage with c0 = 10000;",
        "7051 rows: c0 = 100, c1 and c3 through the target's peak and TopFlux point, c2 by",
        "least squares. TopFraction is the curve's value at TopFlux. Checked: positive, peak",
        "above 100 (line-frequency grades: within 0.02 points of 100 to TopFlux), and the",
        "damped Newton solve of B = B0 p(B)/100 converges for every drive.",
    ], body)

    body = "// clang-format off\nconst FrequencyCurve FrequencyCurveTable[FrequencyCurveCount] = {\n"
    for mat, off, scale, ex, floor in freq:
        body += '    {"%s", %s, %s, %s, %s},\n' % (mat, fmt(off), fmt(scale), fmt(ex), fmt(floor))
    body += "};\n// clang-format on\n"
    write(out_root, "src/materials/frequency_curves.cpp", [
        "Effective permeability against frequency (Hz).",
        "Target 1 + (mu_i - 1)/sqrt(1 + (f/fc)^2), particle eddy-current relaxation with",
        "fc = 400 kHz (90/mu_i)^2.2. Floor = 1 (free space), Offset = 1/(mu_i - 1);",
        "for each trial Exponent (1.00..3.00) Scale is the least-squares fit of",
        "ln(1/(mu - 1) - Offset); the Exponent with the smallest largest error is kept.",
    ], body)

    body = "// clang-format off\nconst CoreLossCoeffs CoreLossTable[CoreLossCount] = {\n"
    for mat, rec in loss:
        body += '    {"%s", %s},\n' % (mat, ", ".join(fmt(v) for v in rec))
    body += "};\n// clang-format on\n"
    write(out_root, "src/materials/core_loss_table.cpp", [
        "Loss density f/(A/B^3 + B/B^2.3 + C/B^1.65) + D (f B)^2 in mW/cm3 (f Hz, B gauss).",
        "The hysteresis terms cross at 30 G (Rayleigh B^3 region below) and 1500 G",
        "(approach to saturation above); their scale meets each material's loss at 1 kHz,",
        "1000 G, and D its eddy loss at 100 kHz, 100 G. FluxExponent is the local slope",
        "d ln P / d ln B at 100 kHz, 500 G.",
    ], body)

    body = "// clang-format off\nconst AgingCoeffs AgingTable[AgingCount] = {\n"
    for mat, a, b, c in aging:
        body += '    {"%s", %s, %s, %s},\n' % (mat, fmt(a), fmt(b), fmt(c))
    body += "};\n// clang-format on\n"
    write(out_root, "src/materials/aging_table.cpp", [
        "Aging rate e^A e^(T (B + C T)), T core temperature in deg C.",
        "B, C: least-squares fit of an Arrhenius law (Ea/R = 10000 K, rate doubling every",
        "10-12 deg C between 100 and 150 deg C) over 60..220 deg C. A: the reference design (300 G at",
        "100 kHz, Ac 1 cm2, V 5 cm3, 2 W, 30 cm2, 55 deg C ambient) reaches 115 % loss after",
        "the material's reference age (3e5..8e5 h) through the temperature march of the",
        "model. -63 and -71 (inorganic binder) carry A = -60: no measurable aging.",
    ], body)

    body = "// clang-format off\nconst DensityRecord DensityTable[DensityCount] = {\n"
    for mat, rho in density:
        body += '    {"%s", %s},\n' % (mat, fmt(rho))
    body += "};\n// clang-format on\n"
    write(out_root, "src/analysis/density_table.cpp", [
        "Pressed core density in g/cm3: 5.85 + 0.7 ln(mu_i/10), the iron fraction (and so",
        "the density) rising with the initial permeability.",
    ], body)


def main(argv):
    out_root = ROOT
    if "--out" in argv:
        out_root = os.path.abspath(argv[argv.index("--out") + 1])
    dc, keyed, dc_report = build_dc()
    ac_curves, ac_limits, ac_report = build_ac()
    freq, freq_report = build_freq()
    loss, loss_report = build_loss()
    aging, aging_report = build_aging()
    density = build_density()
    for title, lines in (("DC bias", dc_report), ("AC flux", ac_report),
                         ("Frequency", freq_report), ("Core loss", loss_report),
                         ("Aging", aging_report)):
        print("== " + title)
        for line in lines:
            print("  " + line)
    if failures:
        print("\nCHECKS FAILED (nothing written):")
        for f in failures[:60]:
            print("  " + f)
        if len(failures) > 60:
            print("  ... %d more" % (len(failures) - 60))
        return 1
    if "--check" not in argv:
        emit(out_root, dc, keyed, ac_curves, ac_limits, freq, loss, aging, density)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
