#!/bin/sh
# Builds the benchmarks beside a RelWithDebInfo build of Kavex (build-bench/) and runs all
# six on a private virtual X display, then prints the figures with their ratios and goals.
#   bench/run.sh           the full run (about five minutes, one of them the idle minute)
#   bench/run.sh --quick   fewer repetitions and ten idle seconds, to try things out
#   bench/run.sh --sessions [--quick]   only the sixth: Kavex in each desktop's session
# Raw results stay in build-bench/bench/results/. Run as root (or with sudo) on Debian 12 to
# install what is missing; the measurements then also run at a raised priority.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=$ROOT/build-bench
BIN=$BUILD/bench
OUT=$BIN/results

QUICK=0
SESSIONS_ONLY=0
for arg in "$@"; do
    case $arg in
    --quick) QUICK=1 ;;
    --sessions) SESSIONS_ONLY=1 ;;
    esac
done
if [ $QUICK = 1 ]; then
    START_RUNS=15 HOVERS=100 READIES=36 MEMORY_RUNS=3 TIPS_REPS=3 IDLE_SECONDS=10
else
    START_RUNS=60 HOVERS=400 READIES=180 MEMORY_RUNS=7 TIPS_REPS=10 IDLE_SECONDS=60
fi

. tools/packages.sh
# shellcheck disable=SC2086
install_missing $RUN_PACKAGES dbus-daemon libx11-dev libxcb1-dev libxtst-dev libbenchmark-dev \
    hyperfine time qt6-gtk-platformtheme

# Kavex and the floor with the same compiler, flags and build type.
# The bench preset (CMakePresets.json) builds into $BUILD.
cmake --preset bench >/dev/null
if [ $SESSIONS_ONLY = 1 ]; then
    cmake --build build-bench -j "$(nproc)" --target kavex startclock firstpaint >/dev/null
else
    cmake --build --preset bench -j "$(nproc)" >/dev/null
fi
mkdir -p "$OUT"

# A private X display (Xvfb, no window manager) and a private session bus, as a desktop has.
display=""
for n in $(seq 140 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=$n; break; }
done
[ -n "$display" ] || { echo "No free X display number." >&2; exit 1; }
NICE=""
[ "$(id -u)" -eq 0 ] && NICE="nice -n -10"
$NICE Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XVFB=$!
RUNTIME=$(mktemp -d)
trap 'kill $XVFB 2>/dev/null; rm -rf "$RUNTIME"' EXIT INT TERM
export DISPLAY=":$display" XDG_RUNTIME_DIR="$RUNTIME"
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
run() { $NICE dbus-run-session -- "$@"; }

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

SHIM=$BIN/libfirstpaint.so
: >"$OUT/stderr.log"

# 6. Kavex in the environment of each desktop's session, against a bare one: what Qt loads
# for the desktop (its GTK 3 theme plugin in GNOME and Xfce sessions, unless the program
# asks for no desktop theme) is paid at start-up and in memory. The last row is GNOME's
# session with the GTK theme asked for by name, as a user may: what that plugin costs.
sessions() {
    bare="$BUILD/kavex"
    gnome="XDG_CURRENT_DESKTOP=GNOME $BUILD/kavex"
    xfce="XDG_CURRENT_DESKTOP=XFCE $BUILD/kavex"
    kde="XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 $BUILD/kavex"
    gtk="XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 $BUILD/kavex"
    echo "== 6. Desktop sessions: Kavex started in each session's environment, to first paint"
    run env -u XDG_CURRENT_DESKTOP -u QT_QPA_PLATFORMTHEME -u KDE_SESSION_VERSION \
        "$BIN/startclock" --runs "$START_RUNS" --warmup 3 --csv "$OUT/sessions.csv" \
        "$SHIM" "$bare" "$gnome" "$xfce" "$kde" "$gtk" 2>>"$OUT/stderr.log" |
        tee "$OUT/sessions.txt"
    echo "   peak resident memory to first paint, $MEMORY_RUNS alternating runs each (median kB, ratio):"
    for name in bare gnome xfce kde gtk; do : >"$OUT/rss-session-$name"; done
    for _ in $(seq "$MEMORY_RUNS"); do
        for name in bare gnome xfce kde gtk; do
            eval "program=\$$name"
            # shellcheck disable=SC2086,SC2154
            peak env -u XDG_CURRENT_DESKTOP -u QT_QPA_PLATFORMTHEME -u KDE_SESSION_VERSION \
                LD_PRELOAD="$SHIM" $program >>"$OUT/rss-session-$name"
        done
    done
    base=$(median <"$OUT/rss-session-bare")
    for name in bare gnome xfce kde gtk; do
        value=$(median <"$OUT/rss-session-$name")
        echo "$name $value $base" | awk '{printf "   %-6s %8d kB %6.3f\n", $1, $2, $2 / $3}'
    done | tee "$OUT/sessions-rss.txt"
}
# Peak resident set of one run, in kB, as /usr/bin/time -v reports it.
peak() {
    run /usr/bin/time -v -o "$OUT/time.txt" "$@" >/dev/null 2>>"$OUT/stderr.log"
    grep 'Maximum resident' "$OUT/time.txt" | awk '{print $NF}'
}
if [ $SESSIONS_ONLY = 1 ]; then
    sessions
    exit 0
fi

echo "== 1. Start-up: process start to first paint, alternating with the floor"
echo "   (kavex-floor-text: the floor with one line of text, for telling costs apart)"
run "$BIN/startclock" --runs "$START_RUNS" --warmup 3 --csv "$OUT/startup.csv" \
    "$SHIM" "$BIN/kavex-floor" "$BIN/kavex-floor-text" "$BUILD/kavex" 2>>"$OUT/stderr.log" |
    tee "$OUT/startup.txt"
echo "   cross-check, hyperfine (start to exit at the first paint, not alternating):"
run hyperfine -N --warmup 3 --runs "$START_RUNS" --style basic \
    --export-json "$OUT/startup-hyperfine.json" -n kavex-floor -n kavex \
    "env LD_PRELOAD=$SHIM $BIN/kavex-floor" "env LD_PRELOAD=$SHIM $BUILD/kavex" \
    2>>"$OUT/stderr.log" | grep -E 'Benchmark|Time|ran|faster|±' | sed 's/^/   /' || true

echo "== 2. Response: input through to the paint on the X server"
run "$BIN/kavex-response" "$HOVERS" "$READIES" 2>>"$OUT/stderr.log" | tee "$OUT/response.txt"

echo "== 3. Footprint: peak resident memory (/usr/bin/time -v), $MEMORY_RUNS runs each"
: >"$OUT/rss-floor"
: >"$OUT/rss-text"
: >"$OUT/rss-session"
: >"$OUT/rss-open"
for _ in $(seq "$MEMORY_RUNS"); do
    KAVEX_BENCH_SMAPS="$OUT/smaps-floor.txt" peak env LD_PRELOAD="$SHIM" "$BIN/kavex-floor" \
        >>"$OUT/rss-floor"
    KAVEX_BENCH_SMAPS="$OUT/smaps-text.txt" peak env LD_PRELOAD="$SHIM" \
        "$BIN/kavex-floor-text" >>"$OUT/rss-text"
    peak "$BIN/kavex-tour" session "$OUT/smaps-session.txt" >>"$OUT/rss-session"
    peak "$BIN/kavex-tour" open "$OUT/smaps-open.txt" >>"$OUT/rss-open"
done
RSS_FLOOR=$(median <"$OUT/rss-floor")
RSS_TEXT=$(median <"$OUT/rss-text")
RSS_SESSION=$(median <"$OUT/rss-session")
RSS_OPEN=$(median <"$OUT/rss-open")
echo "   floor $RSS_FLOOR kB, floor with text $RSS_TEXT kB, Kavex: every window once $RSS_SESSION kB,"
echo "   every window left open $RSS_OPEN kB"
echo "   resident memory by kind, every window left open against the floor (kB, largest first):"
join -t "$(printf '\t')" -a1 -a2 -e0 -o 0,1.2,2.2 \
    "$(sort "$OUT/smaps-floor.txt" >"$OUT/a" && echo "$OUT/a")" \
    "$(sort "$OUT/smaps-open.txt" >"$OUT/b" && echo "$OUT/b")" |
    awk -F'\t' '{printf "%d\t%d\t%d\t%s\n", $3 - $2, $2, $3, $1}' | sort -rn |
    awk -F'\t' 'NR <= 12 {printf "   %+7d  (%6d -> %6d)  %s\n", $1, $2, $3, $4}' |
    tee "$OUT/footprint-kinds.txt"
rm -f "$OUT/a" "$OUT/b"

echo "== 4. Jokes file: read and index, and the first joke, against read alone (Google Benchmark)"
"$BIN/kavex-tipsbench" "$ROOT/content/TIPOFDAY.TXT" --benchmark_repetitions="$TIPS_REPS" \
    --benchmark_report_aggregates_only=true --benchmark_out="$OUT/tips.csv" \
    --benchmark_out_format=csv 2>>"$OUT/stderr.log" | grep -E ' file:|median'
# a benchmark's median row: bytes_per_second, or real_time (ms)
rate() { grep "^\"$1/real_time_median\"" "$OUT/tips.csv" | cut -d, -f6; }
ms() { grep "^\"$1/real_time_median\"" "$OUT/tips.csv" | cut -d, -f3; }
READ_RATE=$(rate ReadIntoMemory/jokes)
TIPS_RATE=$(rate ReadTipsFile/jokes)
READ_RATE_ENDS=$(rate ReadIntoMemory/line-ends)
TIPS_RATE_ENDS=$(rate ReadTipsFile/line-ends)
FIRST_JOKE=$(ms FirstJoke/jokes)
FIRST_JOKE_ENDS=$(ms FirstJoke/line-ends)

echo "== 4b. The jokes viewer on both files, through the program: $MEMORY_RUNS runs each, alternating"
echo "   (ten openings of the jokes, five of the line ends; each opening until its joke is painted)"
"$BIN/kavex-tipsbench" --make-files "$OUT/jokes-files" "$ROOT/content/TIPOFDAY.TXT"
: >"$OUT/jokes-viewer.txt"
for _ in $(seq "$MEMORY_RUNS"); do
    for kind in jokes:10 line-ends:5; do
        XDG_DATA_HOME="$OUT/jokes-files/${kind%:*}" run "$BIN/kavex-tour" jokes "${kind#*:}" \
            2>>"$OUT/stderr.log" | sed "s/^/${kind%:*} /" >>"$OUT/jokes-viewer.txt"
    done
done
# every opening's time, median over all openings of all runs
openings() { grep "^$1 jokes opening" "$OUT/jokes-viewer.txt" | awk '{print $5}' | median; }
VIEW_JOKES=$(openings jokes)
VIEW_ENDS=$(openings line-ends)
ADDED_JOKES=$(grep "^jokes jokes [0-9]* openings" "$OUT/jokes-viewer.txt" | sed 's/.*added \([0-9.-]*\) MB.*/\1/' | median)
PEAK_ENDS=$(grep "^line-ends jokes [0-9]* openings" "$OUT/jokes-viewer.txt" | sed 's/.*peak \([0-9.]*\) MB.*/\1/' | median)
PEAK_JOKES=$(grep "^jokes jokes [0-9]* openings" "$OUT/jokes-viewer.txt" | sed 's/.*peak \([0-9.]*\) MB.*/\1/' | median)
echo "   opening to joke painted, median: jokes $VIEW_JOKES ms, line ends $VIEW_ENDS ms"
echo "   resident added by openings 2 to 10 of the jokes: $ADDED_JOKES MB; peak: jokes $PEAK_JOKES MB, line ends $PEAK_ENDS MB"

echo "== 5. Idle: CPU time over $IDLE_SECONDS s with every questionnaire open"
run "$BIN/kavex-tour" idle "$IDLE_SECONDS" 2>>"$OUT/stderr.log" | tee "$OUT/idle.txt"

sessions

# The summary.
col() { awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) {print $(i + 1); exit}}'; }
START_FLOOR=$(grep '^kavex-floor ' "$OUT/startup.txt" | awk '{print $2}')
START_TEXT=$(grep '^kavex-floor-text ' "$OUT/startup.txt" | awk '{print $2}')
START_KAVEX=$(grep '^kavex ' "$OUT/startup.txt" | awk '{print $2}')
START_PAIRED=$(grep '^kavex ' "$OUT/startup.txt" | awk '{print $NF}')
HOVER=$(grep 'response hover' "$OUT/response.txt")
READY=$(grep 'response ready' "$OUT/response.txt")
IDLE=$(cat "$OUT/idle.txt")
echo
echo "== Summary ($(date -u +%Y-%m-%d), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, RelWithDebInfo)"
awk -v sf="$START_FLOOR" -v st="$START_TEXT" -v sk="$START_KAVEX" -v sp="$START_PAIRED" \
    -v hm="$(echo "$HOVER" | col median)" -v hp="$(echo "$HOVER" | col p99)" \
    -v rm="$(echo "$READY" | col median)" -v rp="$(echo "$READY" | col p99)" \
    -v mf="$RSS_FLOOR" -v mt="$RSS_TEXT" -v ms="$RSS_SESSION" -v mo="$RSS_OPEN" \
    -v tr="$TIPS_RATE" -v rr="$READ_RATE" -v te="$TIPS_RATE_ENDS" -v re="$READ_RATE_ENDS" \
    -v fj="$FIRST_JOKE" -v fe="$FIRST_JOKE_ENDS" -v vj="$VIEW_JOKES" -v ve="$VIEW_ENDS" \
    -v aj="$ADDED_JOKES" -v pe="$PEAK_ENDS" \
    -v ic="$(echo "$IDLE" | col cpu)" -v ip="$(echo "$IDLE" | col '=')" 'BEGIN {
    ok = "met"; no = "MISSED"
    printf "%-44s %-24s %-9s %s\n", "figure (medians)", "Kavex / floor", "ratio", "goal"
    printf "%-44s %-24s %-9.2f %s\n", "1 start-up, process start to first paint",
        sprintf("%.1f / %.1f ms", sk, sf), sk / sf, "<= 1.15 " (sk / sf <= 1.15 ? ok : no) \
        sprintf(" (paired %.2f)", sp)
    printf "%-44s %-24s %-9.2f %s\n", "  floor with one line of text / floor",
        sprintf("%.1f / %.1f ms", st, sf), st / sf, sprintf("(Kavex / it: %.2f)", sk / st)
    printf "%-44s %-24s %-9s %s\n", "2 hover to lbla painted, median / p99",
        sprintf("%.2f / %.2f ms", hm, hp), "", "< 16 ms " (hp < 16 ? ok : no)
    # (mawk counts bytes: five Cyrillic letters take five more columns of the format)
    printf "%-49s %-24s %-9s %s\n", "  \"Готов!\" to result window painted",
        sprintf("%.2f / %.2f ms", rm, rp), "", "< 16 ms " (rp < 16 ? ok : no)
    printf "%-44s %-24s %-9.2f %s\n", "3 peak RSS, every window once",
        sprintf("%.1f / %.1f MB", ms / 1024, mf / 1024), ms / mf, "<= 1.3 " (ms / mf <= 1.3 ? ok : no)
    printf "%-44s %-24s %-9.2f %s\n", "  every window once, all left open",
        sprintf("%.1f / %.1f MB", mo / 1024, mf / 1024), mo / mf, "(worst case)"
    printf "%-44s %-24s %-9.2f %s\n", "  floor with one line of text / floor",
        sprintf("%.1f / %.1f MB", mt / 1024, mf / 1024), mt / mf, sprintf("(Kavex / it: %.2f)", ms / mt)
    printf "%-44s %-24s %-9.2f %s\n", "  every window left open / floor with text",
        sprintf("%.1f / %.1f MB", mo / 1024, mt / 1024), mo / mt, "<= 1.3 " (mo / mt <= 1.3 ? ok : no)
    printf "%-44s %-24s %-9.3f %s\n", "4 jokes file read+index / read alone",
        sprintf("%.0f / %.0f MB/s", tr / 1e6, rr / 1e6), tr / rr, ">= 0.5 " (tr / rr >= 0.5 ? ok : no)
    printf "%-44s %-24s %-9.3f %s\n", "  line ends read+index / read alone",
        sprintf("%.0f / %.0f MB/s", te / 1e6, re / 1e6), te / re, ">= 0.5 " (te / re >= 0.5 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "  jokes: read, index, first joke decoded",
        sprintf("%.2f ms", fj), "", "< 16 ms " (fj < 16 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "  line ends: read, index, first joke",
        sprintf("%.2f ms", fe), "", "< 100 ms " (fe < 100 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "  viewer opening to joke painted: jokes",
        sprintf("%.2f ms", vj), "", "< 16 ms " (vj < 16 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "  viewer opening to joke painted: line ends",
        sprintf("%.2f ms", ve), "", "< 100 ms " (ve < 100 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "  jokes, openings 2-10: resident added",
        sprintf("%.1f MB", aj), "", "< 8 MB " (aj < 8 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "  line ends, five openings: peak resident",
        sprintf("%.1f MB", pe), "", "< 150 MB " (pe < 150 ? ok : no)
    printf "%-44s %-24s %-9s %s\n", "5 idle CPU, every questionnaire open",
        sprintf("%s ms = %s %%", ic, ip), "", "< 0.1 % " (ip < 0.1 ? ok : no)
}' | tee "$OUT/summary.txt"
