#!/usr/bin/python3
"""Checks every include of one folder's header from another folder against tools/layers.txt.

    check_layers.py [--root DIR] [--table FILE] [--matrix]

Fails, naming file:line, on an include that neither the including folder's row nor an
allow/temporary line permits, on a folder with C++ files and no row, on rows that form a
cycle, and on allow/temporary lines that no include needs any more. --matrix prints the
folder x folder include counts as a Markdown table instead of checking.
"""

import argparse
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^<>"]+)[>"]')
ROW = re.compile(r"^([A-Za-z0-9_]+):(.*)$")
EXCEPTION = re.compile(r"^(allow|temporary)\s+(\S+)\s+->\s+(\S+?)(?::\s*(.*))?$")


class TableError(Exception):
    pass


class Table:
    def __init__(self, path, text):
        self.path = path
        self.rows = {}  # folder -> set of folders it may include
        self.row_lines = {}
        self.exceptions = {}  # (file, header) -> (kind, line number)
        self.unchecked = set()
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = f"{path}:{number}"
            exception = EXCEPTION.match(line)
            row = ROW.match(line)
            if exception:
                kind, source, header, reason = exception.groups()
                if kind == "allow" and not reason:
                    raise TableError(f"{where}: an allow line needs its reason after a colon")
                if "/" not in source or "/" not in header:
                    raise TableError(f"{where}: expected FILE -> HEADER, both under a folder")
                if (source, header) in self.exceptions:
                    raise TableError(f"{where}: {source} -> {header} is listed twice")
                self.exceptions[(source, header)] = (kind, number)
            elif row and row.group(1) == "unchecked":
                self.unchecked.update(row.group(2).split())
            elif row:
                folder = row.group(1)
                if folder in self.rows:
                    raise TableError(f"{where}: a second row for {folder}")
                self.rows[folder] = set(row.group(2).split())
                self.row_lines[folder] = number
            else:
                raise TableError(f"{where}: cannot read \"{raw.strip()}\"")
        for folder, below in self.rows.items():
            for name in sorted(below - set(self.rows)):
                raise TableError(f"{path}:{self.row_lines[folder]}: {folder} names {name}, which has no row")
            if folder in below:
                raise TableError(f"{path}:{self.row_lines[folder]}: {folder} names itself")
        self._check_acyclic()
        for (source, header), (kind, number) in self.exceptions.items():
            src, dst = folder_of(source), folder_of(header)
            if src not in self.rows or dst not in self.rows:
                raise TableError(f"{path}:{number}: {source} -> {header}: both folders need a row")
            if dst in self.rows[src]:
                raise TableError(f"{path}:{number}: {source} -> {header} is allowed by the row of {src} already")

    def _check_acyclic(self):
        state = {}  # folder -> "open" while on the path, "done" after

        def visit(folder, path):
            state[folder] = "open"
            for below in sorted(self.rows[folder]):
                if state.get(below) == "open":
                    cycle = path[path.index(below):] + [below]
                    raise TableError(f"{self.path}: the rows form a cycle: {' -> '.join(cycle)}")
                if below not in state:
                    visit(below, path + [below])
            state[folder] = "done"

        for folder in sorted(self.rows):
            if folder not in state:
                visit(folder, [folder])

    def allows(self, source, header):
        return folder_of(header) in self.rows[folder_of(source)] or (source, header) in self.exceptions


def folder_of(path):
    return path.split("/", 1)[0]


def is_source(path):
    name = path.name[:-3] if path.name.endswith(".in") else path.name
    return pathlib.PurePath(name).suffix in SOURCE_SUFFIXES


def cross_folder_includes(root, table):
    """Yields (file, line number, header) for each include of another folder's header, and
    the names of top-level folders holding C++ that have no row."""
    unknown = set()
    found = []
    for top in sorted(p for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")):
        if top.name in table.unchecked:
            continue
        for path in sorted(top.rglob("*")):
            if not path.is_file() or not is_source(path):
                continue
            if top.name not in table.rows:
                unknown.add(top.name)
                break
            rel = path.relative_to(root).as_posix()
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    header = m.group(1)
                    target = folder_of(header)
                    if "/" in header and target in table.rows and target != top.name:
                        found.append((rel, number, header))
    return found, sorted(unknown)


def check(root, table):
    """Returns the problems, one line each."""
    includes, unknown = cross_folder_includes(root, table)
    problems = [f"{name}/: C++ files in a folder with no row in {table.path} (add a row, or list it as unchecked)"
                for name in unknown]
    used = set()
    for source, number, header in includes:
        if (source, header) in table.exceptions:
            used.add((source, header))
        elif not table.allows(source, header):
            problems.append(f"{source}:{number}: includes {header}, but the row of {folder_of(source)} in "
                            f"{table.path} does not allow {folder_of(header)}")
    for key, (kind, number) in sorted(table.exceptions.items(), key=lambda item: item[1][1]):
        if key not in used:
            problems.append(f"{table.path}:{number}: no include of {key[1]} in {key[0]} any more; remove the line")
    return problems


def matrix(root, table):
    includes, _ = cross_folder_includes(root, table)
    counts = collections.Counter((folder_of(s), folder_of(h)) for s, _, h in includes)
    sources = sorted({s for s, _ in counts})
    targets = sorted({t for _, t in counts})
    lines = ["| from \\ to | " + " | ".join(targets) + " |", "|---" * (len(targets) + 1) + "|"]
    for s in sources:
        lines.append(f"| {s} | " + " | ".join(str(counts[(s, t)] or "") for t in targets) + " |")
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=ROOT)
    parser.add_argument("--table", type=pathlib.Path)
    parser.add_argument("--matrix", action="store_true")
    args = parser.parse_args(argv)
    table_path = args.table or args.root / "tools" / "layers.txt"
    try:
        shown = table_path.relative_to(args.root).as_posix()
    except ValueError:
        shown = str(table_path)
    try:
        table = Table(shown, table_path.read_text(encoding="utf-8"))
    except (OSError, TableError) as error:
        print(error, file=sys.stderr)
        return 2
    if args.matrix:
        print(matrix(args.root, table))
        return 0
    return report(check(args.root, table), f"problem(s) with the layers in {shown}",
                  f"every include between folders follows {shown}")


def report(problems, what, passed):
    """Prints each problem and their count under `what`, or `passed`; the exit status."""
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f"{len(problems)} {what}", file=sys.stderr)
        return 1
    print(passed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
