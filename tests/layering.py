#!/usr/bin/env python3
"""The layering rule, checked over the source tree.

Each folder of src/ may include headers of its own layer and of the layers
below it only; the core includes no Qt header, and the session none of Qt
Widgets (it links Qt Core and Qt GUI only):

    core <- session <- widgets <- dialogs <- mainwindow <- app

Beside src/:

    tools/karvel-dump  karvel_dumpjson (the files of its source list in
                       tools/karvel-dump/CMakeLists.txt, and their headers)
                       includes the core and its own headers, no Qt; the
                       karvel-dump program also the session and Qt Core and
                       GUI, no Qt Widgets header and no layer above the
                       session
    bench              anything: every layer and karvel_dumpjson
    fuzz               the core and karvel_dumpjson only, no Qt; the targets of the
                       data file's and the settings' readers any layer, no Qt Widgets

Usage: layering.py SOURCE_DIR [--qt-includes DIR...] [--links TARGET LIB...].
The Qt include folders, when given, name the Qt Widgets headers the session
and karvel-dump must not include (the folder ending in QtWidgets); without
them only <QtWidgets/...> is caught. --links gives a program's libraries,
direct and inherited, as CMake links them: karvel-dump must link no library
above the session and not Qt Widgets.
"""

import argparse
import pathlib
import re
import sys

LAYERS = ["core", "session", "widgets", "dialogs", "mainwindow", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".cpp", ".in")
# The libraries a program may not link, by program.
FORBIDDEN_LINKS = {
    "karvel-dump": {"karvel_widgets", "karvel_dialogs", "karvel_mainwindow", "Qt6::Widgets", "Qt::Widgets"},
}


def widgets_headers(include_dirs):
    """The names of the headers in the Qt Widgets include folder."""
    names = set()
    for folder in include_dirs:
        path = pathlib.Path(folder)
        if path.name == "QtWidgets" and path.is_dir():
            names.update(entry.name for entry in path.iterdir())
    return names


def dumpjson_files(folder):
    """The files of karvel_dumpjson: its source list and their headers."""
    text = (folder / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"set\(KARVEL_DUMPJSON_SRCS\s+([^)]*)\)", text)
    if not match:
        raise SystemExit(f"{folder}/CMakeLists.txt: no KARVEL_DUMPJSON_SRCS list")
    names = set()
    for source in match.group(1).split():
        names.add(source)
        names.add(pathlib.Path(source).with_suffix(".h").name)
    return {name for name in names if (folder / name).is_file()}


class Area:
    """A folder of files and what they may include."""

    def __init__(self, name, files, layers, local, qt):
        self.name = name
        self.files = files  # the paths checked
        self.layers = set(layers)  # the layers of src/ it may include
        self.local = set(local)  # the names it may include by file name alone
        self.qt = qt  # "none", "no-widgets" or "any"


def files_in(folder):
    return [path for path in sorted(folder.rglob("*")) if path.suffix in SOURCES and path.is_file()]


def areas(top):
    src = top / "src"
    found = []
    for index, layer in enumerate(LAYERS):
        qt = {"core": "none", "session": "no-widgets"}.get(layer, "any")
        found.append(Area(f"src/{layer}", files_in(src / layer), LAYERS[: index + 1], [], qt))
    dump = top / "tools" / "karvel-dump"
    library = dumpjson_files(dump)
    program = [path for path in files_in(dump) if path.name not in library]
    found.append(Area("karvel_dumpjson", [dump / name for name in sorted(library)], ["core"], library, "none"))
    found.append(Area("tools/karvel-dump", program, ["core", "session"], {p.name for p in files_in(dump)}, "no-widgets"))
    bench = top / "bench"
    found.append(Area("bench", files_in(bench), LAYERS, library | {p.name for p in files_in(bench)}, "any"))
    fuzz = top / "fuzz"
    # The targets of the readers above the core build over Qt Core alone.
    over_qt = {"gamedata_fuzz.cpp", "settings_fuzz.cpp"}
    plain = [path for path in files_in(fuzz) if path.name not in over_qt]
    found.append(Area("fuzz", plain, ["core"], library | {p.name for p in files_in(fuzz)}, "none"))
    found.append(Area("fuzz over Qt Core", [fuzz / name for name in sorted(over_qt)], LAYERS, [], "no-widgets"))
    return found


def check_includes(area, widgets):
    failures = []
    for path in area.files:
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            folder = name.split("/", 1)[0]
            where = f"{path}:{number}: {name}"
            if kind == '"':
                if folder in LAYERS:
                    if folder not in area.layers:
                        failures.append(f"{where}: {area.name} must not include src/{folder}")
                elif name not in area.local:
                    failures.append(f"{where}: {area.name} includes by file name only its own headers and karvel_dumpjson's")
                continue
            is_qt = name.startswith("Q")
            if is_qt and area.qt == "none":
                failures.append(f"{where}: {area.name} includes no Qt header")
            if area.qt == "no-widgets" and (folder == "QtWidgets" or name in widgets):
                failures.append(f"{where}: {area.name} includes no Qt Widgets header")
    return failures


def check_links(links):
    failures = []
    for program, libraries in links:
        forbidden = FORBIDDEN_LINKS.get(program, set())
        for library in libraries:
            if library in forbidden:
                failures.append(f"{program} links {library}: it may link no library above the session")
    return failures


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the layering rule.")
    parser.add_argument("top", type=pathlib.Path)
    parser.add_argument("--qt-includes", nargs="*", default=[])
    parser.add_argument("--links", nargs="+", action="append", default=[], metavar=("TARGET", "LIB"))
    args = parser.parse_args(argv)
    widgets = widgets_headers(args.qt_includes)
    failures = []
    for area in areas(args.top):
        if not area.files:
            failures.append(f"{area.name}: no files found")
        failures += check_includes(area, widgets)
    failures += check_links([(entry[0], entry[1:]) for entry in args.links])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
