# SPDX-License-Identifier: GPL-3.0-or-later
"""The eighteen catalog materials: the one list the generators read.

tools/gen_catalog.py writes from it the catalog material table and the material
slots of the design state (src/catalog/catalog_materials.cpp);
tools/gen_materials.py fits its per-material models to the same permeabilities.
The command line and the design state take the selectable materials from the
generated slots, so a material added or renumbered here reaches every table.
"""

from collections import namedtuple

# kind: "powder" for the iron-powder grades, "composite" for the powder/ferrite
# composite rings. selectable: offered in the material selection and in its
# slots of the design state (-67, -73 and the composites are not).
Material = namedtuple("Material", "designation initial_perm kind selectable")

# Catalog order: the order of the catalog material table and of the lookups.
MATERIALS = [
    Material("-11", 10, "powder", True),
    Material("-17", 25, "powder", True),
    Material("-21", 14, "powder", True),
    Material("-23", 33, "powder", True),
    Material("-31", 60, "powder", True),
    Material("-67", 40, "powder", False),
    Material("-37", 38, "powder", True),
    Material("-73", 45, "powder", False),
    Material("-41", 40, "powder", True),
    Material("-43", 46, "powder", True),
    Material("-47", 75, "powder", True),
    Material("-51", 58, "powder", True),
    Material("-53", 90, "powder", True),
    Material("-57", 60, "powder", True),
    Material("-63", 52, "powder", True),
    Material("-71", 66, "powder", True),
    Material("-181", 280, "composite", False),
    Material("-187", 175, "composite", False),
]

DESIGNATIONS = [m.designation for m in MATERIALS]
INITIAL_PERM = {m.designation: m.initial_perm for m in MATERIALS}
POWDER = [m.designation for m in MATERIALS if m.kind == "powder"]
COMPOSITE = [m.designation for m in MATERIALS if m.kind == "composite"]
SELECTABLE = [m.designation for m in MATERIALS if m.selectable]
