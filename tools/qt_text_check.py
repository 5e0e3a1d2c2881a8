#!/usr/bin/env python3
"""Checks that text crosses between UTF-8 and QString through common/QtText alone.

Qt's own UTF-8 and UCS-4 decodings take a leading U+FEFF for a byte-order mark and drop it, so a
text handed to Qt by any of them can come back shorter. Every conversion of the program's text
(and of file names, which are UTF-8 bytes here) goes through QtText::fromUtf8, QtText::toUtf8 and
QtText::fromCodePoint; this check finds any other conversion call in the program's sources.
Tests, the test harness and benchmarks are not held to it: they build their inputs and print
their failures with Qt's calls, and the roads they test are the program's.

The few calls that copy bytes which are no text (base64 digits, percent-encoded bytes, byte
arrays of the bus, HTTP header fields) or that sit below the helper's layer are listed in ALLOWED
with the reason; an entry that no longer matches a line is itself reported, so the list stays as
short as the tree.

Usage: qt_text_check.py SOURCE_ROOT
"""
import pathlib
import re
import sys

CONVERSION = re.compile(
    r"QString::(fromStdString|fromUtf8|fromUcs4|fromLocal8Bit)\s*\("
    r"|\.(toStdString|toUtf8|toLocal8Bit)\s*\(\s*\)")
HELPER = ("common/QtText.h", "common/QtText.cpp")
EXEMPT = ("platform/testing/", "bench/", "native/")

# (file, text of the line's call, or "" for every call of the file) -> why it converts no program
# text through Qt.
ALLOWED = {
    ("common/UUID.cpp", "toBase64().toStdString()"): "base64 digits, ASCII bytes",
    ("app/application/VorlaneRecentFiles.cpp", "toStdString()"):
        "bytes of base64 and of the file names it encodes, copied as bytes",
    ("app/ipc/dbus/VorlaneBus.cpp", "toStdString()"):
        "file names and texts travel over the bus as byte arrays, copied as bytes",
    ("filters/script/cQNFBasicScriptContextMethods.cpp", "PercentEncoding"):
        "percent encoding works on bytes, which stay bytes whatever they hold",
    ("filters/script/http/HttpTransferModule.cpp", "name.toStdString()"):
        "HTTP header fields are bytes, copied as bytes",
    ("platform/desktop/DesktopFonts.cpp", ""):
        "platform/ lies below common/; font family names only",
}


def is_test(relative, text):
    """A test, or a header that only tests include (it includes GoogleTest)."""
    return (re.search(r"_(x11)?test\.(cpp|h)$|TestSupport\.h$", relative) is not None
            or "#include <gtest/" in text)


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if (path.suffix in (".h", ".cpp")
                and not any(part.startswith(("build", ".")) for part in relative.split("/"))
                and relative not in HELPER and not relative.startswith(EXEMPT)):
            text = path.read_text(encoding="utf-8", errors="replace")
            if not is_test(relative, text):
                yield relative, text


def main(arguments):
    root = pathlib.Path(arguments[0]).resolve()
    faults = []
    used = set()
    for relative, text in sources(root):
        for number, line in enumerate(text.splitlines(), 1):
            if not CONVERSION.search(line):
                continue
            allowed = [key for key in ALLOWED if key[0] == relative and key[1] in line]
            if allowed:
                used.update(allowed)
                continue
            faults.append(f"{relative}:{number}: converts text outside common/QtText: "
                          f"{line.strip()}")
    for key in sorted(set(ALLOWED) - used):
        faults.append(f"{key[0]}: the allowed call \"{key[1]}\" is no longer there; "
                      f"remove its entry")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
