#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Generates the compiled core catalog (src/catalog/*.cpp) and checks it.

Every number in the catalog follows from a few dimension rules and the magnetic
formulas below; docs/catalog-data.md explains them.  Run from anywhere:

    python3 tools/gen_catalog.py            # check, then write the .cpp files
    python3 tools/gen_catalog.py --check    # check only, write nothing
    python3 tools/gen_catalog.py --out DIR  # write under DIR/src/catalog instead

Standard library only.
"""

import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOG_DIR = os.path.join("src", "catalog")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import material_list  # noqa: E402

CM_PER_INCH = 2.54
CM2_PER_IN2 = CM_PER_INCH * CM_PER_INCH
# Toroids and composite cores are pressed with rounded edges; the radius takes
# about 3 % off the rectangular cross-section (OD - ID) / 2 * HT.
TOROID_EDGE_FACTOR = 0.97
# AL in nH per turn squared from Ac in cm2 and Lm in cm: mu0 = 4 pi 1e-9 H/cm, so
# AL = 4 pi mu Ac / Lm nH.
AL_PER_MU = 4.0 * math.pi

# Initial permeabilities, in the order of CatalogMaterialTable.
MATERIALS = [(m.designation, m.initial_perm) for m in material_list.MATERIALS]
PERM = dict(MATERIALS)

# The letter codes of the part tables (fixed by the part-number syntax).
LETTERS = {
    "a": "-11", "b": "-17", "c": "-23", "d": "-31", "e": "-67", "f": "-73", "g": "-47",
    "h": "-51", "j": "-53", "k": "-57", "m": "-21", "n": "-37", "o": "-41", "p": "-43",
    "q": "-17/55", "r": "-17A/55", "s": "-17B/55", "t": "-17C/55", "v": "/V2", "w": "/V3",
    "x": "/V6", "y": "-63", "z": "-71",
}
LETTER_OF = {d: l for l, d in LETTERS.items() if d[1].isdigit() and "/" not in d}
VARIANT_LETTERS = "vwx"
SUFFIXES = "ABCDH"

# Order of the rows of one size: the catalog material order, with the -17/55
# family right after -17 and a coating variant right after its base part.
ROW_ORDER = ["a", "b", "q", "r", "s", "t", "m", "c", "d", "e", "n", "f", "o", "p", "g", "h",
             "j", "k", "y", "z"]

TOROID_PRICE_MATERIALS = ["-11", "-17", "-21", "-23", "-31", "-37", "-41", "-43", "-47", "-51",
                          "-53", "-57", "-63", "-71", "-181", "-187"]
ECORE_PRICE_MATERIALS = ["-11", "-17", "-23", "-31", "-37", "-41", "-43", "-51", "-57", "-63",
                         "-71"]
ECORE_LETTERS = set(LETTER_OF[m] for m in ECORE_PRICE_MATERIALS)


class CatalogError(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CatalogError(message)


def round_step(x, step):
    return round(x / step) * step


def round_sig(x, digits):
    if x == 0:
        return 0.0
    return round(x, digits - 1 - int(math.floor(math.log10(abs(x)))))


def round_al(al):
    """Three significant figures, whole nH from 100 nH up."""
    if al >= 100:
        return float(round(al))
    return round_sig(al, 3)


def al_of(mu, ac, lm):
    return AL_PER_MU * mu * ac / lm


# ---------------------------------------------------------------------------
# Toroids

def toroid_lm(od, id_):
    """Mean magnetic path of a ring in cm: the harmonic-mean circumference, which
    is where a uniform core sees the average magnetizing force H = 0.4 pi N I / Lm."""
    return math.pi * (od - id_) / math.log(od / id_) * CM_PER_INCH


def toroid_ac(od, id_, ht):
    return TOROID_EDGE_FACTOR * (od - id_) / 2.0 * ht * CM2_PER_IN2


# Base sizes: OD in hundredths of an inch.
TOROID_BASES = [12, 16, 20, 25, 30, 37, 44, 50, 57, 63, 68, 72, 80, 87, 94, 106, 114, 125, 130,
                141, 150, 157, 175, 184, 200, 225, 250, 300, 350, 400, 450, 520, 600, 650]
# Gentle scatter of the proportions so neighbouring sizes are not mere scalings.
ID_WOBBLE = [0.0, -0.02, 0.015, 0.01, -0.01, 0.02, -0.015, 0.005]
HT_WOBBLE = [0.0, 0.06, -0.05, 0.03, -0.02, 0.07, -0.06, 0.02]
# Variants of a size: same OD, other height or wall (ID and HT multipliers).
TOROID_VARIANT_RULES = {
    "A": (1.0, 1.5),    # taller
    "B": (1.0, 2.0),    # double height
    "C": (0.85, 1.2),   # thicker wall, a little taller
    "D": (1.12, 1.0),   # thin wall
    "H": (1.0, 1.8),    # high
}
TOROID_VARIANTS = {
    50: "AB", 57: "A", 63: "ABC", 68: "AB", 80: "ABC", 94: "AB", 106: "ABC", 130: "AB",
    157: "ABC", 184: "AH", 200: "ABC", 225: "AB", 300: "A", 400: "AD",
}


def toroid_base_dims(index, size):
    od = size / 100.0
    t = math.log(od / 0.12) / math.log(6.5 / 0.12)  # 0 for the smallest, 1 for the largest
    id_ratio = (0.50 + 0.09 * t) * (1.0 + ID_WOBBLE[index % len(ID_WOBBLE)])
    ht_ratio = (0.42 - 0.22 * t) * (1.0 + HT_WOBBLE[index % len(HT_WOBBLE)])
    return od, round_step(od * id_ratio, 0.005), round_step(od * ht_ratio, 0.005)


def make_toroid_sizes():
    sizes = []  # dicts: name, digits, suffix, od, id, ht, ac, lm
    for index, digits in enumerate(TOROID_BASES):
        od, id_, ht = toroid_base_dims(index, digits)
        variants = [("", id_, ht)]
        for suffix in TOROID_VARIANTS.get(digits, ""):
            id_mul, ht_mul = TOROID_VARIANT_RULES[suffix]
            variants.append(
                (suffix, round_step(id_ * id_mul, 0.005), round_step(ht * ht_mul, 0.005)))
        for suffix, vid, vht in variants:
            sizes.append({
                "name": "%d%s" % (digits, suffix), "digits": digits, "suffix": suffix,
                "od": od, "id": vid, "ht": vht,
                "ac": round_sig(toroid_ac(od, vid, vht), 4),
                "lm": round(toroid_lm(od, vid), 3),
            })
    return sizes


# Materials of a plain size, by OD range (hundredths of an inch).  Small rings are
# the resonant and high-frequency grades; large rings the low-cost line grades.
def toroid_plain_letters(digits):
    if digits <= 20:
        return "abmcd"
    if digits <= 30:
        return "abmcdef"
    if digits <= 57:
        return "abmcdefkz"
    if digits <= 106:
        return "abcdnoghjkyz"
    if digits <= 157:
        return "abcdnpghjkyz"
    if digits <= 225:
        return "bcdnpghjkyz"
    if digits <= 400:
        return "dnghjkyz"
    return "dnghky"


def toroid_variant_letters(suffix):
    return {"A": "cdk", "B": "d", "C": "dk", "D": "d", "H": "dy"}[suffix]


# -17/55 rows on plain sizes (letter q) and coating variants (v, w, x) after the
# listed material of a plain size.
TOROID_Q_SIZES = [37, 44, 50, 63, 80, 106, 130, 157, 200]
TOROID_COATINGS = {
    (50, "d"): "v", (63, "d"): "v", (63, "k"): "v", (80, "d"): "vw", (94, "d"): "v",
    (106, "d"): "vwx", (125, "d"): "v", (130, "d"): "v", (157, "d"): "vx", (184, "d"): "vw",
    (200, "d"): "vw", (200, "y"): "v", (250, "d"): "v", (300, "h"): "v", (400, "n"): "v",
    (520, "d"): "v",
}
RST_FOR_SUFFIX = {"A": "r", "B": "s", "C": "t"}


def make_toroid_parts(sizes):
    parts = []  # (code, AL, size name, material)
    for size in sizes:
        digits, suffix = size["digits"], size["suffix"]
        if suffix:
            rows = [(l, suffix) for l in toroid_variant_letters(suffix)]
            if suffix in RST_FOR_SUFFIX:
                rows.append((RST_FOR_SUFFIX[suffix], ""))
        else:
            rows = [(l, "") for l in toroid_plain_letters(digits)]
            if digits in TOROID_Q_SIZES:
                rows.append(("q", ""))
            for (d, letter), coats in TOROID_COATINGS.items():
                if d == digits:
                    check(letter in toroid_plain_letters(digits),
                          "coating without its base part %d%s" % (d, letter))
                    rows += [(letter + c, "") for c in coats]
        rows.sort(key=lambda r: (ROW_ORDER.index(r[0][0]), r[0][1:]))
        for letters, code_suffix in rows:
            material = "-17" if letters[0] in "qrst" else LETTERS[letters[0]]
            al = round_al(al_of(PERM[material], size["ac"], size["lm"]))
            parts.append(("%d%s%s" % (digits, letters, code_suffix), al, size["name"], material))
    return parts


# ---------------------------------------------------------------------------
# Composite cores: rings of the two high-permeability composite grades.

COMPOSITE_SIZES = [80, 106, 130, 157, 200]


def make_composites():
    rows = []
    for index, digits in enumerate(COMPOSITE_SIZES):
        od = digits / 100.0
        id_ = round_step(od * (0.56 + 0.01 * (index % 2)), 0.005)
        ht = round_step(od * 0.40, 0.005)
        ac = round_sig(toroid_ac(od, id_, ht), 4)
        lm = round(toroid_lm(od, id_), 3)
        for material in ("-181", "-187"):
            rows.append({"size": str(digits), "material": material,
                         "al": round_al(al_of(PERM[material], ac, lm)), "od": od, "id": id_,
                         "ht": ht, "lm": lm, "ac": ac, "ve": round_sig(ac * lm, 4)})
    return rows


# ---------------------------------------------------------------------------
# E-cores (a mated pair; dimensions of the assembled set)

def ecore_lm_inches(d, e, f, a):
    """Midline of the flux loop: up the centre leg, across the back, down the outer
    leg, with quarter-circle corners.  With the outer leg and the back half as wide
    as the centre leg every corner radius is half the outer-leg width o, so
    Lm = 2 (D + w) + pi o, w = (F - E) / 2 the window width of one side."""
    o = (a - f) / 2.0
    w = (f - e) / 2.0
    return 2.0 * (d + w) + math.pi * o


ECORE_WIDTHS = [0.500, 0.625, 0.750, 0.875, 1.000, 1.125, 1.250, 1.375, 1.500, 1.625, 1.875,
                2.000, 2.250, 2.500, 2.750, 3.000, 3.500, 4.000, 4.500]
ECORE_TALL = [1.000, 1.375, 1.875, 2.500, 3.500]  # these also come as a taller H variant
LEG_WOBBLE = [0.0, 0.04, -0.03, 0.02, -0.04, 0.03, -0.02, 0.01]
WINDOW_WOBBLE = [0.0, -0.04, 0.05, -0.02, 0.03, -0.05, 0.02, 0.04]
DEPTH_WOBBLE = [0.0, 0.05, -0.04, 0.1, 0.0, -0.05, 0.08, 0.02]


def make_ecore_sizes():
    sizes = []
    for index, a in enumerate(ECORE_WIDTHS):
        o = round_step(0.15 * a * (1.0 + LEG_WOBBLE[index % 8]), 0.005)  # outer leg and back
        e = 2.0 * o
        f = a - 2.0 * o
        c = round_step(e * (1.0 + DEPTH_WOBBLE[index % 8]), 0.005)
        d = round_step(0.5 * a * (1.0 + WINDOW_WOBBLE[index % 8]), 0.005)
        variants = [("", d)]
        if a in ECORE_TALL:
            variants.append(("H", round_step(1.5 * d, 0.005)))
        for suffix, vd in variants:
            ac = round_sig(e * c * CM2_PER_IN2, 4)
            lm = round(ecore_lm_inches(vd, e, f, a) * CM_PER_INCH, 3)
            sizes.append({
                "name": "%d%s" % (int(a * 100 + 1e-9), suffix), "digits": int(a * 100 + 1e-9),
                "suffix": suffix, "A": a, "B": vd + 2.0 * o, "C": c, "D": vd, "E": e, "F": f,
                "lm": lm, "ac": ac, "ve": round_sig(ac * lm, 4),
                "wa": round_sig(vd * (f - e) / 2.0 * CM2_PER_IN2, 4),
            })
    return sizes


def ecore_letters(size):
    a = size["A"]
    if size["suffix"] == "H":
        return "dhkyz" if a < 2.0 else "dhy"
    if a < 0.8:
        return "abcdk"
    if a < 1.25:
        return "abcdokz"
    if a < 1.68:
        return "abcdpkyz"
    if a < 3.05:
        return "bcdnhkyz"
    return "dnhky"


def make_ecore_parts(sizes):
    parts = []
    for size in sizes:
        letters = sorted(ecore_letters(size), key=ROW_ORDER.index)
        for letter in letters:
            material = LETTERS[letter]
            al = round_al(al_of(PERM[material], size["ac"], size["lm"]))
            parts.append(("%d%s%s" % (size["digits"], letter, size["suffix"]), al, size["name"],
                          material))
    return parts


# ---------------------------------------------------------------------------
# Prices: price = (B V + 1) / (C V + A), US dollars, V in cm3.  Dividing A and C by
# a cost factor k multiplies the whole curve by k, so one base curve scaled per
# material keeps every ordering at every volume.  The slope is (A B - C) / (C V + A)^2,
# positive whenever A B > C.

TOROID_BASE = (5.0, 0.6, 0.002)   # -31: about $0.20 for the smallest ring, $45 at 440 cm3
ECORE_BASE = (4.0, 0.55, 0.0018)  # a set costs a little more than a ring of equal volume
COST_FACTOR = {
    "-51": 0.80, "-37": 0.88, "-47": 0.92, "-23": 0.95, "-31": 1.00, "-41": 1.03,
    "-43": 1.05, "-57": 1.12, "-21": 1.18, "-53": 1.20, "-11": 1.25, "-63": 1.30,
    "-17": 1.60, "-187": 2.00, "-181": 2.20,
}
# -71 starts at the cost of -63 (a hair above) but its volume term is 12 % dearer,
# so it is competitive in small sizes only.
COST_71 = (1.31, 1.12)


def price_row(base, material):
    a, b, c = base
    if material == "-71":
        k, b_mul = COST_71
        return (round_sig(a / k, 4), round_sig(b * b_mul, 4), round_sig(c / k, 4))
    k = COST_FACTOR[material]
    return (round_sig(a / k, 4), b, round_sig(c / k, 4))


def price(row, v):
    a, b, c = row
    return (b * v + 1.0) / (c * v + a)


# ---------------------------------------------------------------------------
# Checks

def parse_code(code):
    """Size name and material designation of a part code, as the part-number
    parser reads them after the letter expansion."""
    i = 0
    while i < len(code) and code[i].isdigit():
        i += 1
    check(0 < i < len(code), "code %s has no size digits or no letter" % code)
    digits, letter, rest = code[:i], code[i], code[i + 1:]
    check(letter in LETTERS and letter not in VARIANT_LETTERS, "code %s: bad letter" % code)
    designation = LETTERS[letter]
    j = 1
    while j < len(designation) and designation[j].isdigit():
        j += 1
    material, after = designation[:j], designation[j:]
    suffix = after[0] if after and after[0] in SUFFIXES else ""
    if rest:
        if rest[0] in VARIANT_LETTERS:
            check(len(rest) == 1 and not suffix, "code %s: bad variant" % code)
        else:
            check(len(rest) == 1 and rest in SUFFIXES and not suffix, "code %s: bad suffix" % code)
            suffix = rest
    return digits + suffix, material


def size_key(name):
    digits = name.rstrip(SUFFIXES)
    suffix = name[len(digits):]
    return (int(digits), "" if not suffix else suffix)


def check_ascending(names, what):
    keys = [size_key(n) for n in names]
    for k0, k1, n in zip(keys, keys[1:], names[1:]):
        check(k1 > k0, "%s sizes not ascending at %s" % (what, n))


def check_parts(parts, sizes, count, what):
    check(len(parts) == count, "%s: %d part rows, want %d" % (what, len(parts), count))
    index_of = {s["name"]: i for i, s in enumerate(sizes)}
    check(len(set(p[0] for p in parts)) == len(parts), "%s: duplicate codes" % what)
    last = -1
    for code, al, size_name, material in parts:
        check(len(code) <= 7, "%s %s: code longer than 7 characters" % (what, code))
        name, mat = parse_code(code)
        check(name == size_name and mat == material,
              "%s %s reads as %s %s" % (what, code, name, mat))
        check(name in index_of, "%s %s: size %s not in the size table" % (what, code, name))
        check(index_of[name] >= last, "%s %s: rows not in size order" % (what, code))
        last = index_of[name]
        size = sizes[index_of[name]]
        ideal = al_of(PERM[material], size["ac"], size["lm"])
        check(abs(al / ideal - 1.0) < 0.03, "%s %s: AL %g vs %g" % (what, code, al, ideal))


def check_toroid_dims(rows, what):
    for r in rows:
        name = r.get("name", r.get("size"))
        check(0 < r["id"] < r["od"] and r["ht"] > 0, "%s %s: bad dimensions" % (what, name))
        raw_ac = (r["od"] - r["id"]) / 2.0 * r["ht"] * CM2_PER_IN2
        check(0.95 < r["ac"] / raw_ac <= 1.0, "%s %s: Ac vs dimensions" % (what, name))
        check(abs(r["lm"] / toroid_lm(r["od"], r["id"]) - 1.0) < 0.005, "%s %s: Lm" % (what, name))
        check(r["ac"] >= 0.005, "%s %s: Ac below 0.005 cm2" % (what, name))


def run_checks(toroid_sizes, toroid_parts, ecore_sizes, ecore_parts, composites):
    check(len(toroid_sizes) + 1 == 66, "%d toroid sizes, want 65" % len(toroid_sizes))
    check(len(ecore_sizes) == 24, "%d E-core sizes, want 24" % len(ecore_sizes))
    check(len(composites) == 10, "%d composite rows, want 10" % len(composites))
    check_ascending([s["name"] for s in toroid_sizes], "toroid")
    check_ascending([s["name"] for s in ecore_sizes], "E-core")
    check_ascending([c["size"] for c in composites[::2]], "composite")
    for s in toroid_sizes:
        check(len(s["name"]) <= 7 and abs(s["od"] * 100 - s["digits"]) < 1, "toroid %s" % s["name"])
    check(0.11 <= toroid_sizes[0]["od"] <= 0.13 and 6.0 <= toroid_sizes[-1]["od"] <= 7.0,
          "toroid OD range")
    check_toroid_dims(toroid_sizes, "toroid")
    check_toroid_dims(composites, "composite")
    check_parts(toroid_parts, toroid_sizes, 446, "toroid")
    check_parts(ecore_parts, ecore_sizes, 152, "E-core")
    for code, _, _, _ in ecore_parts:
        check(parse_code(code)[1] in ECORE_PRICE_MATERIALS, "E-core %s: no E-core price" % code)

    for s in ecore_sizes:
        n = s["name"]
        check(s["A"] > s["F"] > s["E"] > 0 and s["B"] > s["D"] > 0 and s["C"] > 0, "E-core %s" % n)
        check(int(s["A"] * 100 + 1e-9) == s["digits"], "E-core %s: size is not A" % n)
        wa = s["D"] * (s["F"] - s["E"]) / 2.0 * CM2_PER_IN2
        check(abs(s["wa"] / wa - 1.0) < 0.01, "E-core %s: Wa vs dimensions" % n)
        check(abs(s["ac"] / (s["E"] * s["C"] * CM2_PER_IN2) - 1.0) < 0.01, "E-core %s: Ac" % n)
        lm = ecore_lm_inches(s["D"], s["E"], s["F"], s["A"]) * CM_PER_INCH
        check(abs(s["lm"] / lm - 1.0) < 0.01, "E-core %s: Lm" % n)
        check(abs(s["ve"] / (s["ac"] * s["lm"]) - 1.0) < 0.01, "E-core %s: Ve" % n)
    widths = [s["A"] for s in ecore_sizes]
    check(min(widths) < 1.25 and 1.25 in widths and max(widths) >= 3.05
          and any(1.25 < a < 1.68 for a in widths) and any(1.68 <= a < 3.05 for a in widths),
          "E-core widths do not span the bobbin classes")

    for i, c in enumerate(composites):
        check(c["material"] == ("-181" if i % 2 == 0 else "-187"), "composite row %d material" % i)
        check(c["size"] == composites[i - i % 2]["size"], "composite row %d not paired" % i)
        ideal = al_of(PERM[c["material"]], c["ac"], c["lm"])
        check(abs(c["al"] / ideal - 1.0) < 0.03, "composite row %d AL" % i)

    check_prices(toroid_sizes, ecore_sizes, composites)


def volume_grid(volumes):
    lo, hi = min(volumes), max(volumes)
    grid = sorted([lo * (hi / lo) ** (i / 400.0) for i in range(1, 400)] + list(volumes))
    return [v for i, v in enumerate(grid) if i == 0 or v > grid[i - 1] * (1.0 + 1e-9)]


def check_price_table(table, volumes, what):
    grid = volume_grid(volumes)
    for m, row in table.items():
        a, b, c = row
        check(a * b > c > 0, "%s %s: price falls with volume" % (what, m))
        prices = [price(row, v) for v in grid]
        check(all(p1 > p0 for p0, p1 in zip(prices, prices[1:])), "%s %s: not rising" % (what, m))
    regular = [m for m in table if m not in ("-181", "-187")]
    low_cost = [m for m in ("-23", "-37", "-47", "-51") if m in table]
    for v in grid:
        p = {m: price(row, v) for m, row in table.items()}
        tag = "%s at %.4g cm3: " % (what, v)
        check(all(p["-51"] < p[m] for m in table if m != "-51"), tag + "-51 not the cheapest")
        check(all(p["-17"] > p[m] for m in regular if m != "-17"), tag + "-17 not the dearest")
        check(all(p[m] < p["-31"] for m in low_cost), tag + "low-cost grade above -31")
        check(p["-41"] < p["-17"] and p["-43"] < p["-17"], tag + "-41/-43 not below -17")
        check(p["-63"] < p["-71"], tag + "-71 below -63")
        check(all(p[c] > p[m] for c in ("-181", "-187") if c in table for m in regular),
              tag + "composite not above powder iron")
    small = min(volumes)
    check(price(table["-71"], small) / price(table["-63"], small) < 1.03,
          what + ": -71 not competitive in small sizes")


def check_prices(toroid_sizes, ecore_sizes, composites):
    toroid_volumes = [s["ac"] * s["lm"] for s in toroid_sizes] + [c["ve"] for c in composites]
    ecore_volumes = [s["ve"] for s in ecore_sizes]
    toroid_table = {m: price_row(TOROID_BASE, m) for m in TOROID_PRICE_MATERIALS}
    ecore_table = {m: price_row(ECORE_BASE, m) for m in ECORE_PRICE_MATERIALS}
    check_price_table(toroid_table, toroid_volumes, "toroid price")
    check_price_table(ecore_table, ecore_volumes, "E-core price")
    smallest = price(toroid_table["-31"], min(toroid_volumes))
    two_inch = [s for s in toroid_sizes if s["name"] == "200"][0]
    mid = price(toroid_table["-31"], two_inch["ac"] * two_inch["lm"])
    largest = price(toroid_table["-31"], max(toroid_volumes))
    check(0.1 <= smallest <= 0.5 and 1.5 <= mid <= 6 and 15 <= largest <= 90,
          "toroid prices unrealistic: %.2f %.2f %.2f" % (smallest, mid, largest))


def check_materials():
    check(len(MATERIALS) == 18 and material_list.COMPOSITE == ["-181", "-187"],
          "eighteen materials, the composites last")
    regular = [(m, PERM[m]) for m in material_list.POWDER]
    perm = dict(regular)
    check([m for m, _ in regular] == ["-11", "-17", "-21", "-23", "-31", "-67", "-37", "-73",
                                      "-41", "-43", "-47", "-51", "-53", "-57", "-63", "-71"],
          "material order")
    check(max(perm, key=perm.get) == "-53", "-53 not the highest permeability")
    check(perm["-57"] == perm["-31"] and perm["-47"] > perm["-31"], "-57/-47 vs -31")
    check(perm["-71"] > perm["-63"] and perm["-23"] > perm["-17"], "-71/-63, -23/-17")
    lowest = sorted(perm, key=perm.get)
    check(set(lowest[:2]) == {"-11", "-21"}, "-11 and -21 not the lowest")
    check(set(lowest[:4]) == {"-11", "-17", "-21", "-23"}, "resonant grades not the lowest four")


# ---------------------------------------------------------------------------
# Output

def flt(x):
    s = "%.6g" % x
    if "." not in s and "e" not in s:
        s += ".0"
    return s + "f"


def cpp_file(header_lines, body_lines, includes=("catalog/catalog_tables.h",)):
    out = ["// SPDX-License-Identifier: GPL-3.0-or-later",
           "// Generated by tools/gen_catalog.py; change the script and rerun it."]
    out += ["// " + line if line else "//" for line in header_lines]
    out += ['#include "%s"' % name for name in includes]
    out += ["", "namespace kestrova {", "",
            "// clang-format off"]
    out += body_lines
    out += ["// clang-format on", "", "}  // namespace kestrova", ""]
    return "\n".join(out)


def table_lines(declaration, rows):
    cells = [[c + "," for c in row[:-1]] + [row[-1]] for row in rows]
    ncol = max(len(r) for r in cells)
    width = [max(len(r[i]) for r in cells if i < len(r)) for i in range(ncol)]
    lines = [declaration + " = {"]
    for r in cells:
        text = " ".join(c.ljust(width[i]) if i < len(r) - 1 else c for i, c in enumerate(r))
        lines.append("    {" + text + "},")
    lines.append("};")
    return lines


def quote(s):
    return '"%s"' % s


def render(toroid_sizes, toroid_parts, ecore_sizes, ecore_parts, composites):
    files = {}
    rows = [[quote(s["name"]), flt(s["ac"]), flt(s["lm"]), flt(s["id"]), flt(s["od"]), flt(s["ht"])]
            for s in toroid_sizes]
    rows.append(['""', "0.0f", "0.0f", "0.0f", "0.0f", "0.0f"])
    files["toroid_sizes.cpp"] = cpp_file([
        "Toroid sizes: the size is the OD in hundredths of an inch, a suffix letter marks",
        "a variant of the same OD with another height or wall. OD, ID, HT in inches.",
        "Lm = pi (OD - ID) / ln(OD / ID) and Ac = 0.97 (OD - ID) / 2 HT (the 0.97 allows for",
        "the edge radius), both converted to cm. The last row is the empty terminator.",
    ], ["// Size, Ac cm2, Lm cm, ID, OD, HT inch"]
        + table_lines("const ToroidSize ToroidSizeTable[ToroidSizeCount]", rows))

    def part_rows(parts):
        return [[quote(code), flt(al)] for code, al, _, _ in parts]

    files["toroid_parts.cpp"] = cpp_file([
        "Toroid parts in size order: size digits, material letter, then an optional",
        "coating variant (v, w, x) or size suffix. AL = 4 pi mu_i Ac / Lm nH per turn",
        "squared from the size row and the initial permeability, to three significant",
        "figures (whole nH from 100 nH). The -17/55 letters q, r, s, t take the AL of -17 on",
        "the plain, A, B and C size.",
    ], table_lines("const PartCode ToroidPartTable[ToroidPartCount]", part_rows(toroid_parts)))

    rows = [[quote(s["name"])] + [flt(s[k]) for k in "ABCDEF"]
            + [flt(s["lm"]), flt(s["ac"]), flt(s["ve"]), flt(s["wa"])] for s in ecore_sizes]
    files["ecore_sizes.cpp"] = cpp_file([
        "E-core sets: the size is A in hundredths of an inch, H a taller window. A to F in",
        "inches; the outer legs and the back are half as wide as the centre leg E.",
        "Ac = E C, Lm = 2 (D + (F - E) / 2) + pi (A - F) / 2 (flux-path midline with",
        "rounded corners), Ve = Ac Lm, Wa = D (F - E) / 2 (the window on one side of the",
        "centre leg, which every turn passes through), converted to cm, cm2, cm3.",
    ], ["// Size, A, B, C, D, E, F inch, Lm cm, Ac cm2, Ve cm3, Wa cm2"]
        + table_lines("const ECoreSize ECoreSizeTable[ECoreSizeCount]", rows))

    files["ecore_parts.cpp"] = cpp_file([
        "E-core parts in size order: size digits, material letter, optional H.",
        "AL = 4 pi mu_i Ac / Lm nH per turn squared of the ungapped set, three significant",
        "figures (whole nH from 100 nH).",
    ], table_lines("const PartCode ECorePartTable[ECorePartCount]", part_rows(ecore_parts)))

    rows = [[quote(c["size"]), flt(c["al"]), flt(c["od"]), flt(c["id"]), flt(c["ht"]),
             flt(c["lm"]), flt(c["ac"]), flt(c["ve"])] for c in composites]
    files["composite_cores.cpp"] = cpp_file([
        "Composite rings, one pair per size: even rows -181, odd rows -187. OD, ID, HT",
        "in inches; Lm, Ac as for the toroids, Ve = Ac Lm, AL = 4 pi mu_i Ac / Lm nH.",
    ], ["// Size, AL nH, OD, ID, HT inch, Lm cm, Ac cm2, Ve cm3"]
        + table_lines("const CompositeCore CompositeCoreTable[CompositeCoreCount]", rows))

    rows = [[quote(m), flt(p)] for m, p in MATERIALS]
    slots = material_list.SELECTABLE
    files["catalog_materials.cpp"] = cpp_file([
        "Relative initial permeability of each catalog material, the same values as",
        "the permeability model data, and the materials the user can select, in the",
        "order of the design state's material slots. Both from tools/material_list.py.",
    ], ["static_assert(CatalogMaterialCount == %d);" % len(rows)]
        + table_lines("const CatalogMaterial CatalogMaterialTable[CatalogMaterialCount]", rows)
        + ["", "static_assert(SelectableMaterials == %d);" % len(slots),
           "const char* const MaterialSlotDesignations[SelectableMaterials] = {"]
        + ["    %s," % quote(m) for m in slots] + ["};"],
        includes=["catalog/catalog_tables.h", "state/design_state.h"])

    def price_lines(name, count, base, materials):
        rows = [[quote(m)] + [flt(x) for x in price_row(base, m)] for m in materials]
        return table_lines("const PriceRow %s[%s]" % (name, count), rows)

    files["core_prices.cpp"] = cpp_file([
        "Price in US dollars = (PriceB V + 1) / (PriceC V + PriceA), V in cm3. One base",
        "curve per shape scaled by a cost factor per material (A and C divided by it);",
        "-71 also has a dearer volume term. Rising with volume since A B > C.",
    ], ["// Designation, PriceA, PriceB, PriceC"]
        + price_lines("ToroidPriceTable", "ToroidPriceCount", TOROID_BASE, TOROID_PRICE_MATERIALS)
        + [""]
        + price_lines("ECorePriceTable", "ECorePriceCount", ECORE_BASE, ECORE_PRICE_MATERIALS))
    return files


def main(argv):
    toroid_sizes = make_toroid_sizes()
    toroid_parts = make_toroid_parts(toroid_sizes)
    ecore_sizes = make_ecore_sizes()
    ecore_parts = make_ecore_parts(ecore_sizes)
    composites = make_composites()
    try:
        check_materials()
        run_checks(toroid_sizes, toroid_parts, ecore_sizes, ecore_parts, composites)
    except CatalogError as error:
        sys.exit("gen_catalog: check failed: %s (toroid parts %d, E-core parts %d)"
                 % (error, len(toroid_parts), len(ecore_parts)))
    if "--check" in argv:
        print("gen_catalog: all checks passed")
        return
    out_root = ROOT
    if "--out" in argv:
        out_root = os.path.abspath(argv[argv.index("--out") + 1])
    os.makedirs(os.path.join(out_root, CATALOG_DIR), exist_ok=True)
    for name, text in render(toroid_sizes, toroid_parts, ecore_sizes, ecore_parts,
                             composites).items():
        with open(os.path.join(out_root, CATALOG_DIR, name), "w", encoding="ascii") as out:
            out.write(text)
        print("wrote " + os.path.join(CATALOG_DIR, name))


if __name__ == "__main__":
    main(sys.argv[1:])
