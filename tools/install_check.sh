#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a user gets: exactly the expected
# files, the native libraries found in the prefix, a command that loads no window library and
# hands a request for windows to the installed program with windows, and an installed program
# that finds its "Libraries" from its own place and changes nothing under the prefix. The
# build's own program must still find the build's "Libraries".
#
# Usage: install_check.sh BUILD_FOLDER LIBDIR LIBEXECDIR
#   (relative: where the native libraries go, and where the program with windows goes)
set -euo pipefail
build="$1"
libdir="$2"
libexecdir="$3"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() {
    echo "install check: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="$work/expected"
{
    echo bin/vorlane
    echo "$libexecdir/vorlane-gui"
    for library in Runemill Linefold Hatchway; do echo "$libdir/lib$library.so"; done
    echo share/applications/vorlane.desktop
    for size in 16 24 32 48 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/vorlane.png"; done
    (cd "$build/bin" && find Libraries -type f) | sed 's|^|share/vorlane/|'
} | LC_ALL=C sort >"$expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/found"
diff -u "$expected" "$work/found" || fail "the installed files differ from the expected list"

writable="$(find "$prefix/share/vorlane/Libraries" -type f -perm /222)"
[ -z "$writable" ] || fail "files of Libraries are writable: $writable"

# The program with windows links every native library; the command those its filters use.
for program in "$libexecdir/vorlane-gui" bin/vorlane; do
    for library in Runemill Linefold Hatchway; do
        found="$(ldd "$prefix/$program" | awk -v name="lib$library.so" '$1 == name { print $3 }')"
        [ -z "$found" ] && [ "$program" = bin/vorlane ] && [ "$library" != Runemill ] && continue
        [ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$prefix/$libdir/lib$library.so")" ] ||
            fail "$program: lib$library.so is not found in $prefix/$libdir (ldd: ${found:-not found})"
    done
done
windowed="$(ldd "$prefix/bin/vorlane" | grep -E 'libQt6(Gui|Widgets|PrintSupport)|libX11|libXtst' || true)"
[ -z "$windowed" ] || fail "the command loads window libraries: $windowed"

snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before="$(snapshot)"

# Runs a program from / as a user with an empty home, on a session bus of its own so that no
# running Vorlane takes the request.
as_user() {
    local home="$work/home"
    mkdir -p "$home"
    (cd / && env -u VORLANE_CONFIG_DIR -u VORLANE_CACHE_DIR -u VORLANE_LIBRARIES_DIR -u DISPLAY \
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen \
        dbus-run-session -- "$@")
}
sort_lines() { as_user "$1" --filter "Sort Lines" --string $'pear\napple\nfig\n'; }
want=$'apple\nfig\npear'
[ "$(sort_lines "$prefix/bin/vorlane")" = "$want" ] ||
    fail "the installed program did not sort with the shipped filters"
# Only the program with windows looks at the files it is to open.
told="$(as_user "$prefix/bin/vorlane" "$work/absent.txt" 2>&1 || true)"
[[ "$told" == *"$work/absent.txt: no such file."* ]] ||
    fail "the installed command did not hand a request for windows over: $told"
[ "$before" = "$(snapshot)" ] || fail "running the installed program changed the prefix"
[ "$(sort_lines "$build/bin/vorlane")" = "$want" ] ||
    fail "the build's program did not find its own Libraries"
echo "install check passed"
