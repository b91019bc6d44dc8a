#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# commandLine_test.sh -- the game, skarvion-inspect and the data generator answer --help (stdout,
# status 0) and --version ("NAME VERSION", the project's version) without an X server; usage
# errors end with status 2; the game's command line behaves as GNU programs do (-h, -V, the
# copyright and licence, unknown options named with a hint to --help, 80 columns, a write error is
# status 1) and passes GLUT's options on to freeglut, which names the program "skarvion"; --help
# and the manual page list the same environment variables, and every SKARVION_ variable the
# sources read among them.
set -euo pipefail
: "${SKARVION_BUILD:?run through ctest}"
: "${SKARVION_SOURCE:?run through ctest}"
work=$(mktemp -d "${TMPDIR:-/tmp}/skarvion-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(Skarvion VERSION \([0-9.]*\).*/\1/p' "$SKARVION_SOURCE/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"

# run PROGRAM ARGS...: with no display at all; stdout in $work/out, stderr in $work/err.
status=0
run() {
    status=0
    env -u DISPLAY timeout 20 "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -ne 124 ] || fail "$* did not end"
}

game="$SKARVION_BUILD/skarvion"
inspect="$SKARVION_BUILD/skarvion-inspect"
datagen="$SKARVION_BUILD/tools/datagen/skarvion_datagen"
server="$SKARVION_BUILD/server/skarvion-server"
programs=("skarvion:$game" "skarvion_datagen:$datagen" "skarvion-server:$server")
[ -x "$inspect" ] && programs+=("skarvion-inspect:$inspect")

for entry in "${programs[@]}"; do
    name=${entry%%:*} program=${entry#*:}
    run "$program" --version
    [ "$status" = 0 ] || fail "$name --version: status $status: $(cat "$work/err")"
    [ "$(head -n 1 "$work/out")" = "$name $version" ] || fail "$name --version printed '$(cat "$work/out")'"
    [ ! -s "$work/err" ] || fail "$name --version wrote to stderr: $(cat "$work/err")"
    run "$program" --help
    [ "$status" = 0 ] || fail "$name --help: status $status"
    grep -q "^usage: $name" "$work/out" || fail "$name --help has no usage line on stdout"
    [ ! -s "$work/err" ] || fail "$name --help wrote to stderr: $(cat "$work/err")"
done

# Usage errors: status 2 and the usage on stderr, nothing on stdout.
for usage_error in "$datagen --no-such-option" "$datagen" "$datagen --seed" \
    "$inspect" "$inspect --catalogue"; do
    program=${usage_error%% *}
    [ -x "$program" ] || continue
    # shellcheck disable=SC2086
    run $usage_error
    [ "$status" = 2 ] || fail "'$usage_error': status $status, expected 2"
    [ ! -s "$work/out" ] || fail "'$usage_error' wrote to stdout"
    [ -s "$work/err" ] || fail "'$usage_error' said nothing on stderr"
done

# The game answers before GLUT: with GLUT options around them and a display that does not
# exist, --help and --version still need no X server.
run "$game" -display :987 --version -sync
[ "$status" = 0 ] && [ "$(head -n 1 "$work/out")" = "skarvion $version" ] ||
    fail "--version among GLUT options: status $status, '$(cat "$work/out")'"

# The short forms give the long ones' texts; --version adds the copyright and the licence.
run "$game" --help
cp "$work/out" "$work/help-long"
run "$game" -h
[ "$status" = 0 ] && cmp -s "$work/out" "$work/help-long" || fail "-h is not --help"
run "$game" -V
[ "$status" = 0 ] && [ "$(head -n 1 "$work/out")" = "skarvion $version" ] || fail "-V: '$(cat "$work/out")'"
grep -q '^Copyright (C) [0-9]\{4\} The Skarvion developers$' "$work/out" || fail "-V: no copyright line"
grep -q '^License MIT' "$work/out" || fail "-V: no licence line"

# --help fits 80 columns, lists every GLUT option that passes, and ends with where to report bugs
# and the home page.
long=$(awk 'length > 80' "$work/help-long")
[ -z "$long" ] || fail "--help lines wider than 80 columns: $long"
for glut_option in -display -geometry -iconic -direct -indirect -gldebug -sync; do
    grep -q -- "^  $glut_option " "$work/help-long" || fail "--help does not list GLUT's $glut_option"
done
tail -n 2 "$work/help-long" | head -n 1 | grep -q '^Report bugs to: https://' ||
    fail "--help does not end with where to report bugs"
tail -n 1 "$work/help-long" | grep -q '^Skarvion home page: <https://.*>$' ||
    fail "--help does not end with the home page"

# A write error on stdout is status 1 with a line on stderr, for both answers.
for option in --help --version; do
    status=0
    env -u DISPLAY "$game" "$option" >/dev/full 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$option >/dev/full: status $status, expected 1"
    grep -q '^skarvion: write error: ' "$work/err" || fail "$option >/dev/full said '$(cat "$work/err")'"
done

# The game's usage errors, as the arguments give them: the message, the hint, status 2, nothing on
# stdout and no window tried (no freeglut message).
while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086
    run "$game" $arguments
    [ "$status" = 2 ] || fail "skarvion $arguments: status $status, expected 2"
    [ ! -s "$work/out" ] || fail "skarvion $arguments wrote to stdout"
    [ "$(sed -n 1p "$work/err")" = "skarvion: $message" ] ||
        fail "skarvion $arguments said '$(sed -n 1p "$work/err")', expected 'skarvion: $message'"
    [ "$(sed -n 2p "$work/err")" = "Try 'skarvion --help' for more information." ] ||
        fail "skarvion $arguments: no hint to --help: $(cat "$work/err")"
done <<'EOF_CASES'
--bogus|unknown option '--bogus'
-x|unknown option '-x'
--helpme|unknown option '--helpme'
-hV|unknown option '-hV'
-sync --bogus --help|unknown option '--bogus'
--help=yes|option '--help' takes no value
-display|option '-display' needs a value: DISPLAY
-sync -geometry|option '-geometry' needs a value: WxH+X+Y
extra|unexpected argument 'extra'
-- --help|unexpected argument '--help'
--connect|option '--connect' needs a value: HOST[:PORT]
--connect=host:0|option '--connect': 'host:0' is not HOST or HOST:PORT (1 to 65535)
--connect=[::1]|option '--connect': '[::1]' is not HOST or HOST:PORT (1 to 65535)
--name=|option '--name': '' is not 1 to 16 printable ASCII characters
--name=seventeen-letters|option '--name': 'seventeen-letters' is not 1 to 16 printable ASCII characters
EOF_CASES

# A server that does not answer: one line saying so, status 1, no window tried.
run "$game" --connect 127.0.0.1:9 --name Nobody
[ "$status" = 1 ] || fail "--connect to no server: status $status, expected 1"
grep -q '^skarvion: no answer from a server at 127.0.0.1:9$' "$work/err" ||
    fail "--connect to no server said '$(cat "$work/err")'"

# GLUT's options pass to freeglut, with their values: with a display that does not exist it is
# freeglut that fails, and it names the program as the player knows it, not by argv[0]'s path.
run "$game" -sync -direct -gldebug -iconic -geometry 640x480+0+0 -display :987 --
[ "$status" != 2 ] || fail "GLUT's options were refused: $(cat "$work/err")"
grep -q '^freeglut (skarvion): .*:987' "$work/err" ||
    fail "freeglut did not get the options or named the program otherwise: $(cat "$work/err")"
(cd "$work" && env -u DISPLAY "$game" --help >"$work/help" 2>&1) || fail "--help in $work failed"
grep -qF "$work" "$work/help" || fail "--help does not name the working folder the data is read from"
for folder in Data/ Models/ Images/ Sounds/ shield.cg '$XDG_STATE_HOME/skarvion/' \
    '$XDG_DATA_HOME/skarvion/' '~/.local/state/skarvion/' '~/.local/share/skarvion/'; do
    grep -qF "$folder" "$work/help" || fail "--help does not name $folder"
done
# The files the game writes: named in --help, the manual page's FILES and the README alike.
for folder in XDG_STATE_HOME/skarvion XDG_DATA_HOME/skarvion .local/state/skarvion \
    .local/share/skarvion; do
    sed -n '/^\.SH FILES/,/^\.SH /p' "$SKARVION_SOURCE/packaging/skarvion.6.in" | grep -qF "$folder" ||
        fail "the manual page's FILES do not name $folder"
    grep -qF "$folder" "$SKARVION_SOURCE/README.md" || fail "the README does not name $folder"
done

# The environment variables: --help and the manual page list the same ones, and every SKARVION_
# variable the sources read is among them.
grep -o '^  [A-Z][A-Z0-9_]*\*\?[= ]' "$work/help" | sed 's/^  //; s/[= ]$//' | sort -u \
    >"$work/help-vars"
sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$SKARVION_SOURCE/packaging/skarvion.6.in" |
    grep -o '^\.BI\? [A-Z_]*\(\*\)\?' | sed 's/^\.BI\? //' | grep . | sort -u >"$work/manual-vars"
diff "$work/help-vars" "$work/manual-vars" >&2 ||
    fail "--help (<) and the manual page's ENVIRONMENT (>) list different variables"
for wanted in SKARVION_SEED SKARVION_FRAME_LOG SKARVION_EVENT_LOG SKARVION_SOUND SKARVION_VOLUME \
    SKARVION_MAX_FPS; do
    grep -qx "$wanted" "$work/help-vars" || fail "--help does not list $wanted"
done
grep -rhoE '"SKARVION_[A-Z_]+"' "$SKARVION_SOURCE"/{shell,events,scene,assets,flight,match,view,menu,platform} |
    tr -d '"' | sort -u >"$work/read-vars"
missing=$(comm -23 "$work/read-vars" "$work/help-vars")
[ -z "$missing" ] || fail "the game reads variables --help does not list: $missing"
grep -qF "SKARVION_SEED" "$SKARVION_SOURCE/README.md" || fail "README lists no environment variables"
while read -r variable; do
    grep -qF "$variable" "$SKARVION_SOURCE/README.md" || fail "README does not list $variable"
done <"$work/help-vars"
echo "command-line test passed"
