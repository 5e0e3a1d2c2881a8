#!/usr/bin/env bash
# Times whole processes of `vorlane --filter` against the standard tools doing the same job, as
# users run them. On a generated text (SIZE_MB, 100 by default; ASCII, every second tab field
# unique so that no sort depends on stability) each job runs through both roads of the command
# line: standard input to standard output, and the file filtered in place. The peer runs as a
# pipe. Every output is compared byte for byte with the peer's, and the script prints, as medians
# of RUNS paired runs (5 by default), each road's time over the peer's (below 1 means vorlane
# was faster) and the peak memory of each process. First the cost of one call with --string
# against one call of sed, with the shipped library and with a generated library of 5,000
# filters (CALLS_ONLY=1 stops there); last, many files in one call against one `sed -i` over
# all of them (and the same at ten times as many files, which must cost at most eleven times as
# much).
#
# VORLANE names a vorlane binary to measure; without it a Release build is made in build/.
set -euo pipefail
VORLANE_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${VORLANE:-}" ]; then
    source "$VORLANE_ROOT/tools/setup.sh"
    vorlane_install_packages >/dev/null
    vorlane_build build -DCMAKE_BUILD_TYPE=Release -DVORLANE_TESTS=OFF >/dev/null
    VORLANE="$VORLANE_ROOT/build/bin/vorlane"
fi
SIZE_MB="${SIZE_MB:-100}"
RUNS="${RUNS:-5}"
SHIPPED="$VORLANE_ROOT/resources/Libraries/Original Filters.xml"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The runs must not go to a running program: no session bus, by address or in the runtime folder.
unset DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS XDG_RUNTIME_DIR
export LC_ALL=C VORLANE_CACHE_DIR="$WORK/cache"
CONFIGS="$WORK/configs"

# library NAME [SOURCE]: a configuration folder whose library is SOURCE (none: the shipped set,
# loaded as on a first run); prints the folder.
library() {
    local folder="$CONFIGS/$1"
    mkdir -p "$folder"
    [ -n "${2:-}" ] && cp "$2" "$folder/Vorlane Filters.xml"
    echo "$folder"
}

# The jobs' own filters added to the shipped library, and a library of 5,000 generated literal
# and regular-expression filters.
python3 - "$SHIPPED" "$WORK" <<'EOF'
import re, sys
shipped, work = sys.argv[1], sys.argv[2]
text = open(shipped, encoding="utf-8").read()

def item(index, kind, name, fields):
    body = "".join(f'      <{k} type="{t}" version="1">{v}</{k}>\n' for k, t, v in fields)
    return (f'    <item{index} type="{kind}" version="1">\n'
            f'      <category type="string" version="1">Side By Side</category>\n'
            f'      <name type="string" version="1">{name}</name>\n{body}    </item{index}>\n')

def literal(i, name, find, replace):
    return item(i, "replace text filter", name,
                [("findstring", "string", find), ("replacestring", "string", replace)])

def regex(i, name, find, replace):
    return item(i, "regular expression filter", name,
                [("findstring", "string", find), ("replacestring", "string", replace),
                 ("simplereplace", "boolean", "false")])

number_lines = ("Dim lines() As String = Split(GetString(SelStart, SelFinish), Linebreak)\n"
                "Dim i As Integer\n"
                "For i = 0 To Ubound(lines) - 1\n"
                "  lines(i) = Str(i + 1) + Chr(9) + lines(i)\n"
                "Next\n"
                "InsertString(Join(lines, Linebreak), SelStart, SelFinish)\n")

def with_items(base, make):
    head = re.search(r'<filters type="list" version="1" count="(-?\d+)">', base)
    last = int(head.group(1)) # the list's count is its last index
    items = make(last + 1)
    tail = base.rindex("</filters>")
    return (base[:head.start()] + f'<filters type="list" version="1" count="{last + len(items)}">'
            + base[head.end():tail] + "".join(items) + "  " + base[tail:])

jobs = lambda n: [literal(n, "Bench The", "the", "THE"),
                  regex(n + 1, "Bench Swap", r"(\w+)=(\w+)", r"\2=\1"),
                  item(n + 2, "basic script filter", "Bench Number Lines",
                       [("script", "string", number_lines), ("filtertype", "integer", "0")])]
open(f"{work}/jobs.xml", "w", encoding="utf-8").write(with_items(text, jobs))

def generated(n):
    made = [literal(n, "Bench The", "the", "THE")]
    for i in range(1, 5000):
        made.append(literal(n + i, f"Generated {i}", f"word{i}", f"term{i}") if i % 2 else
                    regex(n + i, f"Generated {i}", rf"(\w+)-{i}\b", rf"\1+{i}"))
    return made
empty = re.sub(r'<filters type="list" version="1" count="\d+">.*</filters>',
               '<filters type="list" version="1" count="-1">\n  </filters>', text, flags=re.S)
open(f"{work}/generated.xml", "w", encoding="utf-8").write(with_items(empty, generated))
EOF
now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

JOBS_CONFIG="$(library jobs "$WORK/jobs.xml")"
SHIPPED_CONFIG="$(library shipped)"
GENERATED_CONFIG="$(library generated "$WORK/generated.xml")"

# calls CONFIG [FILTER]: milliseconds of one call with --string, wall and CPU (user + system),
# each the median of RUNS loops of 20 calls.
calls() {
    local config="$1" r
    for ((r = 0; r < RUNS; ++r)); do
        local TIMEFORMAT='%R %U %S'
        { time for ((i = 0; i < 20; ++i)); do
            if [ "$config" = sed ]; then
                echo "the cat" | sed 's/the/THE/g' > /dev/null
            else
                VORLANE_CONFIG_DIR="$config" "$VORLANE" --filter "${2:-Uppercase}" --string "the cat" > /dev/null
            fi
        done; } 2>&1
    done | awk '{ print $1 * 50 > "/dev/stderr"; print ($2 + $3) * 50 }' 2> "$WORK/wall" > "$WORK/cpu"
    echo "$(median < "$WORK/wall") $(median < "$WORK/cpu")"
}
read -r sed_call sed_cpu < <(calls sed)
read -r shipped_call shipped_cpu < <(calls "$SHIPPED_CONFIG")
read -r generated_call generated_cpu < <(calls "$GENERATED_CONFIG" "Bench The")
awk -v s="$sed_call" -v a="$shipped_call" -v b="$generated_call" -v sc="$sed_cpu" \
    -v ac="$shipped_cpu" -v bc="$generated_cpu" 'BEGIN {
    printf "one call with --string: sed %.1f ms; shipped library %.1f ms, %.1fx; 5,000 filters %.1f ms, %.1fx\n",
           s, a, a / s, b, b / s
    printf "  CPU time: sed %.1f ms; shipped library %.1f ms, %.1fx; 5,000 filters %.1f ms, %.1fx\n",
           sc, ac, ac / sc, bc, bc / sc }'
VORLANE_CONFIG_DIR="$GENERATED_CONFIG" /usr/bin/time -f %M -o "$WORK/rss" "$VORLANE" --filter "Bench The" --string "the cat" > /dev/null
echo "peak memory of one call with 5,000 filters: $(($(cat "$WORK/rss") / 1024)) MB"
# CALLS_ONLY=1 measures the cost of a call and nothing else.
[ -z "${CALLS_ONLY:-}" ] || exit 0

INPUT="$WORK/input.txt"
awk -v limit=$((SIZE_MB * 1024 * 1024)) 'BEGIN {
    srand(7); size = 0
    while (size < limit) {
        line = sprintf("w%d\tk%09d\tthe cat sat=on the mat%d cat=%d", int(rand() * 1e6),
                       (n * 7919) % 1000000007, int(rand() * 1e4), int(rand() * 100))
        for (extra = int(rand() * 4); extra > 0; --extra)
            line = line sprintf(" and the dog%d ran=far to the other%d", int(rand() * 1e3), extra)
        n++; size += length(line) + 1; print line
    }
}' > "$INPUT"
INPUT_BYTES=$(stat -c %s "$INPUT")


# timed OUT_PREFIX COMMAND...: runs the command (standard input and output as the caller set
# them), appending its seconds to OUT_PREFIX.s and its peak memory in kB to OUT_PREFIX.kb.
timed() {
    local prefix="$1" start end
    shift
    start=$(now)
    /usr/bin/time -f %M -o "$prefix.rss" "$@"
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >> "$prefix.s"
    cat "$prefix.rss" >> "$prefix.kb"
}

same() {
    if ! cmp -s "$1" "$2"; then
        echo "$3: outputs differ" >&2
        cmp "$1" "$2" | head -1 >&2 || true
        exit 1
    fi
}

# job LABEL FILTER PEER...: both roads of vorlane and the peer, RUNS times, outputs compared.
job() {
    local label="$1" filter="$2" r m
    shift 2
    m="$WORK/m"
    rm -f "$m".*
    for ((r = 0; r < RUNS; ++r)); do
        timed "$m.peer" "$@" < "$INPUT" > "$WORK/peer.out"
        VORLANE_CONFIG_DIR="$JOBS_CONFIG" timed "$m.pipe" "$VORLANE" --filter "$filter" \
            < "$INPUT" > "$WORK/pipe.out"
        same "$WORK/pipe.out" "$WORK/peer.out" "$label (standard input)"
        cp "$INPUT" "$WORK/inplace.txt"
        VORLANE_CONFIG_DIR="$JOBS_CONFIG" timed "$m.place" "$VORLANE" --filter "$filter" \
            "$WORK/inplace.txt"
        same "$WORK/inplace.txt" "$WORK/peer.out" "$label (in place)"
    done
    local peer pipe place
    peer=$(median < "$m.peer.s")
    pipe=$(median < "$m.pipe.s")
    place=$(median < "$m.place.s")
    awk -v l="$label" -v s="$peer" -v p="$pipe" -v i="$place" -v pk="$(median < "$m.peer.kb")" \
        -v ik="$(median < "$m.place.kb")" -v pp="$(median < "$m.pipe.kb")" -v b="$INPUT_BYTES" \
        'BEGIN { printf "%-34s %7.2f s %6.2fx %6.2fx %7.0f %7.0f %7.0f %5.2f\n", l, s, p / s,
                 i / s, pk / 1024, pp / 1024, ik / 1024, ik * 1024 / b }'
}

echo "input: $INPUT_BYTES bytes, $(wc -l < "$INPUT") lines; medians of $RUNS runs"
echo "job                                   peer    pipe/peer place/peer  MB: peer   pipe  place place/file"
job "literal the->THE vs sed" "Bench The" sed 's/the/THE/g'
job "regex swap vs sed -E" "Bench Swap" sed -E 's/([[:alnum:]_]+)=([[:alnum:]_]+)/\2=\1/g'
job "sort lines vs sort" "Sort Lines" sort
job "sort by 2nd field vs sort -k2,2" "Sort Lines by Second Field" sort -t "$(printf '\t')" -k2,2
job "upper-case vs tr a-z A-Z" "Uppercase" tr a-z A-Z
# fold -b counts a tab as one character, as the filter does (the text is ASCII).
job "wrap at 72 vs fold -b -s -w 72" "Wrap Lines at 72" fold -b -s -w 72
job "BASIC number lines vs awk" "Bench Number Lines" awk '{ print NR "\t" $0 }'
job "BASIC number lines vs python3" "Bench Number Lines" python3 -c 'import sys
for i, line in enumerate(sys.stdin.buffer.read().decode().split("\n")[:-1], 1):
    sys.stdout.write(f"{i}\t{line}\n")'

# many COUNT KB: COUNT files of KB kilobytes cut from the input, filtered in one call by vorlane
# and by one `sed -i`; prints both medians.
many() {
    local count="$1" kb="$2" r m="$WORK/many"
    rm -rf "$m" "$m".*
    mkdir -p "$m/original"
    head -c $((count * kb * 1024)) "$INPUT" | split -a 6 -b $((kb * 1024)) - "$m/original/f"
    for ((r = 0; r < RUNS; ++r)); do
        rm -rf "$m/vorlane" "$m/sed"
        cp -r "$m/original" "$m/vorlane" && cp -r "$m/original" "$m/sed"
        (cd "$m/sed" && timed "$m.peer" sed -i 's/the/THE/g' f*)
        (cd "$m/vorlane" && VORLANE_CONFIG_DIR="$JOBS_CONFIG" timed "$m.call" "$VORLANE" \
            --filter "Bench The" f*)
        diff -r -q "$m/vorlane" "$m/sed" > /dev/null || { echo "$count files: outputs differ" >&2; exit 1; }
    done
    echo "$(median < "$m.call.s") $(median < "$m.peer.s")"
}
read -r call1k sed1k < <(many 1000 100)
awk -v v="$call1k" -v s="$sed1k" 'BEGIN { printf "1,000 files of 100 KB, one call vs sed -i: %.2f s vs %.2f s, %.2fx\n", v, s, v / s }'
read -r small1k small1ksed < <(many 1000 1)
read -r small10k small10ksed < <(many 10000 1)
awk -v a="$small1k" -v b="$small10k" -v c="$small1ksed" -v d="$small10ksed" 'BEGIN {
    printf "1,000 files of 1 KB: %.2f s (sed -i %.2f s, %.2fx); 10,000: %.2f s (sed -i %.2f s, %.2fx); 10,000 / 1,000: %.1fx\n",
           a, c, a / c, b, d, b / d, b / a }'

