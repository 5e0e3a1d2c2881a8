#!/usr/bin/env bash
# Runs, through the command line as users run it, the jobs that meet the 2 GiB limits at full
# size, and compares every output with what tr and GNU sort make of the same input, byte for
# byte:
#   - 300,000,000 tabs, each replaced by four spaces (more matches than one list holds);
#     from standard input and in place in a file;
#   - a 2.1 GB English text with its 382,000,000 spaces deleted;
#   - 300,000,000 lines sorted (more records than one list holds);
#   - a 2.09 GB text of 110,000,000 tabs, each to become four spaces, whose result would pass
#     2 GiB: the run must fail with the limit's message and leave the file as it was.
# It needs about 6 GB of memory and 10 GB of disk in the work folder, and a Release build; it
# is not part of the test suite.
#
# Usage: full_size_check.sh BUILD_FOLDER [WORK_FOLDER]
set -euo pipefail
program="$(realpath "$1")/bin/vorlane"
work="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/vorlane-full-size.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export VORLANE_CONFIG_DIR="$work/config" VORLANE_CACHE_DIR="$work/cache"
unset DBUS_SESSION_BUS_ADDRESS
export LC_ALL=C
failures=0

pass() { echo "PASS  $*"; }
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}
# Runs vorlane with the filter on standard input, shows its time and peak memory on standard
# error, and writes its output to standard output.
filtered() {
    /usr/bin/time -f "      vorlane: %e s, %M KB peak" "$program" --filter "$1"
}
# Compares standard input with the file given, naming the check.
same() {
    if cmp -s - "$2"; then pass "$1"; else fail "$1: the output differs from the reference"; fi
}

folder="$VORLANE_CONFIG_DIR/Kelmorn Works/Vorlane"
mkdir -p "$folder"
part() { # domatch max min table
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

echo "300,000,000 tabs to four spaces each"
head -c 300000000 /dev/zero | tr '\0' '\t' >"$work/tabs.txt"
head -c 1200000000 /dev/zero | tr '\0' ' ' >"$work/spaces.txt"
filtered "Replace Tabs With Spaces" <"$work/tabs.txt" | same "tabs, standard input" "$work/spaces.txt"
/usr/bin/time -f "      vorlane: %e s, %M KB peak" \
    "$program" --filter "Replace Tabs With Spaces" "$work/tabs.txt" || true
same "tabs, in place" "$work/spaces.txt" <"$work/tabs.txt"
rm "$work/tabs.txt" "$work/spaces.txt"

echo "a 2.1 GB English text, its spaces deleted"
yes "the quick brown fox jumps over the lazy dog" | head -c 2100000000 >"$work/english.txt" || true
echo "      $(tr -cd ' ' <"$work/english.txt" | wc -c) spaces"
tr -d ' ' <"$work/english.txt" >"$work/reference.txt"
filtered "Delete Spaces" <"$work/english.txt" | same "spaces deleted" "$work/reference.txt"
rm "$work/english.txt" "$work/reference.txt"

echo "300,000,000 lines sorted"
openssl enc -aes-128-ctr -pass pass:vorlane -nosalt -pbkdf2 </dev/zero 2>/dev/null |
    head -c 1125000000 | base64 -w 5 >"$work/lines.txt" || true
echo "      $(wc -l <"$work/lines.txt") lines"
sort -S 1G -T "$work" "$work/lines.txt" >"$work/reference.txt"
filtered "Sort Lines" <"$work/lines.txt" | same "lines sorted" "$work/reference.txt"
rm "$work/lines.txt" "$work/reference.txt"

echo "110,000,000 tabs in a 2.09 GB text: the result would pass 2 GiB"
yes "$(printf '\tabcdefghijklmnopq')" | head -n 110000000 >"$work/large.txt" || true
before="$(sha256sum <"$work/large.txt")"
for road in "standard input" "in place"; do
    status=0
    if [ "$road" = "in place" ]; then
        "$program" --filter "Replace Tabs With Spaces" "$work/large.txt" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    else
        "$program" --filter "Replace Tabs With Spaces" <"$work/large.txt" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    fi
    echo "      $(cat "$work/err.txt")"
    if [ "$status" -ne 0 ] && [ ! -s "$work/out.txt" ] && grep -q "at most 2,147,483,647 bytes" "$work/err.txt" &&
        [ "$(sha256sum <"$work/large.txt")" = "$before" ]; then
        pass "too large, $road: exit status $status, the limit named, nothing written"
    else
        fail "too large, $road: exit status $status"
    fi
done

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures checks failed"
exit "$((failures > 0))"
