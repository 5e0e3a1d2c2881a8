#!/usr/bin/env bash
# Runs, through the command line as users run it, the jobs that meet the 2 GiB limits at full
# size, and compares every output with what tr and GNU sort make of the same input, byte for
# byte (by SHA-256 and length, so that no output needs the disk):
#   - 300,000,000 tabs, each replaced by four spaces (more matches than one list holds);
#     from standard input and in place in a file;
#   - a 2.1 GB English text with its 381,818,182 spaces deleted;
#   - 300,000,000 lines sorted (more records than one list holds);
#   - a 2.09 GB text of 110,000,000 tabs, each to become four spaces, whose result would pass
#     2 GiB: the run must fail with the limit's message and leave the file as it was.
# Inputs are made on the fly, the same bytes for vorlane and for the reference. It needs about
# 8 GB of memory and 4.5 GB of disk in the work folder, and a Release build; it is not part of
# the test suite.
#
# Usage: full_size_check.sh BUILD_FOLDER [WORK_FOLDER]
set -eu
program="$(realpath "$1")/bin/vorlane"
work="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/vorlane-full-size.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export VORLANE_CONFIG_DIR="$work/config" VORLANE_CACHE_DIR="$work/cache"
unset DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS XDG_RUNTIME_DIR
export LC_ALL=C
failures=0

pass() { echo "PASS  $*"; }
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}
# The length and SHA-256 of standard input.
digest() {
    python3 -c 'import hashlib, sys
digest, length = hashlib.sha256(), 0
for chunk in iter(lambda: sys.stdin.buffer.read(1 << 20), b""):
    digest.update(chunk)
    length += len(chunk)
print(digest.hexdigest(), length, "bytes")'
}
# Runs vorlane with the filter on standard input; its time and peak memory go to the log.
filtered() {
    /usr/bin/time -o "$work/time" -f "%e s, %M KB peak" "$program" --filter "$1" 2>"$work/err"
}
# Compares the digests of vorlane's output and of the reference's, naming the check.
same() {
    echo "      vorlane:   $2 ($(cat "$work/time"))"
    echo "      reference: $3"
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: $(cat "$work/err")"; fi
}

folder="$VORLANE_CONFIG_DIR"
mkdir -p "$folder"
part() { # item domatch max min table
    printf '<item%s type="pattern part" version="1"><domatch type="boolean" version="1">%s</domatch><max type="integer" version="1">%s</max><min type="integer" version="1">%s</min><table type="string" version="1">%s</table></item%s>' "$1" "$2" "$3" "$4" "$5" "$1"
}
replace() { # item name find replacement
    printf '<item%s type="replace text filter" version="1"><name type="string" version="1">%s</name><findstring type="string" version="1">%s</findstring><replacestring type="string" version="1">%s</replacestring></item%s>' "$1" "$2" "$3" "$4" "$1"
}
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3"><filters type="list" version="1" count="3">'
    replace 0 "Replace Tabs With Spaces" '&#9;' '    '
    replace 1 "Delete Spaces" ' ' ''
    echo '<item2 type="sort pattern filter" version="1"><name type="string" version="1">Sort Lines</name>'
    echo '<recordpattern type="text pattern" version="1"><textpattern type="list" version="1" count="3">'
    part 0 false 0 0 '&#13;&#10;'
    part 1 true 1 0 '&#13;'
    part 2 true 1 0 '&#10;'
    echo '</textpattern></recordpattern></item2></filters></root>'
} >"$folder/Vorlane Filters.xml"

tabs() { head -c 300000000 /dev/zero | tr '\0' '\t'; }
english() { yes "the quick brown fox jumps over the lazy dog" | head -c 2100000000; }
lines() { # 300,000,000 lines of five characters, the same every time
    openssl enc -aes-128-ctr -pass pass:vorlane -nosalt -pbkdf2 </dev/zero 2>/dev/null |
        head -c 1125000000 | base64 -w 5
}
large() { yes "$(printf '\tabcdefghijklmnopq')" | head -n 110000000; }

echo "300,000,000 tabs to four spaces each"
reference="$(head -c 1200000000 /dev/zero | tr '\0' ' ' | digest)"
same "tabs, standard input" "$(tabs | filtered "Replace Tabs With Spaces" | digest)" "$reference"
tabs >"$work/tabs.txt"
/usr/bin/time -o "$work/time" -f "%e s, %M KB peak" \
    "$program" --filter "Replace Tabs With Spaces" "$work/tabs.txt" 2>"$work/err" || true
same "tabs, in place" "$(digest <"$work/tabs.txt")" "$reference"
rm "$work/tabs.txt"

echo "a 2.1 GB English text, its $(english | tr -cd ' ' | wc -c) spaces deleted"
same "spaces deleted" "$(english | filtered "Delete Spaces" | digest)" \
    "$(english | tr -d ' ' | digest)"

echo "$(lines | wc -l) lines sorted"
same "lines sorted" "$(lines | filtered "Sort Lines" | digest)" \
    "$(lines | sort -S 4G -T "$work" | digest)"

echo "110,000,000 tabs in a 2.09 GB text: the result would pass 2 GiB"
large >"$work/large.txt"
before="$(digest <"$work/large.txt")"
for road in "standard input" "in place"; do
    status=0
    if [ "$road" = "in place" ]; then
        "$program" --filter "Replace Tabs With Spaces" "$work/large.txt" >"$work/out" 2>"$work/err" || status=$?
    else
        "$program" --filter "Replace Tabs With Spaces" <"$work/large.txt" >"$work/out" 2>"$work/err" || status=$?
    fi
    echo "      exit status $status: $(cat "$work/err")"
    if [ "$status" -ne 0 ] && [ ! -s "$work/out" ] && grep -q "at most 2,147,483,647 bytes" "$work/err" &&
        [ "$(digest <"$work/large.txt")" = "$before" ]; then
        pass "too large, $road: the limit named, nothing written, the file as it was"
    else
        fail "too large, $road"
    fi
done

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures checks failed"
exit "$((failures > 0))"
