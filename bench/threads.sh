#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# threads.sh -- llvmpipe's rasteriser threads (Mesa's LP_NUM_THREADS) against the processors the
# game may use: the frame benchmark pinned with taskset to 2, 4 and all processors, with Mesa's
# default (one thread a processor it sees) and with 1, 2, 4 and 8 threads, the settings of each
# processor count interleaved run by run. Prints "cpus threads game-mean-ms ceiling-mean-ms" a
# line, the median of RUNS runs (3).
# Usage: threads.sh BUILD_DIR OUTPUT_DIR [FRAMES [RUNS]]   (runAll.sh calls it)
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
frames=${3:-300}
runs=${4:-3}
mkdir -p "$out"
all=$(nproc)
: >"$out/threads-raw.txt"
for cpus in 2 4 "$all"; do
    [ "$cpus" -le "$all" ] || continue
    for run in $(seq 1 "$runs"); do
        for threads in default 1 2 4 8; do
            if [ "$threads" = default ]; then set_threads=(env -u LP_NUM_THREADS); else set_threads=(env LP_NUM_THREADS="$threads"); fi
            line=$(cd "$build/game" && "${set_threads[@]}" SKARVION_MAX_FPS=0 \
                taskset -c "0-$((cpus - 1))" "$build/bench/skarvion-frame-bench" "$frames" 30 2>/dev/null | tail -1)
            echo "$cpus $threads $(echo "$line" | awk '{ print $1, $3 }')" >>"$out/threads-raw.txt"
        done
    done
done
awk '{ key = $1 " " $2; n[key]++; g[key, n[key]] = $3; c[key, n[key]] = $4; order[key] = NR }
    function med(a, k, m,   i, j, t, v) { for (i = 1; i <= m; i++) v[i] = a[k, i]
        for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return v[int((m + 1) / 2)] }
    END { for (k in n) printf "%s %.2f %.2f\n", k, med(g, k, n[k]), med(c, k, n[k]) }' "$out/threads-raw.txt" |
    sort -k1,1n -k2,2 | tee "$out/threads.txt"
