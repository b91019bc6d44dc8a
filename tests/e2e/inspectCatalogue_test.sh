# SPDX-License-Identifier: MIT
# inspectCatalogue_test.sh -- skarvion-inspect shows a ship maker how the game measures a model,
# and what it makes of each line of a ship catalogue.
set -euo pipefail
: "${SKARVION_BUILD:?run through ctest}"
inspect="$SKARVION_BUILD/skarvion-inspect"
work=$(mktemp -d "${TMPDIR:-/tmp}/skarvion-inspect.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
has() { grep -qF -- "$2" <<<"$1" || fail "expected $2 in: $1"; }

# One triangle stored as (0, 0, 0), (2, 0, 0), (0, 4, 0): on the game's axes (0, 0, 0), (2, 0, 0),
# (0, 0, -4), so the extent is 4 and the centroid (2/3, 0, -4/3).
mkdir -p "$work/Models" "$work/Data"
printf '\x4d\x4d\x60\x00\x00\x00''\x3d\x3d\x5a\x00\x00\x00''\x3e\x3d\x0a\x00\x00\x00\x03\x00\x00\x00' \
    >"$work/Models/tri.3ds"
printf '\x00\x40\x4a\x00\x00\x00t\x00''\x00\x41\x42\x00\x00\x00' >>"$work/Models/tri.3ds"
printf '\x10\x41\x2c\x00\x00\x00\x03\x00' >>"$work/Models/tri.3ds"
printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >>"$work/Models/tri.3ds"
printf '\x00\x00\x00\x40\x00\x00\x00\x00\x00\x00\x00\x00' >>"$work/Models/tri.3ds"
printf '\x00\x00\x00\x00\x00\x00\x80\x40\x00\x00\x00\x00' >>"$work/Models/tri.3ds"
printf '\x20\x41\x10\x00\x00\x00\x01\x00\x00\x00\x01\x00\x02\x00\x00\x00' >>"$work/Models/tri.3ds"
[ "$(stat -c %s "$work/Models/tri.3ds")" = 96 ] || fail "the test model is not 96 bytes"

cd "$work"
model=$("$inspect" Models/tri.3ds) || fail "the model did not load: $model"
has "$model" '"model":{"centroid":[0.6666666'
has "$model" ',0.0,-1.333333'
has "$model" '"extent":4.0,"modelRadius":2.748736'

printf '%s\n' '# the fleet' 'Models/tri.3ds 90 0.5 -0.5 0.25 0.5 -0.5 -0.25 spare words' '' \
    'Models/tri.3ds 1e1 0 0 0 0 0 0' >Data/craft_info.dat
out=$("$inspect" Data/craft_info.dat 2>"$work/stderr") || fail "the catalogue did not load: $out"
[ "$(wc -l <<<"$out")" = 3 ] || fail "expected a summary and two ships: $out"
has "$out" '"kind":"catalogue","loaded":true,"messages":[],"ships":2,"skippedLines":[1,3]'
has "$out" '"ship":0,"line":2,"modelFile":"Models/tri.3ds","yaw":90.0,"mountA":[0.5,-0.5,0.25],"mountB":[0.5,-0.5,-0.25],"loaded":true'
has "$out" '"scale":0.25,"radius":0.687184'
has "$out" '"ship":1,"line":4,"modelFile":"Models/tri.3ds","yaw":10.0'
has "$(cat "$work/stderr")" 'Data/craft_info.dat:3: not a ship line'
[ "$("$inspect" --catalogue Data/craft_info.dat)" = "$out" ] || fail "--catalogue differs from .dat"

# Twelve ships: the game takes ten.
for i in $(seq 12); do echo "Models/tri.3ds $i 0 0 0 0 0 0"; done >Data/twelve.dat
out=$("$inspect" Data/twelve.dat)
has "$out" '"ships":10,"skippedLines":[],"linesIgnored":true'
[ "$(wc -l <<<"$out")" = 11 ] || fail "expected a summary and ten ships: $out"

# A ship whose model is missing loads as an empty craft: reported, and the status says so.
echo 'Models/gone.3ds 0 0 0 0 0 0 0' >Data/gone.dat
status=0
out=$("$inspect" Data/gone.dat) || status=$?
[ "$status" = 1 ] || fail "a missing model gave status $status"
has "$out" '"loaded":false,"messages":["Unable to find the file: Models/gone.3ds!"]'

# Not a catalogue, and no catalogue at all.
echo '(1, 2, 3) (0, 0, 0, 1)' >Data/asteroids.dat
has "$("$inspect" Data/asteroids.dat || true)" '"kind":"unknown"'
has "$("$inspect" --catalogue Data/missing.dat || true)" \
    '"loaded":false,"messages":["Unable to find the file: Data/missing.dat"]'
echo "inspect catalogue test passed"
