#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a user gets: exactly the expected
# files, the native libraries found in the prefix, a command that loads no window library, no
# network library and no D-Bus library and hands a request for windows to the installed program
# with windows, a script's web request served by the installed transfer module (and a clear error
# without it), a session bus reached through the installed bus client module only when one is
# there (and a clear error without the module), no run path that names the working folder, and an
# installed program that finds its "Libraries" from its own place and changes nothing under the
# prefix. The build's own program must still find the build's "Libraries".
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
    for library in Runemill Linefold Hatchway VorlaneBusClient VorlaneHttp; do echo "$libdir/lib$library.so"; done
    echo share/applications/vorlane.desktop
    for size in 16 24 32 48 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/vorlane.png"; done
    (cd "$build/bin" && find Libraries -type f) | sed 's|^|share/vorlane/|'
} | LC_ALL=C sort >"$expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/found"
diff -u "$expected" "$work/found" || fail "the installed files differ from the expected list"

# No run path, built or installed, holds an empty entry: the loader would search the working
# folder there for the libraries.
for binary in "$build"/bin/vorlane "$build"/bin/vorlane-gui "$build"/bin/*.so "$prefix/bin/vorlane" \
    "$prefix/$libexecdir/vorlane-gui" "$prefix/$libdir"/*.so; do
    runpath="$(readelf -d "$binary" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')"
    [ -n "$runpath" ] || continue
    case ":$runpath:" in
    *::*) fail "$binary has an empty entry in its run path ($runpath)" ;;
    esac
done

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
for program in bin/vorlane "$libexecdir/vorlane-gui"; do
    network="$(ldd "$prefix/$program" | grep libQt6Network || true)"
    [ -z "$network" ] || fail "$program loads the network library at start: $network"
done
bus="$(ldd "$prefix/bin/vorlane" | grep -E 'libQt6DBus|libdbus-1' || true)"
[ -z "$bus" ] || fail "the command loads the D-Bus libraries at start: $bus"
for module in VorlaneHttp VorlaneBusClient; do
    unresolved="$(ldd "$prefix/$libdir/lib$module.so" | grep 'not found' || true)"
    [ -z "$unresolved" ] || fail "lib$module.so does not find its libraries: $unresolved"
done

snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort); }
before="$(snapshot)"

# Runs a program from / as a user with an empty home and no session bus.
without_bus() {
    local home="$work/home"
    mkdir -p "$home"
    (cd / && env -u VORLANE_CONFIG_DIR -u VORLANE_CACHE_DIR -u VORLANE_LIBRARIES_DIR -u DISPLAY \
        -u DBUS_SESSION_BUS_ADDRESS -u DBUS_STARTER_ADDRESS -u XDG_RUNTIME_DIR \
        HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen "$@")
}
# The same on a session bus of its own, so that no running Vorlane takes the request.
as_user() { without_bus dbus-run-session -- "$@"; }
sort_lines() { as_user "$1" --filter "Sort Lines" --string $'pear\napple\nfig\n'; }
want=$'apple\nfig\npear'
[ "$(sort_lines "$prefix/bin/vorlane")" = "$want" ] ||
    fail "the installed program did not sort with the shipped filters"
# Only the program with windows looks at the files it is to open.
told="$(as_user "$prefix/bin/vorlane" "$work/absent.txt" 2>&1 || true)"
[[ "$told" == *"$work/absent.txt: no such file."* ]] ||
    fail "the installed command did not hand a request for windows over: $told"

# A script's web request (to a port where nothing listens) loads the installed transfer module;
# without the module the same request fails, naming it.
web="$work/web"
mkdir -p "$web"
cat >"$web/Vorlane Filters.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="0">
    <item0 type="basic script filter" version="1">
      <name type="string" version="1">Web Check</name>
      <script type="string" version="1">Dim page As String&#10;InsertString(Str(GetWebPage("http://127.0.0.1:9/", page)), SelStart, SelFinish)&#10;</script>
      <filtertype type="integer" version="1">0</filtertype>
    </item0>
  </filters>
</root>
EOF
web_check() { as_user env VORLANE_CONFIG_DIR="$web" "$1" --filter "Web Check" --string x; }
[ "$(web_check "$prefix/bin/vorlane" 2>/dev/null)" = "-2" ] ||
    fail "the installed program's web request did not reach the network: $(web_check "$prefix/bin/vorlane" 2>&1 || true)"
[ "$before" = "$(snapshot)" ] || fail "running the installed program changed the prefix"
cp -a "$prefix" "$work/bare"
rm "$work/bare/$libdir/libVorlaneHttp.so"
told="$(web_check "$work/bare/bin/vorlane" 2>&1 || true)"
[[ "$told" == *"Web requests need the module libVorlaneHttp.so, which is in none"* ]] ||
    fail "a web request without the transfer module did not say so: $told"
rm "$work/bare/$libdir/libVorlaneBusClient.so"
[ "$(without_bus "$work/bare/bin/vorlane" --filter "Sort Lines" --string $'pear\napple\nfig\n')" = "$want" ] ||
    fail "a filter without web requests or a session bus needed a module"
told="$(sort_lines "$work/bare/bin/vorlane" 2>&1 || true)"
[[ "$told" == *"Handing the request to a running Vorlane needs the module libVorlaneBusClient.so, which is in none"* ]] ||
    fail "a filter with a session bus and without its client module did not say so: $told"
[ "$(sort_lines "$build/bin/vorlane")" = "$want" ] ||
    fail "the build's program did not find its own Libraries"
echo "install check passed"
