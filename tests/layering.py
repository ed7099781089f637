#!/usr/bin/env python3
"""The layering rule, checked over the source tree.

Each folder of src/ may include headers of its own layer and of the layers
below it only, and the core includes no Qt header:

    core <- widgets <- dialogs <- mainwindow <- app
"""

import pathlib
import re
import sys

LAYERS = ["core", "widgets", "dialogs", "mainwindow", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def main(top):
    src = pathlib.Path(top) / "src"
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
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
