#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# datagen32_test.sh -- the data generator built as a 32-bit i386 program (gcc -m32, with the flags
# tools/datagen/CMakeLists.txt gives it there: SSE2 arithmetic, no contracted multiply-adds)
# writes the same bytes as the build's own 64-bit generator, file for file: the data does not
# depend on the word size of the machine that generates it. Skips without a 32-bit tool chain
# (g++-multilib).
set -euo pipefail
: "${SKARVION_BUILD:?run through ctest}"
: "${SKARVION_SOURCE:?run through ctest}"
work=$(mktemp -d "${TMPDIR:-/tmp}/skarvion-datagen32.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
compiler=${CXX:-g++}
echo 'int main() { return 0; }' >"$work/probe.cpp"
"$compiler" -m32 "$work/probe.cpp" -o "$work/probe" 2>/dev/null && "$work/probe" ||
    { echo "SKIP: $compiler -m32 cannot build or run a 32-bit program (install g++-multilib)"; exit 77; }

"$compiler" -m32 -msse2 -mfpmath=sse -ffp-contract=off -std=c++17 -O2 \
    -I"$SKARVION_BUILD/generated" "$SKARVION_SOURCE"/tools/datagen/*.cpp -pthread \
    -o "$work/datagen32" || fail "the 32-bit build of the generator failed"
file "$work/datagen32" | grep -q 'ELF 32-bit' || fail "the generator built is not a 32-bit program"
seed=$(cat "$SKARVION_BUILD/tools/datagen/data_seed.txt")
"$work/datagen32" --seed "$seed" --icons "$work/icons" "$work/game" >/dev/null ||
    fail "the 32-bit generator failed"
# shield.cg is copied by the build, not generated.
diff -r -x shield.cg "$SKARVION_BUILD/game" "$work/game" >&2 ||
    fail "the 32-bit generator wrote other bytes than the 64-bit one"
diff -r "$SKARVION_BUILD/icons" "$work/icons" >&2 || fail "the 32-bit generator drew other icons"
echo "32-bit generator test passed: $(find "$work/game" "$work/icons" -type f | wc -l) files the same"
