#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a user gets: exactly the expected
# files, the native libraries found in the prefix, and an installed program that finds its
# "Libraries" from its own place and changes nothing under the prefix. The build's own program
# must still find the build's "Libraries".
#
# Usage: install_check.sh BUILD_FOLDER LIBDIR   (LIBDIR: where the native libraries go, relative)
set -euo pipefail
build="$1"
libdir="$2"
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
    for library in Runemill Linefold Hatchway; do echo "$libdir/lib$library.so"; done
    echo share/applications/vorlane.desktop
    for size in 16 24 32 48 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/vorlane.png"; done
    (cd "$build/bin" && find Libraries -type f) | sed 's|^|share/vorlane/|'
} | LC_ALL=C sort >"$expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/found"
diff -u "$expected" "$work/found" || fail "the installed files differ from the expected list"

writable="$(find "$prefix/share/vorlane/Libraries" -type f -perm /222)"
[ -z "$writable" ] || fail "files of Libraries are writable: $writable"

for library in Runemill Linefold Hatchway; do
    found="$(ldd "$prefix/bin/vorlane" | awk -v name="lib$library.so" '$1 == name { print $3 }')"
    [ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$prefix/$libdir/lib$library.so")" ] ||
        fail "lib$library.so is not found in $prefix/$libdir (ldd: ${found:-not found})"
done

snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before="$(snapshot)"

# Runs a program from / as a user with an empty home, on a session bus of its own so that no
# running Vorlane takes the request.
sort_lines() {
    local home="$work/home"
    mkdir -p "$home"
    (cd / && env -u VORLANE_CONFIG_DIR -u VORLANE_CACHE_DIR -u VORLANE_LIBRARIES_DIR -u DISPLAY \
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" \
        dbus-run-session -- "$1" --filter "Sort Lines" --string $'pear\napple\nfig\n')
}
want=$'apple\nfig\npear'
[ "$(sort_lines "$prefix/bin/vorlane")" = "$want" ] ||
    fail "the installed program did not sort with the shipped filters"
[ "$before" = "$(snapshot)" ] || fail "running the installed program changed the prefix"
[ "$(sort_lines "$build/bin/vorlane")" = "$want" ] ||
    fail "the build's program did not find its own Libraries"
echo "install check passed"
