#!/usr/bin/python3
"""Checks what each folder's library calls against tools/layers.txt.

    check_links.py --table tools/layers.txt [--nm nm] FOLDER=LIBRARY.a ...

A folder's objects may use the symbols of its own library and of the folders its row, allow
and temporary lines name; a call into any other folder's library fails, naming the object,
the symbol and the folder it lives in. This catches what the include check cannot see: a
function declared by hand instead of through its header. Inline and template code, defined
weakly wherever it is used, belongs to no library and is not checked here.
"""

import argparse
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

STRONG = set("TDBRC")  # defined here and nowhere else; weak (W, V, u) is everyone's


def symbols(nm, library):
    """Returns ({symbol: object} defined strongly, [(object, symbol)] undefined)."""
    out = subprocess.run([nm, "-g", "-P", library], check=True, capture_output=True, text=True).stdout
    defined, undefined = {}, []
    member = pathlib.Path(library).name
    for line in out.splitlines():
        fields = line.split()
        if not fields:
            continue
        if fields[0].endswith(":") or (len(fields) == 1 and line.endswith(":")):
            member = fields[0].rstrip(":").split("[")[-1].rstrip("]")
            continue
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            undefined.append((member, name))
        elif kind in STRONG:
            defined.setdefault(name, member)
    return defined, undefined


def demangle(names):
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(names)


def allowed_folders(table, folder):
    below = set(table.rows.get(folder, set()))
    below.update(check_layers.folder_of(header) for (source, header) in table.exceptions
                 if check_layers.folder_of(source) == folder)
    return below | {folder}


def check(table, libraries, nm="nm"):
    """libraries: {folder: path of its static library}. Returns the problems, one line each."""
    owner = {}
    uses = {}
    for folder, library in libraries.items():
        defined, undefined = symbols(nm, library)
        for name in defined:
            owner.setdefault(name, folder)
        uses[folder] = undefined
    found = []
    for folder, undefined in uses.items():
        may = allowed_folders(table, folder)
        for member, name in undefined:
            home = owner.get(name)
            if home and home not in may:
                found.append((folder, member, name, home))
    readable = demangle([name for _, _, name, _ in found])
    return [f"{folder}/ ({member}) uses {shown}, defined in {home}/, which the row of {folder} in "
            f"{table.path} does not allow" for (folder, member, _, home), shown in zip(found, readable)]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", type=pathlib.Path, required=True)
    parser.add_argument("--nm", default="nm")
    parser.add_argument("libraries", nargs="+", metavar="FOLDER=LIBRARY")
    args = parser.parse_args(argv)
    try:
        table = check_layers.Table(args.table.name, args.table.read_text(encoding="utf-8"))
    except (OSError, check_layers.TableError) as error:
        print(error, file=sys.stderr)
        return 2
    libraries = dict(item.split("=", 1) for item in args.libraries)
    unknown = sorted(set(libraries) - set(table.rows))
    if unknown:
        print(f"no row in {args.table.name} for {', '.join(unknown)}", file=sys.stderr)
        return 2
    return check_layers.report(check(table, libraries, args.nm), f"call(s) across the layers in {args.table.name}",
                               f"{len(libraries)} libraries call only what {args.table.name} allows")


if __name__ == "__main__":
    sys.exit(main())
