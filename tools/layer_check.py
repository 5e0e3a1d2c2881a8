#!/usr/bin/env python3
"""Checks the layering rules that the build alone cannot see, and lists the include edges.

- Every include of a file of the tree names it from the project root ("core/text/osMemoryBlock.h"),
  so that each include line shows its layer. A native library is self-contained: its own files
  include each other by name, and the rest of the program includes its C headers (the ones it
  exports) by name, as it would any library's.
- Code outside the native layer includes none of a native library's headers but the ones it
  exports; the test helpers it exports to tests are included by tests alone. The native libraries themselves may share header-only code, so that they decode text
  alike.
- Nothing below the windows layer includes a Qt Widgets header.
- The text core, the filters and the library show no dialog: they answer a failure with its
  message, and a window shows it, so they include none of the dialog functions.
- No layer includes a higher one, and the include edges between layers (the top-level folders,
  and every folder of ui/) form no cycle.
- Inside each folder of ACYCLIC_FOLDERS, the files of one name (a header and its source) take
  part in no include cycle through three or more names: a loop such as menubar, routing,
  application items and back lets no file be read, built or tested without all the others. A
  class and a helper that include each other (a menu and its entries) are one unit and pass.
- Nothing below the windows layer names a dialog class (QDialog, QMessageBox, QFileDialog...): a
  lower layer tells its owner what to show, and a window shows it.
- The document below the document window (its text, history and tasks: the
  WINDOWLESS_FOLDERS of ui/) builds without Qt Widgets and tells its owner what to show: it is
  held to the three rules above as the layers below the windows are.
- A process-wide slot (a ServiceSlot) is filled only by the application: the composition root
  and what it builds in app/, so that no lower layer and no constructor of a window installs
  itself. The application object's own slot is filled by the one installer that the runs of the
  composition root make, so that the application does not install itself either.
The composition root, the test harness, tests and benchmarks may use every layer and are only
held to the first rule and the last.

Usage: layer_check.py [--list] SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR LIBRARY_FOLDER=EXPORTED_FOLDER...
                      [LIBRARY_FOLDER+tests=TEST_EXPORTED_FOLDER...]
--list prints every edge between layers with the number of includes behind it.
"""
import pathlib
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
# Lowest first, as the design's layers table has them from the bottom up.
LAYERS = ("native", "platform", "common", "core", "filters", "library", "app", "ui")
BELOW_WINDOWS = LAYERS[:-1]
ANSWERING_LAYERS = ("core", "filters", "library")
WINDOWLESS_FOLDERS = ("ui/editor/model", "ui/editor/tasks", "ui/editor/history")
DIALOG_HEADERS = ("common/CommonDialogs.h", "common/CommonDialogsPresenter.h")
# The folders held to untangled files; a folder joins once its loops are gone.
ACYCLIC_FOLDERS = ("filters/script", "platform/script", "ui/editor/control",
                   "ui/editor/document", "ui/menus")
MAY_USE_EVERY_LAYER = ("app/main.cpp", "app/WindowedMain.cpp", "app/WindowLayer.cpp",
                       "app/WindowLayer.h", "platform/testing/", "bench/")
DIALOG_CLASS = re.compile(r"\bQ\w*(?:Dialog|MessageBox)\b")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
SLOT_TEMPLATE = "platform/runtime/ServiceSlot.h"
SLOT_DECLARATION = re.compile(r"\bServiceSlot<[^;]*?>\s+(\w+)\s*[;{=]")
SCOPED_FILL = re.compile(r"\bServiceSlot<[^;]*?>::Scoped\b")
FILLED_BY = ("app/", "platform/testing/", "bench/")
APPLICATION_SLOT = re.compile(r"\bServiceSlot<\s*Vorlane\s*>\s+(\w+)\s*[;{=]")
APPLICATION_SCOPED_FILL = re.compile(r"\bServiceSlot<\s*Vorlane\s*>::Scoped\b")
APPLICATION_FILLED_BY = ("app/application/InstalledVorlane.h", "platform/testing/", "bench/")


def sources(root):
    for path in sorted(root.rglob("*")):
        if path.suffix in (".h", ".cpp") and not any(
            part.startswith("build") or part.startswith(".") for part in path.relative_to(root).parts
        ):
            yield path, path.relative_to(root).as_posix()


def is_test(relative):
    return re.search(r"_(x11)?test\.(cpp|h)$|TestSupport\.h$", relative) is not None


def fills_outside(code, declaration, scoped, filled_by):
    """(file, slot) for every slot of the declaration filled outside filled_by and tests."""
    names = {name for text in code.values() for name in declaration.findall(text)}
    if not names:
        return []
    fill = re.compile(r"\b(" + "|".join(sorted(names)) + r")\s*\.\s*(?:Install|Reset)\s*\(")
    found = []
    for relative, text in sorted(code.items()):
        if relative == SLOT_TEMPLATE or relative.startswith(filled_by) or is_test(relative):
            continue
        found += [(relative, name) for name in sorted(set(fill.findall(text)))]
        if scoped.search(text):
            found.append((relative, "a scoped installer"))
    return found


def slot_fills(files):
    """(file, slot, who may) for every slot filled where only the application and tests may fill
    one, and for the application's own slot filled outside its installer and tests."""
    code = {relative: COMMENT.sub("", path.read_text(encoding="utf-8", errors="replace"))
            for path, relative in files.items()}
    who = {found: "the composition root in app/"
           for found in fills_outside(code, SLOT_DECLARATION, SCOPED_FILL, FILLED_BY)}
    who.update({found: APPLICATION_FILLED_BY[0]
                for found in fills_outside(code, APPLICATION_SLOT, APPLICATION_SCOPED_FILL,
                                           APPLICATION_FILLED_BY)})
    return [(relative, slot, who[relative, slot]) for relative, slot in sorted(who)]


def windowless(relative):
    """Whether the file lies below the windows layer, or in a folder of it that has no window."""
    return (relative.split("/", 1)[0] in BELOW_WINDOWS
            or relative.rsplit("/", 1)[0] in WINDOWLESS_FOLDERS)


def answers(relative):
    """Whether the file answers its failures and notices for a window to show."""
    return (relative.split("/", 1)[0] in ANSWERING_LAYERS
            or relative.rsplit("/", 1)[0] in WINDOWLESS_FOLDERS)


def layer_of(relative):
    """The top-level folder, or for the windows layer the file's own folder."""
    parts = relative.split("/")
    return "/".join(parts[:-1]) if parts[0] == "ui" else parts[0]


def rank(layer):
    return LAYERS.index(layer.split("/", 1)[0])


def cycles(edges):
    """The sets of layers that reach one another through their includes (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while component[-1:] != [node]:
                component.append(stack.pop())
                on_stack.discard(component[-1])
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def unit_of(relative):
    """A header and its source as one: the path without its extension."""
    return relative.rsplit(".", 1)[0]


def main(arguments):
    listing = "--list" in arguments
    arguments = [a for a in arguments if a != "--list"]
    root = pathlib.Path(arguments[0]).resolve()
    widgets = {p.name for p in pathlib.Path(arguments[1]).iterdir()}
    exported, for_tests, shown = {}, {}, defaultdict(set)
    for argument in arguments[2:]:
        folder, exports = argument.split("=", 1)
        names = {p.name for p in pathlib.Path(exports).iterdir()}
        if folder.endswith("+tests"):
            folder = folder.removesuffix("+tests")
            for_tests.update({name: folder for name in names})
        else:
            exported.update({name: folder for name in names})
        shown[folder] |= names
    private = {folder: {p.name for p in (root / folder).glob("*.h")} - names
               for folder, names in shown.items()}
    files = dict(sources(root))
    tree = {relative for _, relative in files.items()}
    by_name = defaultdict(list)
    for relative in tree:
        by_name[relative.rsplit("/", 1)[-1]].append(relative)
    faults = []
    edges = defaultdict(lambda: defaultdict(list))
    units = defaultdict(lambda: defaultdict(list))
    for path, relative in files.items():
        text = path.read_text(encoding="utf-8", errors="replace")
        free = (relative.startswith(MAY_USE_EVERY_LAYER) or is_test(relative)
                or relative.split("/", 1)[0] not in LAYERS)
        native = relative.startswith("native/")
        if not free and windowless(relative) and DIALOG_CLASS.search(COMMENT.sub("", text)):
            faults.append(f"{relative}: names the dialog class "
                          f"{DIALOG_CLASS.search(COMMENT.sub('', text)).group(0)} below ui/; "
                          f"a window shows what this layer tells it")
        for bracket, name in INCLUDE.findall(text):
            base = name.rsplit("/", 1)[-1]
            if bracket == "<":
                if base in widgets and windowless(relative) and not free:
                    faults.append(f"{relative}: includes the Qt Widgets header {name} below ui/")
                continue
            if name in tree:
                target = name
                if target.startswith("native/") and not native:
                    faults.append(f"{relative}: includes {name}, inside a native library; "
                                  f"only its C headers are public, included by name")
                    continue
            elif native or name in exported:
                continue
            elif name in for_tests:
                if not is_test(relative):
                    faults.append(f"{relative}: includes {name}, a test helper of "
                                  f"{for_tests[name]}")
                continue
            else:
                found = by_name.get(base, [])
                if any(base in private.get(f.rsplit("/", 1)[0], ()) for f in found):
                    faults.append(f"{relative}: includes {name}, internal to a native library")
                elif found:
                    faults.append(f"{relative}: includes \"{name}\"; name it from the root "
                                  f"({' or '.join(sorted(found))})")
                continue
            if free:
                continue
            folder = relative.rsplit("/", 1)[0]
            if (folder in ACYCLIC_FOLDERS and folder == target.rsplit("/", 1)[0]
                    and unit_of(relative) != unit_of(target)):
                units[unit_of(relative)][unit_of(target)].append(f"{relative} -> {target}")
            source_layer, target_layer = layer_of(relative), layer_of(target)
            if target in DIALOG_HEADERS and answers(relative):
                faults.append(f"{relative}: includes {target}; {source_layer}/ answers its "
                              f"failures for a window to show")
            if source_layer == target_layer:
                continue
            edges[source_layer][target_layer].append(f"{relative} -> {target}")
            if rank(target_layer) > rank(source_layer):
                faults.append(f"{relative}: includes {target} of the higher layer {target_layer}")
    if listing:
        for source in sorted(edges):
            for target in sorted(edges[source]):
                print(f"{source} -> {target} ({len(edges[source][target])})")
    for component in cycles(edges):
        steps = [f"  {edges[source][target][0]}"
                 for source in component for target in component if target in edges[source]]
        faults.append("include cycle between " + ", ".join(component) + ":\n" + "\n".join(steps))
    for relative, slot, who in slot_fills(files):
        faults.append(f"{relative}: fills {slot}; only {who} and tests fill it")
    for component in (c for c in cycles(units) if len(c) > 2):
        steps = [f"  {units[source][target][0]}"
                 for source in component for target in component if target in units[source]]
        faults.append("include cycle between the files " + ", ".join(component) + ":\n" +
                      "\n".join(steps))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
