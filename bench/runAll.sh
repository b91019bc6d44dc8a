#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# runAll.sh -- runs every benchmark of a Release build on the current X server and prints one
# table: each figure, its peer's and the ratio. The raw results stay in BUILD_DIR/bench/results.
# Usage: runAll.sh BUILD_DIR   (./bench at the root starts it under a private Xvfb)
# Knobs (environment): SKARVION_BENCH_FRAME_RUNS (3), SKARVION_BENCH_FRAMES (600 flight frames a
# run), SKARVION_BENCH_SETUP_RUNS (5), SKARVION_BENCH_MIN_TIME (0.2 s a benchmark repetition).
set -euo pipefail
build=$(cd "$1" && pwd)
results="$build/bench/results"
frame_runs=${SKARVION_BENCH_FRAME_RUNS:-3}
frames=${SKARVION_BENCH_FRAMES:-600}
setup_runs=${SKARVION_BENCH_SETUP_RUNS:-5}
min_time=${SKARVION_BENCH_MIN_TIME:-0.2}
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

echo "World set-up, $setup_runs processes..." >&2
for run in $(seq 1 "$setup_runs"); do
    "$build/bench/skarvion_bench_setup" --benchmark_out="$results/setup-$run.json" \
        --benchmark_out_format=json >/dev/null 2>"$results/setup-$run.stderr"
done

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

setup_ms=$(cat "$results"/setup-*.json | jq -r '.benchmarks[] | .real_time' | median)
peak_mb=$(cat "$results"/setup-*.json | jq -r '.benchmarks[] | .peak_rss_mb' | median)
growth_mb=$(cat "$results"/setup-*.json | jq -r '.benchmarks[] | .setup_rss_growth_mb' | median)
row "world set-up (initGame)" "$(ms "$setup_ms")" - - - "< 100 ms"
row "world set-up, peak memory" "$(printf '%.0f MB' "$peak_mb")" "grown by" "$(printf '%.0f MB' "$growth_mb")" - -

renderer=$(awk '{ $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; sub(/^ +/, ""); print; exit }' "$results/frames.txt")
{
    printf '%-48s %12s  %-10s %12s  %6s  %s\n' figure Skarvion peer "peer's" ratio target
    awk -F'\t' '{ printf "%-48s %12s  %-10s %12s  %6s  %s\n", $1, $2, $3, $4, $5, $6 }' "$rows"
    echo
    echo "machine: $(nproc) CPUs, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo); renderer: $renderer"
    echo "frame runs, game / ceiling: mean $frame_ratios; 99th percentile $p99_ratios"
    echo "frame runs, the game's frames per second: $frame_rates; $(date -u '+%Y-%m-%d %H:%M UTC')"
} | tee "$results/table.txt"
