#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pacing.sh -- the frame intervals at the cap (SKARVION_MAX_FPS, 60 unless set), on the current
# X server, with the machine as it is and then with one busy process a processor beside the game.
# The game itself runs in its menu (the whole scene drawn behind it) with its frame log; each run
# prints one line: "quiet|loaded frames p1 median p99 short within" in milliseconds, where short
# counts the intervals shorter than the period less 1 ms (hurried frames) and within the share of
# intervals within 1 ms of the period.
# Usage: pacing.sh BUILD_DIR OUTPUT_DIR [FRAMES]   (runAll.sh calls it)
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
frames=${3:-600}
fps=${SKARVION_MAX_FPS:-60}
mkdir -p "$out"

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
    busy=()
}
game=""
stop_game() {
    if [ -n "$game" ]; then
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        game=""
    fi
}
trap 'stop_game; stop_busy' EXIT

# run NAME: the game for FRAMES logged frames (after 60 to settle), then its end.
run() {
    local name=$1 log="$out/pacing-$1.log"
    rm -f "$log"
    (cd "$build/game" && exec env SKARVION_MAX_FPS="$fps" SKARVION_SOUND=0 SKARVION_FRAME_LOG="$log" \
        "$build/skarvion" >/dev/null 2>"$out/pacing-$name.stderr") &
    game=$!
    local waited=0
    until [ "$(awk '!/^#/ { n++ } END { print n + 0 }' "$log" 2>/dev/null || echo 0)" -ge $((frames + 60)) ]; do
        sleep 0.5
        waited=$((waited + 1))
        kill -0 "$game" 2>/dev/null || { echo "pacing.sh: the game ended early ($name)" >&2; exit 1; }
        [ "$waited" -lt 600 ] || { echo "pacing.sh: too few frames in five minutes ($name)" >&2; exit 1; }
    done
    stop_game
    # Whole lines only (the end may be cut); the first 60 frames are the start.
    awk -v skip=60 -v fps="$fps" -v name="$name" '!/^#/ && NF >= 19 && ++n > skip { print $2 * 1000 }' "$log" |
        sort -g | awk -v fps="$fps" -v name="$name" '
        { v[NR] = $1 }
        END {
            p = 1000 / fps
            for (i = 1; i <= NR; i++) { if (v[i] < p - 1) short++; if (v[i] >= p - 1 && v[i] <= p + 1) within++ }
            printf "%s %d %.2f %.2f %.2f %d %.3f\n", name, NR, v[int(NR * 0.01) + 1], v[int((NR + 1) / 2)],
                v[int(NR * 0.99) + 1], short, within / NR
        }'
}

run quiet
for _ in $(seq 1 "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
done
run loaded
stop_busy
