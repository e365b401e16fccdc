#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a kestrova-cli manual page against the program's --help.

    python3 tools/check_manpage.py KESTROVA_CLI PAGE    (PAGE may be gzipped)

The page must have one section per subcommand that --help lists, and each
section must name exactly the options that subcommand's --help names (besides
--help itself). Prints what differs and exits 1. Standard library only.
"""

import gzip
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def help_text(program, *args):
    return subprocess.run([program, *args, "--help"], check=True, capture_output=True,
                          text=True).stdout


def subcommands(program):
    text = help_text(program)
    listed = text.split("Subcommands:", 1)[1] if "Subcommands:" in text else ""
    return [m.group(1) for m in re.finditer(r"^  ([a-z][a-z-]*)\s", listed, re.M)]


def help_options(program, name):
    text = help_text(program, name)
    options = set()
    for line in text.split("Options:", 1)[-1].splitlines():
        # Only the option's own term, not the options its description mentions.
        if re.match(r"^  -", line):
            options.update(OPTION.findall(re.split(r"\s{2,}", line.strip())[0]))
    return options - {"--help"}


def page_sections(page):
    text = page.replace("\\-", "-").replace("\\&", "")
    sections = {}
    for block in re.split(r"^\.SS ", text, flags=re.M)[1:]:
        name, _, body = block.partition("\n")
        terms = re.findall(r"^\.TP\n\.B (.*)$", body, re.M)
        sections[name.strip()] = set(o for term in terms for o in OPTION.findall(term))
    return sections


def main(argv):
    program, path = argv
    raw = open(path, "rb").read()
    page = (gzip.decompress(raw) if raw[:2] == b"\x1f\x8b" else raw).decode("utf-8")
    sections = page_sections(page)
    problems = []
    names = subcommands(program)
    if not names:
        problems.append("--help lists no subcommands")
    for name in sorted(set(sections) - set(names)):
        problems.append("the page documents '%s', which --help does not list" % name)
    for name in names:
        if name not in sections:
            problems.append("the page has no section for '%s'" % name)
            continue
        expected = help_options(program, name)
        for option in sorted(expected - sections[name]):
            problems.append("%s: %s is missing from the page" % (name, option))
        for option in sorted(sections[name] - expected):
            problems.append("%s: the page names %s, which --help does not" % (name, option))
    for problem in problems:
        print("check_manpage: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
