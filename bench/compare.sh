#!/usr/bin/env bash
# Times whole processes of `vorlane --filter` against the standard tools doing the same job, as
# users run them, and prints each job's figure beside its goal with "met" or "not met".
#
# Every figure is a pair: in each of RUNS rounds (5 by default) the program and its peer run one
# after the other in the same minute, the order swapped every round, and a job's ratio is the
# median of the rounds' ratios (below 1 means vorlane was faster). Every output is compared byte
# for byte with the peer's.
#
# - One call with --string against one call of sed, with the shipped library (and the jobs'
#   filters) and with generated libraries in the form the program saves (every element of a saved
#   filter): 5,000 filters and as many as make 15 MB. CALLS_ONLY=1 stops there.
# - Filters on generated texts of SIZE_MB megabytes (100 by default): an ASCII one, and a UTF-8
#   one with multi-byte words for the jobs whose result depends on the characters. Each job runs
#   three roads against the peer on the same road: standard input to standard output; in place on
#   a settled file (written and flushed to disk before the round's other runs); in place on a file
#   just written.
#   In place the peer is as durable as the program, which flushes its result and renames it over
#   the file: `sed -i` then `sync` of the file, or `peer < f > t && sync t && mv t f`. Peak memory
#   is of each process, and in place also over the file's size.
# - Mid at two distant places in turn on 1 MB of UTF-8 text against the same on ASCII.
# - Many files in one call against one `sed -i` (then `sync`) over all of them.
#
# VORLANE names a vorlane binary to measure; without it a Release build is made in build/. The
# work files go where mktemp puts them (TMPDIR): on a RAM file system flushing costs nothing, so
# the two in-place roads only differ on a disk.
set -euo pipefail
VORLANE_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${VORLANE:-}" ]; then
    # shellcheck source=/dev/null # a file of the tree, checked on its own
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

# library NAME SOURCE: a configuration folder whose library is SOURCE; prints the folder.
library() {
    local folder="$CONFIGS/$1"
    mkdir -p "$folder"
    cp "$2" "$folder/Vorlane Filters.xml"
    echo "$folder"
}

# The jobs' own filters added to the shipped library; libraries of generated literal and regular
# expression filters; and the shipped Uppercase table as a perl `tr`. Each new filter is a
# shipped filter of its kind, every element kept, with new values for the ones that say what the
# filter does.
python3 - "$SHIPPED" "$WORK" <<'EOF'
import re, sys
shipped, work = sys.argv[1], sys.argv[2]
text = open(shipped, encoding="utf-8").read()
top = re.compile(r'^    <item(\d+) type="([^"]+)".*?^    </item\1>\n', re.M | re.S)
items = list(top.finditer(text))
templates = {}
for found in items:
    templates.setdefault(found.group(2), found.group(0))

def escape(value):
    value = value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return value.replace("\t", "&#9;").replace("\n", "&#10;").replace("\r", "&#13;")

def item(index, kind, name, notes, fields):
    made = re.sub(r"^    <item\d+ ", f"    <item{index} ", templates[kind], count=1)
    made = re.sub(r"^    </item\d+>", f"    </item{index}>", made, count=1, flags=re.M)
    for key, value in [("category", "Side By Side"), ("name", name), ("notes", notes)] + fields:
        made, n = re.subn(rf"(\n      <{key} [^>]*>)[^<]*(</{key}>)",
                          lambda m: m.group(1) + escape(value) + m.group(2), made, count=1)
        assert n == 1, (kind, key)
    return made

def literal(i, name, find, replace):
    return item(i, "replace text filter", name,
                f"Replaces every {find} with {replace}, a word at a time or inside other words.",
                [("findstring", find), ("replacestring", replace)])

def regex(i, name, find, replace):
    return item(i, "regular expression filter", name,
                f"Replaces each match of {find} with {replace}, the groups in their new order.",
                [("findstring", find), ("replacestring", replace)])

def script(i, name, lines):
    return item(i, "basic script filter", name, "Rewrites the selection, or the whole text.",
                [("script", "Dim s, e As Integer\nGetByteSelection(s, e)\n" + lines)])

number_lines = ("Dim lines() As String = Split(GetString(s, e), Linebreak)\n"
                "Dim i As Integer\n"
                "For i = 0 To Ubound(lines) - 1\n"
                "  lines(i) = Str(i + 1) + Chr(9) + lines(i)\n"
                "Next\n"
                "InsertString(Join(lines, Linebreak), s, e)\n")
reverse_words = ("Dim lines() As String = Split(GetString(s, e), Linebreak)\n"
                 "Dim words() As String\n"
                 "Dim i, j As Integer\n"
                 "For i = 0 To Ubound(lines) - 1\n"
                 "  words = Split(lines(i), \" \")\n"
                 "  Dim line As String = words(Ubound(words))\n"
                 "  For j = Ubound(words) - 1 To 0 Step -1\n"
                 "    line = line + \" \" + words(j)\n"
                 "  Next\n"
                 "  lines(i) = line\n"
                 "Next\n"
                 "InsertString(Join(lines, Linebreak), s, e)\n")
reverse_lines = ("Dim lines() As String = Split(GetString(s, e), Linebreak)\n"
                 "Dim reversed As String\n"
                 "Dim i As Integer\n"
                 "For i = Ubound(lines) - 1 To 0 Step -1\n"
                 "  reversed = reversed + lines(i) + Linebreak\n"
                 "Next\n"
                 "InsertString(reversed, s, e)\n")
# The characters of the first half in turn with those half the text further on.
distant_mid = ("Dim text As String = GetString(s, e)\n"
               "Dim picked As String\n"
               "Dim i, half As Integer\n"
               "half = Len(text) \\ 2\n"
               "For i = 1 To half\n"
               "  picked = picked + Mid(text, i, 1) + Mid(text, i + half, 1)\n"
               "Next\n"
               "InsertString(picked, s, e)\n")

def with_items(base, make):
    head = re.search(r'<filters type="list" version="1" count="(-?\d+)">', base)
    last = int(head.group(1)) # the list's count is its last index
    made = make(last + 1)
    tail = base.rindex("  </filters>")
    return (base[:head.start()] + f'<filters type="list" version="1" count="{last + len(made)}">'
            + base[head.end():tail] + "".join(made) + base[tail:])

jobs = lambda n: [literal(n, "Bench The", "the", "THE"),
                  regex(n + 1, "Bench Swap", r"(\w+)=(\w+)", r"\2=\1"),
                  script(n + 2, "Bench Number Lines", number_lines),
                  script(n + 3, "Bench Reverse Words", reverse_words),
                  script(n + 4, "Bench Reverse Line Order", reverse_lines),
                  script(n + 5, "Bench Distant Mid", distant_mid)]
open(f"{work}/jobs.xml", "w", encoding="utf-8").write(with_items(text, jobs))

# The filter a call asks for comes last, after all the others.
empty = text[:items[0].start()] + text[items[-1].end():]
empty = empty.replace(re.search(r'<filters type="list" version="1" count="\d+">', text).group(0),
                      '<filters type="list" version="1" count="-1">', 1)
def generated(count):
    def make(n):
        made = [literal(n + i - 1, f"Generated {i}", f"word{i}", f"term{i}") if i % 2 else
                regex(n + i - 1, f"Generated {i}", rf"(\w+)-{i}\b", rf"\1+{i}")
                for i in range(1, count)]
        return made + [literal(n + count - 1, "Bench The", "the", "THE")]
    return with_items(empty, make)
five = generated(5000)
open(f"{work}/generated.xml", "w", encoding="utf-8").write(five)
each = len(five.encode()) / 5000
large = generated(int(15 * 2**20 / each))
open(f"{work}/large.xml", "w", encoding="utf-8").write(large)

table = re.search(r'^    <item\d+ type="character table filter"(?:(?!^    </item).)*?'
                  r'<name type="string" version="1">Uppercase</name>.*?^    </item\d+>',
                  text, re.M | re.S).group(0)
pairs = re.findall(r'<find type="string" version="1">([^<])</find>\s*'
                   r'<replace type="string" version="1">([^<])</replace>', table)
open(f"{work}/upper.pl", "w", encoding="utf-8").write(
    "use utf8;\ntr/" + "".join(a for a, _ in pairs) + "/" + "".join(b for _, b in pairs) + "/;\n")
EOF
now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# ratios A B: the median of the line-by-line ratios of two files of figures, one line a round.
ratios() { paste -d ' ' "$1" "$2" | awk '{ print $1 / $2 }' | median; }
# in_turn ROUND FIRST SECOND: runs the two commands, FIRST first in even rounds.
in_turn() {
    if (($1 % 2 == 0)); then "$2"; "$3"; else "$3"; "$2"; fi
}
# verdict VALUE GOAL: "met" when VALUE is at most GOAL.
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g) ? "met" : "not met" }'; }

JOBS_CONFIG="$(library jobs "$WORK/jobs.xml")"
GENERATED_CONFIG="$(library generated "$WORK/generated.xml")"
LARGE_CONFIG="$(library large "$WORK/large.xml")"

echo "machine: $(nproc) processors, load $(cut -d ' ' -f 1-3 /proc/loadavg); work files on" \
    "$(df -T "$WORK" | awk 'NR == 2 { print $2 }'); medians of $RUNS paired rounds"

# calls PREFIX CONFIG: one loop of 20 calls (CONFIG sed: of sed), appending the milliseconds of
# one call, wall to PREFIX.wall and CPU (user + system) to PREFIX.cpu.
calls() {
    local prefix="$1" config="$2" i figures
    local TIMEFORMAT='%R %U %S'
    figures=$({ time for ((i = 0; i < 20; ++i)); do
        if [ "$config" = sed ]; then
            echo "the cat" | sed 's/the/THE/g' >/dev/null
        else
            VORLANE_CONFIG_DIR="$config" "$VORLANE" --filter "Bench The" --string "the cat" >/dev/null
        fi
    done; } 2>&1)
    awk '{ print $1 * 50 }' <<<"$figures" >>"$prefix.wall"
    awk '{ print ($2 + $3) * 50 }' <<<"$figures" >>"$prefix.cpu"
}

# call_row LABEL CONFIG: one call with the library of CONFIG against one of sed, paired.
call_row() {
    local label="$1" config="$2" r m="$WORK/calls" bytes
    rm -f "$m".*
    VORLANE_CONFIG_DIR="$config" "$VORLANE" --filter "Bench The" --string "the cat" >"$m.out"
    [ "$(cat "$m.out")" = "THE cat" ] || { echo "$label: the call printed $(cat "$m.out")" >&2; exit 1; }
    sed_loop() { calls "$m.sed" sed; }
    vorlane_loop() { calls "$m.vorlane" "$config"; }
    for ((r = 0; r < RUNS; ++r)); do in_turn "$r" sed_loop vorlane_loop; done
    bytes=$(stat -c %s "$config/Vorlane Filters.xml")
    local ratio cpu
    ratio=$(ratios "$m.vorlane.wall" "$m.sed.wall")
    cpu=$(ratios "$m.vorlane.cpu" "$m.sed.cpu")
    awk -v l="$label" -v b="$bytes" -v s="$(median <"$m.sed.wall")" -v v="$(median <"$m.vorlane.wall")" \
        -v r="$ratio" -v c="$cpu" -v verdict="$(verdict "$ratio" 5)" 'BEGIN {
        printf "%-44s %5.1f MB: %6.1f ms vs sed %5.1f ms %6.2fx (CPU %6.2fx)  goal <= 5x  %s\n",
               l, b / 1048576, v, s, r, c, verdict }'
}
echo
echo "one call with --string \"the cat\" against one call of sed"
call_row "shipped library and the jobs' filters" "$JOBS_CONFIG"
call_row "5,000 filters as the program saves them" "$GENERATED_CONFIG"
call_row "$(grep -c '^    <item' "$WORK/large.xml") filters as the program saves them" "$LARGE_CONFIG"
awk -v b="$(stat -c %s "$WORK/generated.xml")" 'BEGIN { printf "  (%.0f bytes a generated filter)\n", b / 5000 }'
VORLANE_CONFIG_DIR="$GENERATED_CONFIG" /usr/bin/time -f %M -o "$WORK/rss" "$VORLANE" --filter "Bench The" --string "the cat" >/dev/null
echo "  peak memory of one call with 5,000 filters: $(($(cat "$WORK/rss") / 1024)) MB"
# What every call pays whatever its text: the floor under each peak below.
VORLANE_CONFIG_DIR="$JOBS_CONFIG" /usr/bin/time -f %M -o "$WORK/rss" "$VORLANE" --filter "Sort Lines" --string "b" >/dev/null
awk -v k="$(cat "$WORK/rss")" 'BEGIN { printf "  peak memory of one Sort Lines call on a one-letter text: %.1f MB\n", k / 1024 }'
# CALLS_ONLY=1 measures the cost of a call and nothing else.
[ -z "${CALLS_ONLY:-}" ] || exit 0

# generate KIND BYTES: a text of about BYTES bytes (KIND ascii or utf8) with the same lines every
# time; every second tab field is unique, so that no sort depends on stability.
generate() {
    awk -v kind="$1" -v limit="$2" 'BEGIN {
        srand(7); size = 0
        split("café naïve Ελλάδα привет 日本語 čeština façade Øresund mañana żółw ÆBLE ĳsje", word, " ")
        while (size < limit) {
            if (kind == "ascii") {
                line = sprintf("w%d\tk%09d\tthe cat sat=on the mat%d cat=%d", int(rand() * 1e6),
                               (n * 7919) % 1000000007, int(rand() * 1e4), int(rand() * 100))
                for (extra = int(rand() * 4); extra > 0; --extra)
                    line = line sprintf(" and the dog%d ran=far to the other%d", int(rand() * 1e3), extra)
            } else {
                line = sprintf("%s%d\tключ%09d\tthe %s sat=on the %s%d %s=%d", word[int(rand() * 12) + 1],
                               int(rand() * 1e6), (n * 7919) % 1000000007, word[int(rand() * 12) + 1],
                               word[int(rand() * 12) + 1], int(rand() * 1e4),
                               word[int(rand() * 12) + 1], int(rand() * 100))
                for (extra = int(rand() * 4); extra > 0; --extra)
                    line = line sprintf(" and the %s%d ran=%s to the другой%d", word[int(rand() * 12) + 1],
                                        int(rand() * 1e3), word[int(rand() * 12) + 1], extra)
            }
            n++; size += length(line) + 1; print line
        }
    }'
}
ASCII="$WORK/ascii.txt"
UTF8="$WORK/utf8.txt"
generate ascii $((SIZE_MB * 1024 * 1024)) >"$ASCII"
generate utf8 $((SIZE_MB * 1024 * 1024)) >"$UTF8"

# timed OUT_PREFIX COMMAND...: runs the command (standard input and output as the caller set
# them), appending its seconds to OUT_PREFIX.s and its peak memory in kB to OUT_PREFIX.kb.
timed() {
    local prefix="$1" start end
    shift
    start=$(now)
    /usr/bin/time -f %M -o "$prefix.rss" "$@"
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >>"$prefix.s"
    cat "$prefix.rss" >>"$prefix.kb"
}

same() {
    if ! cmp -s "$1" "$2"; then
        echo "$3: outputs differ" >&2
        cmp "$1" "$2" | head -1 >&2 || true
        exit 1
    fi
}

# The peer in place, as durable as the program: sed edits the file itself and the file is flushed;
# any other peer writes a new file that is flushed and renamed over the old one.
# shellcheck disable=SC2016 # expanded by the shell that runs them
SED_IN_PLACE='f=$1; shift; "$@" -i "$f" && sync "$f"'
# shellcheck disable=SC2016
PIPE_IN_PLACE='f=$1; shift; "$@" < "$f" > "$f.new" && sync "$f.new" && mv "$f.new" "$f"'

# job LABEL TEXT FILTER GOAL PLACE PEER...: the three roads of vorlane against the peer's, paired,
# outputs compared; PLACE is how the peer works in place, sed or pipe. Prints the row and leaves
# the medians of vorlane's peak memory in kB in PIPE_KB and PLACE_KB.
job() {
    local label="$1" text="$2" filter="$3" goal="$4" place="$5" r m="$WORK/m" w="$WORK/files"
    shift 5
    local peer=("$@") in_place="$PIPE_IN_PLACE"
    [ "$place" = sed ] && in_place="$SED_IN_PLACE"
    rm -rf "$m".* "$w"
    mkdir -p "$w"
    run() { VORLANE_CONFIG_DIR="$JOBS_CONFIG" timed "$1" "$VORLANE" --filter "$filter" "${@:2}"; }
    peer_pipe() { timed "$m.peer_pipe" "${peer[@]}" <"$text" >"$w/peer.out"; }
    vorlane_pipe() { run "$m.pipe" <"$text" >"$w/pipe.out"; }
    peer_settled() { timed "$m.peer_settled" sh -c "$in_place" sh "$w/settled.peer" "${peer[@]}"; }
    vorlane_settled() { run "$m.settled" "$w/settled.vorlane"; }
    peer_written() {
        cp "$text" "$w/written.peer"
        timed "$m.peer_written" sh -c "$in_place" sh "$w/written.peer" "${peer[@]}"
    }
    vorlane_written() {
        cp "$text" "$w/written.vorlane"
        run "$m.written" "$w/written.vorlane"
    }
    for ((r = 0; r < RUNS; ++r)); do
        cp "$text" "$w/settled.peer"
        cp "$text" "$w/settled.vorlane"
        sync "$w/settled.peer" "$w/settled.vorlane"
        in_turn "$r" peer_pipe vorlane_pipe
        same "$w/pipe.out" "$w/peer.out" "$label (standard input)"
        in_turn "$r" peer_settled vorlane_settled
        same "$w/settled.peer" "$w/peer.out" "$label (peer in place)"
        same "$w/settled.vorlane" "$w/peer.out" "$label (in place, settled)"
        # Each file goes once compared, so that a round needs room for few copies of the text.
        rm "$w/pipe.out" "$w/settled.peer" "$w/settled.vorlane"
        in_turn "$r" peer_written vorlane_written
        same "$w/written.vorlane" "$w/peer.out" "$label (in place, just written)"
        rm "$w/written.peer" "$w/written.vorlane"
    done
    rm -r "$w"
    PIPE_KB=$(median <"$m.pipe.kb")
    PLACE_KB=$(median <"$m.settled.kb")
    local pipe settled written
    pipe=$(ratios "$m.pipe.s" "$m.peer_pipe.s")
    settled=$(ratios "$m.settled.s" "$m.peer_settled.s")
    written=$(ratios "$m.written.s" "$m.peer_written.s")
    awk -v l="$label" -v s="$(median <"$m.peer_pipe.s")" -v p="$pipe" -v i="$settled" \
        -v j="$written" -v pk="$(median <"$m.peer_pipe.kb")" -v vk="$PIPE_KB" -v ik="$PLACE_KB" \
        -v b="$(stat -c %s "$text")" -v g="$goal" 'BEGIN {
        worst = p > i ? p : i; worst = worst > j ? worst : j
        printf "%-40s %6.2f s %5.2fx %5.2fx %5.2fx %6.0f %6.0f %6.0f %5.2f  <= %.1fx  %s\n", l, s,
               p, i, j, pk / 1024, vk / 1024, ik / 1024, ik * 1024 / b, g, worst <= g ? "met" : "not met" }'
}

# memory_row LABEL KB TEXT GOAL: a peak memory against the size of the text.
memory_row() {
    awk -v l="$1" -v k="$2" -v b="$(stat -c %s "$3")" -v g="$4" 'BEGIN {
        printf "%-40s %6.0f MB, %5.2fx the text  <= %.1fx  %s\n", l, k / 1024, k * 1024 / b, g,
               k * 1024 / b <= g ? "met" : "not met" }'
}

TAB="$(printf '\t')"
echo
echo "texts: ASCII $(stat -c %s "$ASCII") bytes, $(wc -l <"$ASCII") lines; UTF-8 $(stat -c %s "$UTF8") bytes," \
    "$(wc -l <"$UTF8") lines"
echo "job                                        peer     vorlane / peer: pipe, in place settled," \
    "just written; MB: peer, vorlane pipe, in place, in place/file; goal"
job "literal the->THE vs sed" "$ASCII" "Bench The" 1 sed sed 's/the/THE/g'
job "regex swap vs sed -E" "$ASCII" "Bench Swap" 1 sed sed -E 's/([[:alnum:]_]+)=([[:alnum:]_]+)/\2=\1/g'
# The filter's \w is a letter, digit or underscore of ASCII, as [[:alnum:]_] is in the C locale.
job "regex swap vs sed -E, UTF-8" "$UTF8" "Bench Swap" 1 sed sed -E 's/([[:alnum:]_]+)=([[:alnum:]_]+)/\2=\1/g'
job "sort lines vs sort" "$ASCII" "Sort Lines" 1 pipe sort
memory_row "  sort lines in place, peak memory" "$PLACE_KB" "$ASCII" 1.3
job "sort lines vs sort, UTF-8" "$UTF8" "Sort Lines" 1 pipe sort
memory_row "  sort lines in place, peak memory" "$PLACE_KB" "$UTF8" 1.3
job "sort by 2nd field vs sort -k2,2" "$ASCII" "Sort Lines by Second Field" 1 pipe sort -t "$TAB" -k2,2
memory_row "  sort by 2nd field in place, peak memory" "$PLACE_KB" "$ASCII" 1.3
job "sort by 2nd field vs sort -k2,2, UTF-8" "$UTF8" "Sort Lines by Second Field" 1 pipe sort -t "$TAB" -k2,2
memory_row "  sort by 2nd field in place, peak memory" "$PLACE_KB" "$UTF8" 1.3
job "upper-case vs tr a-z A-Z" "$ASCII" "Uppercase" 1 pipe tr a-z A-Z
# The filter's own table as perl's character map, since tr maps bytes only.
job "upper-case vs perl tr, UTF-8" "$UTF8" "Uppercase" 1 pipe perl -CSD -p "$WORK/upper.pl"
# fold -b counts a tab as one character, as the filter does (the text is ASCII); no standard tool
# wraps by characters, so the UTF-8 text has no row here.
job "wrap at 72 vs fold -b -s -w 72" "$ASCII" "Wrap Lines at 72" 1 pipe fold -b -s -w 72
# shellcheck disable=SC2016 # awk's own program
job "BASIC number lines vs awk" "$ASCII" "Bench Number Lines" 1 pipe awk '{ print NR "\t" $0 }'
memory_row "  BASIC number lines, peak memory" "$((PIPE_KB > PLACE_KB ? PIPE_KB : PLACE_KB))" "$ASCII" 2
job "BASIC number lines vs python3" "$ASCII" "Bench Number Lines" 1 pipe python3 -c 'import sys
out = sys.stdout.buffer
for i, line in enumerate(sys.stdin.buffer, 1):
    out.write(b"%d\t%s" % (i, line))'
REVERSE_WORDS='import sys
out = sys.stdout.buffer
for line in sys.stdin.buffer:
    out.write(b" ".join(reversed(line[:-1].split(b" "))) + b"\n")'
job "BASIC reverse words vs python3" "$ASCII" "Bench Reverse Words" 1 pipe python3 -c "$REVERSE_WORDS"
job "BASIC reverse words vs python3, UTF-8" "$UTF8" "Bench Reverse Words" 1 pipe python3 -c "$REVERSE_WORDS"
job "BASIC reverse line order vs tac" "$ASCII" "Bench Reverse Line Order" 1.5 pipe tac

# Mid at two distant places in turn, on 1 MB of UTF-8 text against the same on 1 MB of ASCII;
# each result is checked against python3's.
distant_mid() {
    local r m="$WORK/mid"
    rm -f "$m".*
    generate ascii 1048576 >"$m.ascii"
    generate utf8 1048576 >"$m.utf8"
    local kind
    for kind in ascii utf8; do
        python3 -c 'import sys
text = sys.stdin.buffer.read().decode()
half = len(text) // 2
sys.stdout.buffer.write("".join(text[i] + text[i + half] for i in range(half)).encode())' \
            <"$m.$kind" >"$m.$kind.expected"
    done
    mid() {
        VORLANE_CONFIG_DIR="$JOBS_CONFIG" timed "$m.$1.run" "$VORLANE" --filter "Bench Distant Mid" \
            <"$m.$1" >"$m.$1.out"
        same "$m.$1.out" "$m.$1.expected" "Mid at distant places ($1)"
    }
    mid_ascii() { mid ascii; }
    mid_utf8() { mid utf8; }
    for ((r = 0; r < RUNS; ++r)); do in_turn "$r" mid_ascii mid_utf8; done
    local ratio
    ratio=$(ratios "$m.utf8.run.s" "$m.ascii.run.s")
    awk -v u="$(median <"$m.utf8.run.s")" -v a="$(median <"$m.ascii.run.s")" -v r="$ratio" \
        -v verdict="$(verdict "$ratio" 3)" 'BEGIN {
        printf "%-40s %6.2f s vs %.2f s, %5.2fx  <= 3.0x  %s\n",
               "BASIC Mid at distant places, UTF-8/ASCII", u, a, r, verdict }'
}
distant_mid

# many COUNT KB: COUNT files of KB kilobytes cut from an ASCII text, settled, filtered in one call
# by vorlane and by one `sed -i` then `sync` over all of them, paired; leaves the medians in
# MANY_CALL and MANY_SED (seconds) and the paired ratio in MANY_RATIO.
many() {
    local count="$1" kb="$2" r m="$WORK/many" tree
    rm -rf "$m" "$m".*
    sed_all() { (cd "$m/sed" && timed "$m.peer" sh -c 'sed -i "s/the/THE/g" "$@" && sync "$@"' sh f*); }
    vorlane_all() {
        (cd "$m/vorlane" && VORLANE_CONFIG_DIR="$JOBS_CONFIG" timed "$m.call" "$VORLANE" --filter "Bench The" f*)
    }
    mkdir -p "$m"
    generate ascii $((count * kb * 1024)) >"$m/text"
    for ((r = 0; r < RUNS; ++r)); do
        rm -rf "$m/vorlane" "$m/sed"
        for tree in vorlane sed; do
            mkdir "$m/$tree"
            head -c $((count * kb * 1024)) "$m/text" | split -a 6 -b $((kb * 1024)) - "$m/$tree/f"
        done
        sync "$m/vorlane"/f* "$m/sed"/f*
        in_turn "$r" sed_all vorlane_all
        diff -r -q "$m/vorlane" "$m/sed" >/dev/null || { echo "$count files: outputs differ" >&2; exit 1; }
    done
    rm -r "$m"
    MANY_CALL=$(median <"$m.call.s")
    MANY_SED=$(median <"$m.peer.s")
    MANY_RATIO=$(ratios "$m.call.s" "$m.peer.s")
}
# many_row LABEL: the row of the last many.
many_row() {
    awk -v l="$1" -v v="$MANY_CALL" -v s="$MANY_SED" -v r="$MANY_RATIO" -v verdict="$(verdict "$MANY_RATIO" 1)" \
        'BEGIN { printf "%-40s %6.2f s vs sed -i %.2f s, %5.2fx  <= 1.0x  %s\n", l, v, s, r, verdict }'
}
echo
echo "many files in place in one call against one sed -i then sync over them"
many 1000 100
many_row "1,000 files of 100 KB"
many 1000 1
many_row "1,000 files of 1 KB"
small=$MANY_CALL
many 10000 1
many_row "10,000 files of 1 KB"
awk -v a="$small" -v b="$MANY_CALL" -v verdict="$(verdict "$(awk -v a="$small" -v b="$MANY_CALL" 'BEGIN { print b / a }')" 11)" \
    'BEGIN { printf "%-40s %6.1fx  <= 11x  %s\n", "10,000 files of 1 KB over 1,000", b / a, verdict }'
