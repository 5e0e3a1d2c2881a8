#!/usr/bin/env bash
# Times whole processes of `vorlane --filter` against the standard tools doing the same job on a
# generated 100 MB text (ASCII, every second tab field unique so that no sort depends on
# stability), checks that each pair of outputs is byte-identical and prints one ratio per job
# (vorlane's time over the tool's; below 1 means vorlane was faster).
set -euo pipefail
VORLANE_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$VORLANE_ROOT/tools/setup.sh"
vorlane_install_packages >/dev/null
vorlane_build build -DCMAKE_BUILD_TYPE=Release -DVORLANE_TESTS=OFF >/dev/null
VORLANE="$VORLANE_ROOT/build/bin/vorlane"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export VORLANE_CONFIG_DIR="$WORK/config" VORLANE_CACHE_DIR="$WORK/cache"
mkdir -p "$VORLANE_CONFIG_DIR/Kelmorn Works/Vorlane"
cp "$VORLANE_ROOT/app/ipc/testdata/Vorlane Filters.xml" "$VORLANE_CONFIG_DIR/Kelmorn Works/Vorlane/"
unset DBUS_SESSION_BUS_ADDRESS # the run must not go to a running program

INPUT="$WORK/input.txt"
LC_ALL=C awk 'BEGIN {
    srand(7); size = 0
    while (size < 100 * 1024 * 1024) {
        line = sprintf("w%d\tk%09d\tthe cat sat=on the mat%d cat=%d\n", int(rand() * 1e6),
                       (NR_ * 7919) % 1000000007, int(rand() * 1e4), int(rand() * 100))
        NR_++; size += length(line); printf "%s", line
    }
}' > "$INPUT"

seconds() { date +%s.%N; }

# compare LABEL FILTER PEER...: vorlane and the peer both read the input and write their output.
compare() {
    local label="$1" filter="$2"
    shift 2
    local start middle end
    start=$(seconds)
    "$VORLANE" --filter "$filter" < "$INPUT" > "$WORK/vorlane.out"
    middle=$(seconds)
    LC_ALL=C "$@" < "$INPUT" > "$WORK/peer.out"
    end=$(seconds)
    if ! cmp -s "$WORK/vorlane.out" "$WORK/peer.out"; then
        echo "$label: outputs differ" >&2
        exit 1
    fi
    awk -v l="$label" -v a="$start" -v b="$middle" -v c="$end" \
        'BEGIN { printf "%-44s vorlane %6.2f s  peer %6.2f s  ratio %5.2f\n", l, b - a, c - b, (b - a) / (c - b) }'
}

echo "input: $(stat -c %s "$INPUT") bytes, $(wc -l < "$INPUT") lines"
compare "literal replacement vs sed" "Cat To Dog" sed 's/cat/dog/g'
compare "regular expression, two groups vs perl -pe" "Swap Pairs" perl -pe 's/(\w+)=(\w+)/$2=$1/g'
compare "sort all lines vs sort" "Sort Lines" sort
compare "sort by second tab field vs sort -t -k2,2" "Sort By Second Field" sort -t "$(printf '\t')" -k2,2
