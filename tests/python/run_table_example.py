#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the pandas and matplotlib example of docs/python.md in a scratch folder
and checks that it printed the table and drew the plot.

Usage: run_table_example.py SOURCE_DIR (the module on PYTHONPATH)
"""
import contextlib
import io
import os
import pathlib
import re
import sys
import tempfile


def main():
    doc = pathlib.Path(sys.argv[1], "docs", "python.md").read_text(encoding="utf-8")
    blocks = [b for b in re.findall(r"```python\n(.*?)```", doc, re.S) if "pandas" in b]
    if len(blocks) != 1:
        print(f"{len(blocks)} pandas examples in docs/python.md")
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        os.chdir(scratch)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            exec(compile(blocks[0], "docs/python.md", "exec"), {})
        plot = pathlib.Path(scratch, "loss-vs-volume.png")
        drawn = plot.exists() and plot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    text = printed.getvalue()
    print(text)
    if "Loss" not in text or not drawn:
        print("the example printed no table or drew no plot")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
