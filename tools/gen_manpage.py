#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the kestrova-cli manual page from the program's own --help texts.

    python3 tools/gen_manpage.py KESTROVA_CLI TEMPLATE OUTPUT

TEMPLATE (data/kestrova-cli.1.in) holds the hand-written sections; its line
@COMMANDS@ is replaced by one section per subcommand, taken from
`kestrova-cli SUBCOMMAND --help`: its description, usage, arguments and
options. The build runs this, so the page always lists the options the program
has; tests/install checks the installed page against --help.
Standard library only.
"""

import re
import subprocess
import sys

ENTRY = re.compile(r"^  (\S.*?)(?:\s{2,}(\S.*))?$")


def help_text(program, *args):
    return subprocess.run([program, *args, "--help"], check=True, capture_output=True,
                          text=True).stdout


def sections(text):
    """Splits a help text into its description, usage line and named sections
    of (term, description) entries."""
    lines = text.splitlines()
    description, usage, named, current = [], "", {}, None
    for line in lines:
        if line.startswith("Usage: "):
            usage = line[len("Usage: "):]
        elif not usage:
            description.append(line)
        elif re.match(r"^[A-Z][A-Za-z]*:$", line):
            current = named.setdefault(line[:-1], [])
        elif current is not None and line.strip():
            match = ENTRY.match(line)
            if match and not line.startswith(" " * 4):
                current.append([match.group(1).strip(), match.group(2) or ""])
            elif current:  # continuation of the previous entry's description
                current[-1][1] = (current[-1][1] + " " + line.strip()).strip()
    return " ".join(description).strip(), usage, named


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in ".'" else text


def command_section(program, name):
    description, usage, named = sections(help_text(program, name))
    out = [".SS %s" % roff(name), roff(description), ".PP", ".B " + roff(usage), ".RS"]
    for heading in ("Positionals", "Options"):
        for term, text in named.get(heading, []):
            if term.startswith("-h,--help"):
                continue
            out += [".TP", ".B " + roff(term), roff(text)]
    out.append(".RE")
    return out


def main(argv):
    program, template, output = argv
    _, _, named = sections(help_text(program))
    commands = [term.split()[0] for term, _ in named.get("Subcommands", [])]
    if not commands:
        sys.exit("gen_manpage: %s --help lists no subcommands" % program)
    body = []
    for name in commands:
        body += command_section(program, name)
    page = open(template, encoding="utf-8").read().replace("@COMMANDS@\n", "\n".join(body) + "\n")
    with open(output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main(sys.argv[1:])
