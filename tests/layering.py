#!/usr/bin/env python3
"""The layering rule, checked over the source tree.

Each folder of src/ may include headers of its own layer and of the layers
below it only; the core includes no Qt header, and the session none of Qt
Widgets (it links Qt Core and Qt GUI only):

    core <- session <- widgets <- dialogs <- mainwindow <- app

Usage: layering.py SOURCE_DIR [QT_INCLUDE_DIR...]. The Qt include folders,
when given, name the Qt Widgets headers the session must not include (the
folder ending in QtWidgets); without them only <QtWidgets/...> is caught.
"""

import pathlib
import re
import sys

LAYERS = ["core", "session", "widgets", "dialogs", "mainwindow", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def widgets_headers(include_dirs):
    """The names of the headers in the Qt Widgets include folder."""
    names = set()
    for folder in include_dirs:
        path = pathlib.Path(folder)
        if path.name == "QtWidgets" and path.is_dir():
            names.update(entry.name for entry in path.iterdir())
    return names


def main(top, include_dirs):
    src = pathlib.Path(top) / "src"
    widgets = widgets_headers(include_dirs)
    failures = []
    for index, layer in enumerate(LAYERS):
        allowed = set(LAYERS[: index + 1])
        for path in sorted((src / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".in"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                folder = name.split("/", 1)[0]
                if kind == '"' and folder in LAYERS and folder not in allowed:
                    failures.append(f"{path}:{number}: {name}: src/{layer} must not include src/{folder}")
                if layer == "core" and kind == "<" and name.startswith("Q"):
                    failures.append(f"{path}:{number}: {name}: the core includes no Qt header")
                if layer == "session" and kind == "<" and (folder == "QtWidgets" or name in widgets):
                    failures.append(f"{path}:{number}: {name}: the session includes no Qt Widgets header")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
