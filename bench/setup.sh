#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# setup.sh BUILD_DIR RESULTS RUNS [PEER_BUILD] -- the world set-up, in RUNS processes: initGame,
# initGame to the menu's first frame shown, the warm-up left after it, and the cold start (process
# start to the first frame shown) of the game itself. With PEER_BUILD (an earlier version's build
# folder, 0c7ebfe say) every measure alternates with the peer's, the side that goes first
# changing each run, and this tree's set-up benchmark is built against the peer's tree first
# (bench/peerSetupBench.sh), so one and the same code times both. Needs an X server. Leaves
# setup-N.json, setup-peer-N.json and cold-start.txt ("ours MS" / "peer MS") in RESULTS and
# prints the medians and ratios.
set -euo pipefail
build=$(cd "$1" && pwd)
results=$2
runs=$3
peer=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
: "${DISPLAY:?setup.sh needs an X server}"
mkdir -p "$results"
rm -f "$results"/setup-*.json "$results"/setup-*.stderr "$results/cold-start.txt"
peer_bench=
if [ -n "$peer" ]; then
    peer=$(cd "$peer" && pwd)
    peer_bench=$build/bench/peer/skarvion_bench_setup
    "$here/peerSetupBench.sh" "$peer" "$peer_bench"
fi

setup_run() { # SIDE BENCH RUN
    "$2" --benchmark_out="$results/setup-$1$3.json" --benchmark_out_format=json \
        >/dev/null 2>"$results/setup-$1$3.stderr"
}
cold_run() { # SIDE BUILD
    printf '%s %s\n' "$1" "$("$build/bench/skarvion-cold-start" "$2/skarvion" "$2/game")" \
        >>"$results/cold-start.txt"
}
ours() {
    setup_run "" "$build/bench/skarvion_bench_setup" "$1"
    cold_run ours "$build"
}
theirs() {
    setup_run peer- "$peer_bench" "$1"
    cold_run peer "$peer"
}
for run in $(seq 1 "$runs"); do
    if [ -z "$peer" ]; then
        ours "$run"
    elif [ $((run % 2)) = 1 ]; then
        ours "$run"
        theirs "$run"
    else
        theirs "$run"
        ours "$run"
    fi
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { # PREFIX FIELD: the field of every run's set-up benchmark, one a line, run order
    for run in $(seq 1 "$runs"); do
        jq -r ".benchmarks[0].$2 // 0" "$results/setup-$1$run.json"
    done
}
cold() { awk -v side="$1" '$1 == side { print $2 }' "$results/cold-start.txt"; }
line() { # NAME OURS-VALUES PEER-VALUES: medians, their ratio, the median of the runs' ratios
    local a b paired
    a=$(median <<<"$2")
    if [ -z "$3" ]; then
        printf '%-44s %9.2f ms\n' "$1" "$a"
        return
    fi
    b=$(median <<<"$3")
    paired=$(paste <(echo "$2") <(echo "$3") | awk '$2 > 0 { print $1 / $2 }' | median)
    printf '%-44s %9.2f ms  peer %9.2f ms  ratio %.3f  (runs %.3f)\n' "$1" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')" "$paired"
}
peer_values() { [ -n "$peer" ] && "$@" || true; }
echo "$runs runs${peer:+, alternating with $peer}:"
line "initGame" "$(figure "" real_time)" "$(peer_values figure peer- real_time)"
line "initGame to the first frame shown" "$(figure "" first_frame_ms)" \
    "$(peer_values figure peer- first_frame_ms)"
line "the warm-up after it, all jobs" "$(figure "" warm_up_ms)" ""
line "cold start to the first frame shown" "$(cold ours)" "$(peer_values cold peer)"
