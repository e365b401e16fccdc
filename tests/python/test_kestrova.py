# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python module against the command line: the same documents, the same
refusals, and calls that do not depend on what ran before them."""

import contextlib
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import kestrova

CLI = os.environ["KESTROVA_CLI"]
SOURCE_DIR = os.environ["KESTROVA_SOURCE_DIR"]


def cli_args(values):
    """Keywords as command-line options: max_rise=40 -> --max-rise 40."""
    args = []
    for key, value in values.items():
        args += ["--" + key.replace("_", "-"), str(value)]
    return args


def run_cli(args):
    return subprocess.run([CLI] + args, capture_output=True, text=True)


def cli_json(args):
    result = run_cli(args + ["--format", "json"])
    if result.returncode != 0:
        raise AssertionError(result.stderr)
    return json.loads(result.stdout)


def cli_refusal(args):
    """The one stderr line of a refused command, without the program's name."""
    result = run_cli(args)
    assert result.returncode == 2, (args, result.returncode, result.stderr)
    return result.stderr.rstrip("\n").removeprefix("kestrova-cli: ")


def csv_rows(options):
    """The designs of 'design --format csv', each cell read as the module reads it."""
    result = run_cli(["design"] + cli_args(options) + ["--format", "csv"])
    lines = list(csv.reader(io.StringIO(result.stdout)))

    def value(cell):
        for kind in (int, float):
            with contextlib.suppress(ValueError):
                return kind(cell)
        return cell if cell else None

    return [{h: value(c) for h, c in zip(lines[0], line)} for line in lines[1:]]


BUCK = dict(app="dc-biased", inductance=100, current=5, peak_voltage=12, output_voltage=5,
            frequency=100)

DESIGNS = [
    BUCK,
    dict(BUCK, shape="ecore", stack=2, max_rise=50, units="metric", gauge_standard="metric"),
    dict(app="powerline", shape="toroid", inductance=10000, inductance_min=20000, current=2,
         current_min=0.2, frequency=60),
    dict(app="resonant", inductance=20, current=5, peak_voltage=100),
    dict(app="pfc-boost", shape="ecore", inductance=500, current=4, peak_voltage=340,
         output_voltage=400, frequency=100, materials="-31,-57"),
]

ANALYSES = [
    dict(app="dc-biased", part="T106-31", gauge=17, turns=65, current=5, peak_voltage=12,
         output_voltage=5, frequency=100),
    dict(app="dc-biased", part="E125-57 x2", gauge=16, turns=17, current=8, peak_voltage=24,
         output_voltage=12, frequency=50, ambient=55, units="mixed"),
    dict(app="resonant", part="T106-31", gauge="# 16", turns=20, current=2, frequency=200,
         strands=2),
]


class AgainstTheCommandLine(unittest.TestCase):
    def test_designs_are_the_command_lines_documents(self):
        for options in DESIGNS:
            with self.subTest(**{k: str(v) for k, v in options.items()}):
                run = kestrova.design(**options)
                messages = run.pop("Messages")
                rows = run.pop("Rows")
                self.assertEqual(run, cli_json(["design"] + cli_args(options)))
                self.assertIsInstance(messages, list)
                self.assertEqual(rows, csv_rows(options)[: run["DesignCount"]])

    def test_analyses_are_the_command_lines_report_rows(self):
        for options in ANALYSES:
            with self.subTest(part=options["part"], app=options["app"]):
                report = kestrova.analyze(**options)
                self.assertEqual(report["Rows"], cli_json(["analyze"] + cli_args(options)))
                self.assertEqual(len(report["Rows"]), 32)

    def test_reference_commands(self):
        self.assertEqual(kestrova.catalog("ecore"), cli_json(["catalog", "--shape", "ecore"]))
        self.assertEqual(kestrova.wire("awg", "gauge", "000"),
                         cli_json(["wire", "--standard", "awg", "--by", "gauge", "000"]))
        self.assertEqual(kestrova.material_curve("-31", "core-loss", frequency=50000, points=7),
                         cli_json(["material", "-31", "--curve", "core-loss", "--frequency",
                                   "50000", "--points", "7"]))
        aging = dict(material="-31", bac=300, frequency=100000, ac=0.65, ambient=55,
                     loss_mw=1500, surface=30, volume=4, exponent=0.833)
        self.assertEqual(kestrova.aging(**aging), cli_json(["aging"] + cli_args(aging)))
        # Nothing found is None, where the command line exits 1.
        self.assertIsNone(kestrova.wire("awg", "area", 0.5))
        self.assertIsNone(kestrova.material_curve("-181", "ac-flux"))

    def test_refusals_carry_the_command_lines_message(self):
        cases = [
            ("design", dict(BUCK, inductance="abc")),
            ("design", dict(BUCK, max_rise=900)),
            ("design", dict(BUCK, materials="-99")),
            ("design", dict(app="resonant", inductance=20, current=5, peak_voltage=100,
                            frequency=50)),
            ("design", dict(BUCK, stack="123456789012")),
            ("analyze", dict(ANALYSES[0], part="T106")),
            ("analyze", dict(ANALYSES[0], ambient=-300)),
            ("analyze", dict(ANALYSES[0], part="T106-31 x2", stack=3)),
            ("aging", dict(material="-31", bac=300, frequency=100000, ac=0.65, ambient=55,
                           loss_mw=0, surface=30, volume=4, exponent=0.833)),
        ]
        for command, options in cases:
            with self.subTest(command=command, **{k: str(v) for k, v in options.items()}):
                with self.assertRaises(ValueError) as refused:
                    getattr(kestrova, command)(**options)
                self.assertEqual(str(refused.exception),
                                 cli_refusal([command] + cli_args(options)))
        with self.assertRaises(ValueError) as refused:
            kestrova.wire("awg", "diameter", -1)
        self.assertEqual(str(refused.exception),
                         cli_refusal(["wire", "--standard", "awg", "--by", "diameter", "-1"]))
        with self.assertRaises(ValueError) as refused:
            kestrova.material_curve("-99", "dc-bias")
        self.assertEqual(str(refused.exception),
                         cli_refusal(["material", "-99", "--curve", "dc-bias"]))

    def test_keywords_and_values_python_refuses(self):
        with self.assertRaises(TypeError):
            kestrova.design(**BUCK, max_rize=40)
        with self.assertRaises(TypeError):
            kestrova.analyze(app="dc-biased", part="T106-31", gauge=17)
        with self.assertRaises(TypeError):
            kestrova.design(**dict(BUCK, current=True))
        with self.assertRaisesRegex(ValueError, "^--app: 'dc' is not one of dc-biased, "):
            kestrova.design(app="dc")

    def test_texts_and_counts_no_front_end_may_pass_on(self):
        # A NUL would cut the text where it becomes a C string; a lone surrogate has
        # no UTF-8 form; 10**30 fits no count; one point spreads over no interval.
        with tempfile.TemporaryDirectory() as folder:
            spice = os.path.join(folder, "sp.cir")
            cases = [
                ("analyze", dict(ANALYSES[0], part="T106-31\x00zz"), "^part: .*NUL"),
                ("analyze", dict(ANALYSES[0], spice=spice + "\x00.txt"), "^spice: .*NUL"),
                ("analyze", dict(ANALYSES[0], part="T106-\ud800"), "^part: .*surrogate"),
                ("design", dict(BUCK, inductance="10\x000"), "^inductance: .*NUL"),
            ]
            for command, options, message in cases:
                with self.subTest(command=command, **{k: ascii(v) for k, v in options.items()}):
                    with self.assertRaisesRegex(ValueError, message):
                        getattr(kestrova, command)(**options)
            self.assertEqual(os.listdir(folder), [])
        for points in (1, 0, 61, 10**30, -10**30):
            with self.subTest(points=points):
                with self.assertRaisesRegex(
                        ValueError, "^--points: '%d' is not a whole number from 2 to 60" % points):
                    kestrova.material_curve("-31", "dc-bias", points=points)
        self.assertEqual(len(kestrova.material_curve("-31", "dc-bias", points=2)), 2)

    def test_a_failed_analysis_raises_its_message(self):
        with self.assertRaises(ValueError) as failed:
            kestrova.analyze(**dict(ANALYSES[0], part="T106-99"))
        result = run_cli(["analyze"] + cli_args(dict(ANALYSES[0], part="T106-99")))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(str(failed.exception), result.stderr.rstrip("\n"))


class Messages(unittest.TestCase):
    def test_a_runs_messages_are_returned_not_printed(self):
        options = dict(BUCK, inductance=100000, current=50)
        code = ("import kestrova, json; r = kestrova.design(**json.loads(%r)); "
                "print(json.dumps(r['Messages']))" % json.dumps(options))
        child = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                               env=dict(os.environ))
        self.assertEqual(child.returncode, 0, child.stderr)
        self.assertEqual(child.stderr, "")
        messages = json.loads(child.stdout)
        self.assertTrue(messages)
        # The command line prints each as "TITLE: text", then its own verdict.
        printed = run_cli(["design"] + cli_args(options)).stderr.splitlines()
        self.assertEqual(["%s: %s" % (m["Title"], m["Text"]) for m in messages], printed[:-1])


class FreshState(unittest.TestCase):
    def test_equal_calls_give_equal_results_whatever_ran_between(self):
        first = kestrova.design(**BUCK)
        first_analysis = kestrova.analyze(**ANALYSES[0])
        # Runs that leave state behind: a raised strand count, a stack, other units,
        # a material selection, an analysis of another application, a refusal.
        kestrova.design(app="resonant", inductance=20, current=5, peak_voltage=100)
        kestrova.design(**DESIGNS[1])
        kestrova.design(**DESIGNS[4])
        kestrova.analyze(**ANALYSES[2])
        with self.assertRaises(ValueError):
            kestrova.design(**dict(BUCK, max_rise=900))
        self.assertEqual(kestrova.design(**BUCK), first)
        self.assertEqual(kestrova.analyze(**ANALYSES[0]), first_analysis)


class WorkedExample(unittest.TestCase):
    def test_the_example_of_the_documentation_runs(self):
        with open(os.path.join(SOURCE_DIR, "docs", "python.md"), encoding="utf-8") as doc:
            text = doc.read()
        blocks = [b for b in re.findall(r"```python\n(.*?)```", text, re.S) if "pandas" not in b]
        self.assertEqual(len(blocks), 1)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            exec(compile(blocks[0], "docs/python.md", "exec"), {})
        self.assertIn("refused: --inductance: DATA ENTRY ERROR", printed.getvalue())


class SpiceFromPython(unittest.TestCase):
    def test_spice_keyword_writes_the_command_lines_model(self):
        with tempfile.TemporaryDirectory() as directory:
            by_module = os.path.join(directory, "module.cir")
            by_cli = os.path.join(directory, "cli.cir")
            kestrova.analyze(**ANALYSES[0], spice=by_module)
            result = run_cli(["analyze"] + cli_args(ANALYSES[0]) + ["--spice", by_cli])
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(by_module) as a, open(by_cli) as b:
                self.assertEqual(a.read(), b.read())

    def test_a_file_that_cannot_be_written_is_an_os_error_and_keeps_the_old_one(self):
        with tempfile.TemporaryDirectory() as directory:
            kept = os.path.join(directory, "kept.cir")
            with open(kept, "w") as old:
                old.write("old")
            os.chmod(kept, 0o444)
            for path in (kept, os.path.join(directory, "missing", "m.cir")):
                with self.assertRaisesRegex(OSError, "spice: .*cannot be saved"):
                    kestrova.analyze(**ANALYSES[0], spice=path)
            with open(kept) as old:
                self.assertEqual(old.read(), "old")
            self.assertEqual(sorted(os.listdir(directory)), ["kept.cir"])


class OutputsAndInputsFromPython(unittest.TestCase):
    def test_design_outputs_are_the_command_lines_files(self):
        with tempfile.TemporaryDirectory() as directory:
            by_module = {k: os.path.join(directory, "module." + k) for k in ("mas", "cir", "kid")}
            by_cli = {k: os.path.join(directory, "cli." + k) for k in ("mas", "cir")}
            kestrova.design(**BUCK, row=3, mas=by_module["mas"], spice=by_module["cir"],
                            save=by_module["kid"])
            result = run_cli(["design"] + cli_args(BUCK) +
                             ["--row", "3", "--mas", by_cli["mas"], "--spice", by_cli["cir"]])
            self.assertEqual(result.returncode, 0, result.stderr)
            for kind in ("mas", "cir"):
                with open(by_module[kind]) as a, open(by_cli[kind]) as b:
                    self.assertEqual(a.read(), b.read(), kind)
            # The saved run's row and the MAS document analyse alike.
            from_file = kestrova.analyze(design_file=by_module["kid"], row=3)
            from_mas = kestrova.analyze(app="dc-biased", mas=by_module["mas"])
            self.assertEqual(from_file["Rows"], from_mas["Rows"])
            self.assertEqual(from_mas["Rows"], cli_json(["analyze", "--app", "dc-biased",
                                                         "--mas", by_cli["mas"]]))

    def test_output_and_input_refusals(self):
        with tempfile.TemporaryDirectory() as directory:
            with self.assertRaisesRegex(ValueError, "--row: the run has no design row 45"):
                kestrova.design(**BUCK, row=45, mas=os.path.join(directory, "x.json"))
            with self.assertRaisesRegex(TypeError, "row: expected a whole number"):
                kestrova.design(**BUCK, row="3")
            not_mas = os.path.join(directory, "not.json")
            with open(not_mas, "w") as file:
                file.write("{}")
            with self.assertRaisesRegex(ValueError, "--mas: .*not.json: no magnetic"):
                kestrova.analyze(app="dc-biased", mas=not_mas)
            with self.assertRaisesRegex(TypeError, "not both"):
                kestrova.analyze(design_file=not_mas, part="T106-31")

    def test_docstrings_list_the_keywords(self):
        for function, keywords in ((kestrova.design, ("inductance", "uH", "row", "mas")),
                                   (kestrova.analyze, ("design_file", "kHz", "mas"))):
            for keyword in keywords:
                self.assertIn(keyword, function.__doc__)


if __name__ == "__main__":
    unittest.main()
