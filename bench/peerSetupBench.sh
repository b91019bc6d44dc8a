#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# peerSetupBench.sh PEER_BUILD OUTPUT -- builds this tree's bench/worldSetupBench.cpp against an
# earlier version's build folder (its headers, libraries and flags, as its own CMake wrote them),
# so that the set-up and the first frame of both versions are measured by one and the same code.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
peer=$(cd "$1" && pwd)
output=$(realpath -m "$2")
target=$peer/bench/CMakeFiles/skarvion_bench_setup.dir
[ -f "$target/flags.make" ] && [ -f "$target/link.txt" ] || {
    echo "$0: $peer has no set-up benchmark to build against" >&2
    exit 1
}
flag() { sed -n "s/^$1 = //p" "$target/flags.make"; }
mkdir -p "$(dirname "$output")"
object=$output.o
cd "$peer/bench"
eval "c++ $(flag CXX_DEFINES) $(flag CXX_INCLUDES) $(flag CXX_FLAGS) -c '$here/worldSetupBench.cpp' -o '$object'"
link=$(sed -e "s#CMakeFiles/skarvion_bench_setup.dir/worldSetupBench.cpp.o#$object#" \
    -e "s#-o skarvion_bench_setup #-o $output #" "$target/link.txt")
eval "$link"
