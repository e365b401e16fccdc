#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Validates the MAS documents kestrova-cli writes against the class-A schema bundle.

Usage: check_mas_documents.py KESTROVA_CLI SCHEMA_FOLDER

Writes one document of each application and core shape, validates each with
jsonschema, resolving every $ref from the schema folder (no network), then checks
that a document with a required member removed is refused by the same check.
"""
import copy
import json
import pathlib
import subprocess
import sys
import tempfile

import jsonschema

DESIGNS = {
    "dc-biased toroid": "--app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
    "--output-voltage 5 --frequency 100",
    "dc-biased E-core stack": "--app dc-biased --shape ecore --stack 2 --inductance 100 "
    "--current 5 --peak-voltage 12 --output-voltage 5 --frequency 100",
    "controlled-swing": "--app controlled-swing --inductance 100 --inductance-min 200 --current 5 "
    "--current-min 1 --peak-voltage 12 --output-voltage 5 --frequency 100",
    "wide-swing composite": "--app wide-swing --inductance 100 --inductance-min 400 --current 5 "
    "--current-min 0.5 --peak-voltage 12 --output-voltage 5 --frequency 100",
    "pfc-boost": "--app pfc-boost --inductance 500 --current 5 --peak-voltage 170 "
    "--output-voltage 400 --frequency 100",
    "powerline": "--app powerline --inductance 5000 --inductance-min 6000 --current 5 "
    "--current-min 1 --frequency 60",
    "resonant": "--app resonant --inductance 20 --current 5 --peak-voltage 100",
}
ANALYSIS = ("--app dc-biased --part E100-17 --gauge 18 --turns 30 --current 3 "
            "--peak-voltage 12 --output-voltage 5 --frequency 100")

# Members the schemas require, one from each part of the document.
REQUIRED = [
    ("magnetic", "coil", "functionalDescription", 0, "numberTurns"),
    ("inputs", "designRequirements", "magnetizingInductance"),
    ("inputs", "operatingPoints", 0, "conditions", "ambientTemperature"),
    ("magnetic", "core", "functionalDescription", "gapping"),
    ("outputs", 0, "coreLosses", "methodUsed"),
]


def validator(folder):
    schemas = {}
    for path in folder.rglob("*.json"):
        schema = json.loads(path.read_text())
        schemas[schema["$id"]] = schema
    root = schemas["https://psma.com/mas/conformance/class-A.json"]
    cls = jsonschema.validators.validator_for(root)
    try:  # jsonschema 4.18 and later resolve through a registry
        from referencing import Registry, Resource

        registry = Registry().with_resources(
            (uri, Resource.from_contents(schema)) for uri, schema in schemas.items())
        return cls(root, registry=registry)
    except ImportError:
        resolver = jsonschema.RefResolver(root["$id"], root, store=schemas)
        return cls(root, resolver=resolver)


def errors(check, document):
    return [e.message for e in check.iter_errors(document)]


def main():
    cli, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    check = validator(folder)
    failures = []
    documents = {}
    with tempfile.TemporaryDirectory() as scratch:
        commands = {name: ["design", *args.split(), "--row", "0"] for name, args in DESIGNS.items()}
        commands["analysis"] = ["analyze", *ANALYSIS.split()]
        for name, command in commands.items():
            path = pathlib.Path(scratch) / "design.json"
            run = subprocess.run([cli, *command, "--mas", str(path)], capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{name}: kestrova-cli exit {run.returncode}: {run.stderr}")
                continue
            documents[name] = json.loads(path.read_text())
    for name, document in documents.items():
        for message in errors(check, document):
            failures.append(f"{name}: {message}")
    # The check can fail: without a required member the same document is invalid.
    document = documents.get("dc-biased toroid")
    for member in REQUIRED if document else []:
        broken = copy.deepcopy(document)
        node = broken
        for key in member[:-1]:
            node = node[key]
        del node[member[-1]]
        if not errors(check, broken):
            failures.append("valid without " + ".".join(map(str, member)))
    shapes = {d["magnetic"]["core"]["functionalDescription"]["type"] for d in documents.values()}
    if shapes != {"toroidal", "twoPieceSet"}:
        failures.append(f"core types written: {sorted(shapes)}")
    for line in failures:
        print(line)
    print(f"{len(documents)} documents checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
