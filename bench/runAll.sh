#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# runAll.sh -- runs every benchmark of a Release build on the current X server and prints one
# table: each figure, its peer's and the ratio. The raw results stay in BUILD_DIR/bench/results.
# Usage: runAll.sh BUILD_DIR   (./bench at the root starts it under a private Xvfb)
# Knobs (environment): SKARVION_BENCH_FRAME_RUNS (3), SKARVION_BENCH_FRAMES (600 flight frames a
# run), SKARVION_BENCH_SETUP_RUNS (5), SKARVION_BENCH_MIN_TIME (0.2 s a benchmark repetition),
# SKARVION_BENCH_LONG_MINUTES (8 simulated minutes of the long game, 2 of them warm-up),
# SKARVION_BENCH_SETUP_PEER (the build folder of an earlier version, 0c7ebfe say: the set-up,
# the first frame and the cold start then alternate with its own, at least 45 times),
# SKARVION_BENCH_THREADS=1 (also llvmpipe's thread counts against 2, 4 and all processors:
# several minutes more).
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
results="$build/bench/results"
frame_runs=${SKARVION_BENCH_FRAME_RUNS:-3}
frames=${SKARVION_BENCH_FRAMES:-600}
setup_runs=${SKARVION_BENCH_SETUP_RUNS:-5}
min_time=${SKARVION_BENCH_MIN_TIME:-0.2}
long_minutes=${SKARVION_BENCH_LONG_MINUTES:-8}
: "${DISPLAY:?runAll.sh needs an X server (./bench starts one)}"
rm -rf "$results"
mkdir -p "$results"

echo "Loading, decoding and the simulation (Google Benchmark, 5 repetitions, interleaved)..." >&2
"$build/bench/skarvion_bench" --benchmark_repetitions=5 --benchmark_min_time="$min_time" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/micro.json" --benchmark_out_format=json \
    >"$results/micro.txt" 2>"$results/micro.stderr"

echo "The headless fight: $setup_runs runs of 3600 fixed steps, 8 rivals..." >&2
for run in $(seq 1 "$setup_runs"); do
    "$build/bench/skarvion-sim-bench" 3600 >>"$results/sim.txt"
done

echo "Loading .3ds in a fresh process, $setup_runs of each reader a file, alternating..." >&2
"$build/bench/skarvion-cold-load" --list >"$results/cold-files.txt"
while read -r path; do
    for run in $(seq 1 "$setup_runs"); do
        for reader in skarvion lib3ds; do
            printf '%s %s %s\n' "$(basename "$path")" "$reader" \
                "$("$build/bench/skarvion-cold-load" "$reader" "$path" | awk '{ print $1 }')"
        done
    done
done <"$results/cold-files.txt" >"$results/cold.txt"

# With a peer the set-up alternates at least 45 times: one process's figure moves by half on a
# busy machine.
setup_alternations=$setup_runs
if [ -n "${SKARVION_BENCH_SETUP_PEER:-}" ] && [ "$setup_alternations" -lt 45 ]; then
    setup_alternations=45
fi
echo "World set-up and cold start, $setup_alternations processes${SKARVION_BENCH_SETUP_PEER:+, alternating with $SKARVION_BENCH_SETUP_PEER}..." >&2
"$here/setup.sh" "$build" "$results" "$setup_alternations" ${SKARVION_BENCH_SETUP_PEER:+"$SKARVION_BENCH_SETUP_PEER"} \
    >"$results/setup.txt"

echo "Frame pacing at the cap, quiet and beside one busy process a processor..." >&2
"$here/pacing.sh" "$build" "$results" 600 >"$results/pacing-1280.txt" 2>>"$results/pacing.stderr"
xvfb-run -a -s "-screen 0 640x480x24 -noreset" "$here/pacing.sh" "$build" "$results" 600 \
    >"$results/pacing-640.txt" 2>>"$results/pacing.stderr"

echo "The automatic render scale at 1920 x 1080..." >&2
(cd "$build/game" && SKARVION_MAX_FPS=0 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    "$build/bench/skarvion-scale-bench" 600 "$results/scale") 2>>"$results/scale.stderr" |
    tail -1 >"$results/scale.txt"

echo "A fight beside the quiet flight, the same views..." >&2
(cd "$build/game" && SKARVION_MAX_FPS=0 "$build/bench/skarvion-fight-bench" 600 8) \
    2>>"$results/fight.stderr" | tail -1 >"$results/fight.txt"

echo "Fragments a pixel, the game and the ceiling..." >&2
(cd "$build/game" && SKARVION_MAX_FPS=0 SKARVION_BENCH_FRAGMENTS=1 \
    "$build/bench/skarvion-frame-bench" 150 30 2>&1 >/dev/null | grep '^fragments') >"$results/fragments.txt" || true

if [ "${SKARVION_BENCH_THREADS:-0}" = 1 ]; then
    echo "llvmpipe's threads against 2, 4 and all processors..." >&2
    "$here/threads.sh" "$build" "$results" 300 3 >/dev/null 2>>"$results/threads.stderr"
fi

echo "The frame: $frame_runs runs of the game and its ceiling interleaved, $frames frames a side..." >&2
frame_run() { # OUTPUT TIMES [VARIABLE=VALUE...]: one interleaved run in the game's folder
    local output=$1 times=$2
    shift 2
    (cd "$build/game" && env SKARVION_MAX_FPS=0 "$@" "$build/bench/skarvion-frame-bench" \
        "$frames" 30 "$times") 2>>"$results/frames.stderr" | tail -1 >>"$output"
}
for run in $(seq 1 "$frame_runs"); do
    frame_run "$results/frames.txt" "$results/frame-$run.times"
done
# The frame as it was drawn before the fast path, against the same ceiling, for the record.
frame_run "$results/frames-straightforward.txt" "$results/frame-straightforward.times" \
    SKARVION_BENCH_STRAIGHTFORWARD=1

echo "A long game: $long_minutes simulated minutes against eight rivals, resident memory..." >&2
(cd "$build/game" && env SKARVION_MAX_FPS=0 "$build/bench/skarvion-long-game" "$long_minutes" 2) \
    2>"$results/long-game.stderr" | tail -1 >"$results/long-game.txt"

# --- the table -----------------------------------------------------------------------------
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median real time in milliseconds of the benchmark named (run name) $1.
micro_ms() {
    jq -r --arg name "$1" '.benchmarks[] | select(.aggregate_name == "median" and .run_name == $name)
        | .real_time * (if .time_unit == "ns" then 1e-6 elif .time_unit == "us" then 1e-3
                        elif .time_unit == "ms" then 1 else 1e3 end)' "$results/micro.json"
}
run_names() { jq -r '.benchmarks[] | select(.aggregate_name == "median") | .run_name' "$results/micro.json" | sort -uf; }

rows="$results/table.tsv"
: >"$rows"
row() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"; } # figure ours peer peer-value ratio target
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
ms() { awk -v v="$1" 'BEGIN { if (v >= 100) printf "%.0f ms", v; else if (v >= 1) printf "%.2f ms", v
    else if (v >= 0.001) printf "%.1f us", v * 1000; else printf "%.0f ns", v * 1e6 }'; }

for name in $(run_names | awk -F/ '$1 == "load3ds" && $3 == "skarvion" { print $2 }'); do
    ours=$(micro_ms "load3ds/$name/skarvion")
    peer=$(micro_ms "load3ds/$name/lib3ds")
    row "load .3ds $name" "$(ms "$ours")" lib3ds "$(ms "$peer")" "$(ratio "$ours" "$peer")" "<= 1.00"
done
# Microseconds, the median of the cold loads of file $1 by reader $2.
cold_us() { awk -v f="$1" -v r="$2" '$1 == f && $2 == r { print $3 }' "$results/cold.txt" | median; }
for name in $(awk '{ print $1 }' "$results/cold.txt" | awk '!seen[$0]++'); do
    ours=$(awk -v v="$(cold_us "$name" skarvion)" 'BEGIN { print v / 1000 }')
    peer=$(awk -v v="$(cold_us "$name" lib3ds)" 'BEGIN { print v / 1000 }')
    row "load .3ds $name, cold process" "$(ms "$ours")" lib3ds "$(ms "$peer")" "$(ratio "$ours" "$peer")" "<= 1.00"
done
for name in $(run_names | awk -F/ '$1 == "tga" && $3 == "skarvion" { print $2 }'); do
    ours=$(micro_ms "tga/$name/skarvion")
    peer=$(micro_ms "tga/$name/stb_image")
    row "decode TGA $name" "$(ms "$ours")" stb_image "$(ms "$peer")" "$(ratio "$ours" "$peer")" "<= 0.50"
done

# Each run interleaves the game and the ceiling, so each run's ratio is the fair one: the table
# shows the run whose mean ratio is the median of all runs, and the spread below it.
read -r game_mean game_p99 top_mean top_p99 game_thread top_thread < <(awk '{ print $1 / $3, $0 }' \
    "$results/frames.txt" | sort -g | awk '{ line[NR] = $2 " " $3 " " $4 " " $5 " " $6 " " $7 }
    END { print line[int((NR + 1) / 2)] }')
frame_ratios=$(awk '{ printf "%s%.3f", (NR > 1 ? " " : ""), $1 / $3 }' "$results/frames.txt")
p99_ratios=$(awk '{ printf "%s%.3f", (NR > 1 ? " " : ""), $2 / $4 }' "$results/frames.txt")
frame_rates=$(awk '{ printf "%s%.1f", (NR > 1 ? " " : ""), 1000 / $1 }' "$results/frames.txt")
fps() { awk -v ms="$1" 'BEGIN { printf "%.1f fps", 1000 / ms }'; }
row "frame in flight, mean" "$(ms "$game_mean")" ceiling "$(ms "$top_mean")" "$(ratio "$game_mean" "$top_mean")" "<= 1.05"
row "frame in flight, 99th percentile" "$(ms "$game_p99")" ceiling "$(ms "$top_p99")" "$(ratio "$game_p99" "$top_p99")" "-"
row "frames per second in flight" "$(fps "$game_mean")" ceiling "$(fps "$top_mean")" - ">= 60 when quiet"
row "GL thread's processor time a frame, mean" "$(ms "$game_thread")" ceiling "$(ms "$top_thread")" "$(ratio "$game_thread" "$top_thread")" "-"
read -r old_mean old_p99 old_top_mean old_top_p99 < <(awk '{ print $1, $2, $3, $4; exit }' "$results/frames-straightforward.txt")
row "frame, straightforward path (before), mean" "$(ms "$old_mean")" ceiling "$(ms "$old_top_mean")" "$(ratio "$old_mean" "$old_top_mean")" "-"

row "simulation step, 200 shots" "$(ms "$(micro_ms BM_simulationStep/200/manual_time)")" - - - "well under 1 ms"
for shots in 0 50 200; do
    row "updateProjectiles, $shots shots" "$(ms "$(micro_ms "BM_updateProjectiles/$shots/manual_time")")" - - - -
done
# The step benchmark of record: the headless fight's step, the median of the runs' figures.
sim_figure() { awk -v at="$1" '/^step median/ { gsub(/,/, ""); print $at }' "$results/sim.txt" | median; }
row "fight step, 8 rivals, headless, median" "$(sim_figure 3) us" - - - "well under 1 ms"
row "fight step, 8 rivals, headless, 99th pct" "$(sim_figure 6) us" - - - -
row "fight step, allocations per step" "$(sim_figure 11)" - - - -
row "Player::update, full field" "$(ms "$(micro_ms BM_playerUpdate)")" - - - -
row "culling, whole list (442)" "$(ms "$(micro_ms BM_cullAll)")" - - - -

setup_figure() { cat "$results"/setup-$1[0-9]*.json | jq -r ".benchmarks[] | .$2 // 0" | median; }
cold_start() { awk -v side="$1" '$1 == side { print $2 }' "$results/cold-start.txt" | median; }
setup_ms=$(setup_figure "" real_time)
shown_ms=$(setup_figure "" first_frame_ms)
warm_ms=$(setup_figure "" warm_up_ms)
cold_ms=$(cold_start ours)
peak_mb=$(setup_figure "" peak_rss_mb)
growth_mb=$(setup_figure "" setup_rss_growth_mb)
if ls "$results"/setup-peer-*.json >/dev/null 2>&1; then
    peer_ms=$(setup_figure peer- real_time)
    peer_shown=$(setup_figure peer- first_frame_ms)
    peer_cold=$(cold_start peer)
    row "world set-up (initGame), alternating" "$(ms "$setup_ms")" "earlier build" "$(ms "$peer_ms")" "$(ratio "$setup_ms" "$peer_ms")" "<= 0.75"
    row "initGame to the first frame shown" "$(ms "$shown_ms")" "earlier build" "$(ms "$peer_shown")" "$(ratio "$shown_ms" "$peer_shown")" "-"
    row "cold start to the first frame shown" "$(ms "$cold_ms")" "earlier build" "$(ms "$peer_cold")" "$(ratio "$cold_ms" "$peer_cold")" "< 1.00"
else
    row "world set-up (initGame)" "$(ms "$setup_ms")" - - - "< 100 ms"
    row "initGame to the first frame shown" "$(ms "$shown_ms")" - - - -
    row "cold start to the first frame shown" "$(ms "$cold_ms")" - - - -
fi
row "the warm-up after the first frame, all jobs" "$(ms "$warm_ms")" - - - -
row "world set-up, peak memory" "$(printf '%.0f MB' "$peak_mb")" "grown by" "$(printf '%.0f MB' "$growth_mb")" - -

read -r long_warm long_end long_peak long_growth long_spawns long_run <"$results/long-game.txt"
row "long game ($long_run min, 8 rivals, $long_spawns spawns), memory" "$(printf '%.0f MB' "$long_end")" "after warm-up" "$(printf '%.0f MB' "$long_warm")" - -
row "long game, growth after warm-up" "$(printf '%.1f MB' "$long_growth")" - - - "< 5 MB"
# pacing lines: name frames p1 median p99 short within
pacing_row() { # FILE SCREEN
    local file=$1 screen=$2
    while read -r name frames p1 median p99 short within; do
        row "frame interval at the cap, $screen, $name (p1 / median / p99)" "$p1 / $median / $p99 ms" \
            "the cap's period" "$(awk -v f="${SKARVION_MAX_FPS:-60}" 'BEGIN { printf "%.2f ms", 1000 / f }')" - \
            "$short shorter than the period - 1 ms; $within within 1 ms"
    done <"$file"
}
[ -s "$results/pacing-1280.txt" ] && pacing_row "$results/pacing-1280.txt" "1280 x 1024"
[ -s "$results/pacing-640.txt" ] && pacing_row "$results/pacing-640.txt" "640 x 480"
if [ -s "$results/scale.txt" ]; then
    read -r reached compared scaled_ms full_ms scaled_p99 full_p99 scaled_cpu full_cpu _ < "$results/scale.txt"
    row "render scale auto, 1920 x 1080: scale reached" "$reached" - - - ">= 0.5"
    row "frame at scale $compared, 1920 x 1080, mean" "$(ms "$scaled_ms")" "full scale" "$(ms "$full_ms")" "$(ratio "$scaled_ms" "$full_ms")" "60 fps (16.67 ms)"
    row "process CPU a frame at scale $compared" "$(ms "$scaled_cpu")" "full scale" "$(ms "$full_cpu")" "$(ratio "$scaled_cpu" "$full_cpu")" -
fi
if [ -s "$results/fight.txt" ]; then
    read -r fight_ms quiet_ms fight_p99 quiet_p99 _ rivals_seen shots_seen lit bursts _ < "$results/fight.txt"
    row "frame in a fight, 8 rivals, mean" "$(ms "$fight_ms")" "same views, none" "$(ms "$quiet_ms")" "$(ratio "$fight_ms" "$quiet_ms")" "<= 1.10"
    row "frame in a fight, 99th percentile" "$(ms "$fight_p99")" "same views, none" "$(ms "$quiet_p99")" "$(ratio "$fight_p99" "$quiet_p99")" "-"
fi
fight8=$(micro_ms BM_fightStep/8/manual_time)
fight0=$(micro_ms BM_fightStep/0/manual_time)
[ -n "$fight8" ] && row "step of a real fight (no scripted shots), 8 rivals" "$(ms "$fight8")" "no rivals" "$(ms "$fight0")" "$(ratio "$fight8" "$fight0")" -
if [ -s "$results/fragments.txt" ]; then
    read -r _ _ _ _ g_shaded _ g_passed _ _ c_shaded _ c_passed _ < "$results/fragments.txt"
    row "fragments a pixel started (passing depth)" "$g_shaded ($g_passed)" ceiling "$c_shaded ($c_passed)" "$(ratio "$g_shaded" "$c_shaded")" -
fi

renderer=$(awk '{ $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; sub(/^ +/, ""); print; exit }' "$results/frames.txt")
{
    printf '%-48s %12s  %-10s %12s  %6s  %s\n' figure Skarvion peer "peer's" ratio target
    awk -F'\t' '{ printf "%-48s %12s  %-10s %12s  %6s  %s\n", $1, $2, $3, $4, $5, $6 }' "$rows"
    echo
    echo "machine: $(nproc) CPUs, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo); renderer: $renderer"
    echo "frame runs, game / ceiling: mean $frame_ratios; 99th percentile $p99_ratios"
    echo "frame runs, the game's frames per second: $frame_rates; $(date -u '+%Y-%m-%d %H:%M UTC')"
} | tee "$results/table.txt"
