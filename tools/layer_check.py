#!/usr/bin/env python3
"""Checks the include rules that the build alone cannot see.

- Code outside the native layer includes none of a native library's headers but the ones it
  exports (its C interface): the names in the library's exported folder of the build tree. The
  native libraries themselves may share header-only code, so that they decode text alike.
- Nothing below the windows layer includes a Qt Widgets header, apart from the composition root,
  the test harness and tests, which may use every layer.

Usage: layer_check.py SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR LIBRARY_FOLDER=EXPORTED_FOLDER...
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
BELOW_WINDOWS = ("common", "core", "filters", "library", "app", "platform", "native")
MAY_USE_EVERY_LAYER = ("app/main.cpp", "app/WindowLayer.cpp", "platform/testing/")


def sources(root):
    for path in sorted(root.rglob("*")):
        if path.suffix in (".h", ".cpp") and not any(
            part.startswith("build") or part.startswith(".") for part in path.relative_to(root).parts
        ):
            yield path, path.relative_to(root).as_posix()


def is_test(relative):
    return re.search(r"_(x11)?test\.(cpp|h)$|TestSupport\.h$|/testing/", relative) is not None


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    widgets = {p.name for p in pathlib.Path(sys.argv[2]).iterdir()}
    libraries = {}
    for argument in sys.argv[3:]:
        folder, exported = argument.split("=", 1)
        internal = {p.name for p in (root / folder).glob("*.h")}
        libraries[folder] = internal - {p.name for p in pathlib.Path(exported).iterdir()}
    faults = []
    for path, relative in sources(root):
        text = path.read_text(encoding="utf-8", errors="replace")
        for bracket, name in INCLUDE.findall(text):
            base = name.rsplit("/", 1)[-1]
            if bracket == '"':
                for folder, private in libraries.items():
                    if base in private and not relative.startswith("native/"):
                        faults.append(f"{relative}: includes {name}, internal to {folder}")
            elif (
                base in widgets
                and relative.split("/", 1)[0] in BELOW_WINDOWS
                and not relative.startswith(MAY_USE_EVERY_LAYER)
                and not is_test(relative)
            ):
                faults.append(f"{relative}: includes the Qt Widgets header {name} below ui/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
