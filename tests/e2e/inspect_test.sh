# SPDX-License-Identifier: MIT
# inspect_test.sh -- skarvion-inspect prints one JSON object a file with the keys people making
# ships and textures rely on, exits 0 only when every file loaded, shows no dialog and survives
# any bytes.
set -euo pipefail
: "${SKARVION_BUILD:?run through ctest}"
: "${SKARVION_SOURCE:?run through ctest}"

tool="$SKARVION_BUILD/skarvion-inspect"
work=$(mktemp -d "${TMPDIR:-/tmp}/skarvion-inspect.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- stdout ---" >&2; cat "$work/out" >&2 || true
    echo "--- stderr ---" >&2; cat "$work/err" >&2 || true
    exit 1
}

# inspect ARGS...: runs the tool with a time limit (a dialog would hang it), output in
# $work/out and $work/err, exit status in $status.
inspect() {
    status=0
    timeout 60 "$tool" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -ne 124 ] || fail "skarvion-inspect $* did not end"
    [ "$status" -lt 128 ] || fail "skarvion-inspect $* died of signal $((status - 128))"
}

# expect_json FILTER WHAT: jq FILTER must hold for every output line.
expect_json() {
    jq -e --slurp "all(.[]; $1)" "$work/out" >/dev/null || fail "$2"
}

# Binary files from hex: le16/le32 give little-endian fields, chunk ID BODY a .3ds chunk.
le16() { printf '%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
chunk() { printf '%s%s%s' "$(le16 "$1")" "$(le32 $((6 + ${#2} / 2)))" "$2"; }
name() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; printf '00'; }
unhex() { printf '%b' "$(sed 's/../\\x&/g' <<<"$1")" >"$2"; }

one=0000803f two=00000040 three=00004040
vertices=$(chunk 0x4110 "$(le16 3)$one$two$three$three$one$two$two$three$one")
faces=$(chunk 0x4120 "$(le16 2)$(le16 0)$(le16 1)$(le16 2)$(le16 0)$(le16 2)$(le16 1)$(le16 0)$(le16 0)$(chunk 0x4130 "$(name hull)$(le16 1)$(le16 0)")")
hull=$(chunk 0xAFFF "$(chunk 0xA000 "$(name hull)")$(chunk 0xA020 "$(chunk 0x0011 0a141e)")$(chunk 0xA200 "$(chunk 0xA300 "$(name hull.tga)")")")
ship=$(chunk 0x4D4D "$(chunk 0x0002 "$(le32 3)")$(chunk 0x3D3D "$(chunk 0x3D3E "$(le32 3)")$hull$(chunk 0x4000 "$(name ship)$(chunk 0x4100 "$vertices$faces")")")")
unhex "$ship" "$work/ship.3ds"
unhex "$(chunk 0x4D4D "$(chunk 0x0002 "$(le32 4)")$(chunk 0x3D3D "$(chunk 0x3D3E "")$(chunk 0x4000 "fffe4100")")")" "$work/odd-name.3ds"
tga_header() { printf '000002000000000000000000%s%s%02x00' "$(le16 "$1")" "$(le16 "$2")" "$3"; }
unhex "$(tga_header 1 1 24)0a141e" "$work/pixel.tga"
unhex "$(tga_header 2 1 32)0102030405060708" "$work/alpha.tga"
unhex "$(tga_header 65535 65535 32)" "$work/huge.tga"
unhex "00000a00" "$work/short.tga"

# A good model and two good images: every key, status 0.
inspect "$work/ship.3ds" "$work/pixel.tga" "$work/alpha.tga"
[ "$status" = 0 ] || fail "status $status for files that all load"
[ "$(wc -l <"$work/out")" = 3 ] || fail "expected one line a file"
expect_json '(.file | type) == "string" and (.loaded == true) and (.messages == [])' \
    "common keys of loaded files"
jq -e --slurp '.[0] | .kind == "3ds" and (.meshes | length) == 1 and (.materials | length) == 1' \
    "$work/out" >/dev/null || fail "the model's meshes and materials"
jq -e --slurp '.[0].meshes[0] | keys == (["name", "vertices", "faces", "texCoords",
        "materialIndex", "hasTexture", "firstVertex", "lastVertex", "firstFace", "lastFace"] | sort)' \
    "$work/out" >/dev/null || fail "mesh keys"
jq -e --slurp '.[0].meshes[0] | .name == "ship" and .vertices == 3 and .faces == 2
        and .texCoords == 0 and .materialIndex == 0 and .hasTexture == true
        and .firstVertex == [1, 3, -2] and .lastVertex == [2, 1, -3]
        and .firstFace == [0, 1, 2] and .lastFace == [2, 1, 0]' \
    "$work/out" >/dev/null || fail "mesh values (vertices on the game's axes)"
jq -e --slurp '.[0].materials[0] == {"name": "hull", "colour": [10, 20, 30], "textureFile": "hull.tga"}' \
    "$work/out" >/dev/null || fail "material values"
jq -e --slurp '.[1] == {"file": "'"$work"'/pixel.tga", "kind": "tga", "loaded": true,
        "messages": [], "width": 1, "height": 1, "depth": 24} and .[2].depth == 32' \
    "$work/out" >/dev/null || fail "image keys and values"

# Messages the game would show go into "messages", never into a dialog or onto the console.
inspect "$work/odd-name.3ds" "$work/ship.3ds"
[ "$status" = 0 ] || fail "a version warning is no failure"
jq -e --slurp '.[0].messages == ["This 3DS file is over version 3 so it may load incorrectly"]
        and (.[0].meshes[0].name | type) == "string"' \
    "$work/out" >/dev/null || fail "the version warning, or a name that is not UTF-8"
[ ! -s "$work/err" ] || fail "the tool wrote to standard error"

inspect "$work/ship.3ds" "$work/missing.3ds" "$work/huge.tga" "$work/short.tga" "$work/notes.txt"
[ "$status" = 1 ] || fail "status $status when some files do not load"
[ "$(wc -l <"$work/out")" = 5 ] || fail "expected one line a file, failures included"
jq -e --slurp '[.[].loaded] == [true, false, false, false, false]
        and .[1].messages == ["Unable to find the file: '"$work"'/missing.3ds!"]
        and .[2].messages == ["Texture file '"$work"'/huge.tga is cut short: it holds fewer pixels than its 65535 x 65535: not loaded!!"]
        and .[2].width == 65535
        and .[3].messages == ["Error in texture file '"$work"'/short.tga!!"]
        and .[4].kind == "unknown"' \
    "$work/out" >/dev/null || fail "failures and their messages"
[ ! -s "$work/err" ] || fail "the tool wrote to standard error"

# --pixels: only the decoded bytes, red first.
inspect --pixels "$work/alpha.tga"
[ "$status" = 0 ] || fail "--pixels status $status"
[ "$(od -An -tx1 "$work/out" | tr -d ' \n')" = 0302010407060508 ] || fail "--pixels bytes"
inspect --pixels "$work/short.tga"
[ "$status" = 1 ] && [ ! -s "$work/out" ] || fail "--pixels of a bad image"
grep -qF "Error in texture file" "$work/err" || fail "--pixels says why"

inspect
[ "$status" = 2 ] && grep -q usage "$work/err" || fail "no arguments: usage and status 2"

# Any bytes: every cut of the model, and garbage under both names.
size=$(stat -c %s "$work/ship.3ds")
for ((cut = 0; cut < size; cut += 3)); do
    head -c "$cut" "$work/ship.3ds" >"$work/cut.3ds"
    inspect "$work/cut.3ds"
    jq -e . "$work/out" >/dev/null || fail "output for a model cut at $cut bytes is not JSON"
done
awk 'BEGIN { srand(11); for (i = 0; i < 20000; i++) printf "%c", int(rand() * 256) }' \
    </dev/null >"$work/garbage.3ds"
cp "$work/garbage.3ds" "$work/garbage.tga"
{ printf 'MM'; cat "$work/garbage.3ds"; } >"$work/garbage-main.3ds"
mkdir "$work/folder.3ds" "$work/folder.tga"
inspect "$work/garbage.3ds" "$work/garbage.tga" "$work/garbage-main.3ds" "$work/folder.3ds" \
    "$work/folder.tga"
jq -e . "$work/out" >/dev/null || fail "output for garbage is not JSON"

# The real-world fixtures, where they are present: a line each, and the two broken models fail.
fixtures="$SKARVION_SOURCE/../shared/fixtures"
if [ -d "$fixtures" ]; then
    shopt -s nullglob
    files=("$fixtures"/3ds/*.3ds "$fixtures"/3ds/*.3DS "$fixtures"/tga/*.tga)
    inspect "${files[@]}"
    [ "$status" = 1 ] || fail "fixtures include files that do not load"
    [ "$(wc -l <"$work/out")" = "${#files[@]}" ] || fail "one line a fixture"
    [ "$(jq -s '[.[] | select(.kind == "3ds" and .loaded == false)] | length' "$work/out")" = 2 ] ||
        fail "exactly the empty and the foreign model fail"
else
    echo "../shared/fixtures is absent: real-world fixtures skipped"
fi
echo "inspect test passed"
