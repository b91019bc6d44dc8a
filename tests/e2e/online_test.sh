#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# online_test.sh -- playing together on 127.0.0.1: skarvion-server with two rivals, the real game
# joined with --connect and a scripted client without a window. The menu names the server's
# match and the HUD its standing; each hears of the other; the
# game's throttle speeds its craft on the server, as the other client sees in its snapshots; the
# game's leave reaches the other client; the server stops cleanly on SIGTERM and tells the client
# it closes. Then a server that stops under a flying game: the game says so over the view and
# plays on until Enter brings back the menu, alone; Escape still ends it.
source "$(dirname "$0")/lib.sh"

RED_TEAM="255 150"; NO_RIVALS="1055 150"; OK="565 700"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 25))" click 1; }
border() { pixel "$1" "$(($2 + 1))" "$(($3 + 25))"; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }
grey() { border "$@" | awk '{d1 = $1 - $2; d2 = $1 - $3
    exit !($1 > 60 && $1 < 140 && d1 < 12 && d1 > -12 && d2 < 12 && d2 > -12)}'; }
# The server's choice in its column.
pale() { border "$@" | awk '{d1 = $1 - $2; d2 = $1 - $3
    exit !($1 > 170 && d1 < 12 && d1 > -12 && d2 < 12 && d2 > -12)}'; }
# Connected, the rivals are the server's: their column is grey (the chosen row pale), the
# team's lit as ever.
menu_shown() {
    local s; s=$(screenshot online-menu)
    lit "$s" $RED_TEAM && { grey "$s" $NO_RIVALS || pale "$s" $NO_RIVALS; }
}
server="$SKARVION_BUILD/server/skarvion-server"
client="$SKARVION_BUILD/tests/skarvion-scripted-client"
folder=$(game_folder)
[ -f "$folder/Data/asteroids.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
SERVER_PID="" CLIENT_PID=""
stop_helpers() {
    for pid in $CLIENT_PID $SERVER_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap 'cp "$E2E_WORK"/server.out "$E2E_WORK"/client.out "$E2E_ARTIFACTS/" 2>/dev/null || true
      stop_helpers; cleanup' EXIT
server_has() { grep -qF -- "$1" "$E2E_WORK/server.out"; }
client_has() { grep -qE -- "$1" "$E2E_WORK/client.out"; }

serve_match -- --rivals=2 --status=1 --name="E2E Base"
port=$SERVER_PORT

"$client" 127.0.0.1 "$port" Wingman 280 >"$E2E_WORK/client.out" 2>&1 &
CLIENT_PID=$!
wait_for 30 "the scripted client joined" client_has '^joined '

# The last choices remembered: Teams, which the server (Free for all) is not; the menu shows the
# server's.
mkdir -p "$XDG_STATE_HOME/skarvion"
printf '# skarvion choices 1\nmode=teams\nlimit=0\n' >"$XDG_STATE_HOME/skarvion/choices"
SKARVION_SOUND=0 start_game "$folder" --connect "127.0.0.1:$port" --name Tester
wait_for 30 "the game joined the server" stdout_has "Joined server E2E Base: Free for all, 10 kills"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the game told of the other player" stdout_has "Wingman joined the match"
wait_for 30 "two players on the server's status line" server_has "players 2/8"

# OK flies; W five times: the server's craft speeds up as the other client sees it.
wait_for 60 "the menu drawn" menu_shown
# The server's mode chosen, pale grey (the column is the server's), not the remembered one.
free_for_all_chosen() { local s; s=$(screenshot online-mode); pale "$s" 1055 368; }
wait_for 30 "the server's mode in the menu, not the remembered one" free_for_all_chosen
# The server's match over the menu: white text in the middle of the top band (the Settings
# button's red text, at the left, has no green).
read -r sw sh < <(screen_size | tr x ' ')
top_white=$(convert "$(screenshot online-menu)" -crop "$((sw / 3))x40+$((sw / 3))+0" +repage \
    -channel G -separate +channel -threshold 78% -format "%[fx:int(mean * w * h + 0.5)]" info:)
[ "$top_white" -gt 100 ] || fail "no server line over the menu ($top_white white pixels)"
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
fast() { awk '$1 == "craft" && $2 == "Tester" && $3 > 2 {found = 1} END {exit !found}' "$E2E_WORK/client.out"; }
speed_up() { press w w w w w; sleep 1; fast; }
wait_for 30 "the other client told of the game's craft, once it flies" client_has '^join Tester '
wait_for 60 "the game's craft flying on the server" speed_up
# The HUD's standing line of the server's match: white text at the top left.
standing() {
    local white
    white=$(convert "$(screenshot online-flight)" -crop 400x40+0+0 +repage -channel G -separate \
        +channel -threshold 78% -format "%[fx:int(mean * w * h + 0.5)]" info:)
    [ "$white" -gt 50 ]
}
wait_for 30 "the standing line of the server's match" standing

# The game leaves: the other client hears of it; the server keeps running with one player.
press Escape
wait_game_exit 30
wait_for 30 "the game's leave told to the other client" client_has '^leave '
wait_for 30 "one player on the server's status line" server_has "players 1/8"

kill -TERM "$SERVER_PID"
status=0
wait "$SERVER_PID" || status=$?
SERVER_PID=""
[ "$status" = 0 ] || fail "the server ended with status $status on SIGTERM"
server_has "skarvion-server: stopped" || fail "the server did not say it stopped"
wait_for 30 "the client told the server closes" client_has '^lost the server is shutting down'

# --- the server gone under a flying game ---
(cd "$folder" && exec "$server" --port="$port" --rivals=2 --status=1 --name="E2E Base" \
    >"$E2E_WORK/server.out" 2>"$E2E_WORK/server.err") &
SERVER_PID=$!
wait_for 30 "the server listening again" server_has listening
SKARVION_SOUND=0 start_game "$folder" --connect "127.0.0.1:$port" --name Tester
wait_for 30 "the game joined the server again" stdout_has "Joined server E2E Base"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 60 "the menu drawn" menu_shown
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
wait_for 30 "the game's craft on the server" server_has "players 1/8"
# white_on_top: the white pixels in the middle third of the window's top 40 rows.
white_on_top() {
    convert "$(screenshot "$1")" -crop "$((sw / 3))x40+$((sw / 3))+0" +repage -channel G \
        -separate +channel -threshold 78% -format "%[fx:int(mean * w * h + 0.5)]" info:
}
before=$(white_on_top online-before-loss)
kill -TERM "$SERVER_PID"
wait "$SERVER_PID" || true
SERVER_PID=""
wait_for 30 "the loss said on stderr" stderr_has "the server closed; the game plays on without the server"
lost_line() { [ "$(white_on_top online-lost)" -gt "$((before + 100))" ]; }
wait_for 30 "the lost server named over the view" lost_line
game_running || fail "the game ended with its server"
# Enter, as the line says: the menu again, the game alone; Escape still ends it there.
press Return
wait_for 30 "the way back to the menu said" stdout_has "Back to the menu, alone"
# Alone again, the rivals are the game's own once more: their column no longer grey.
menu_alone() {
    local s; s=$(screenshot online-menu-alone)
    lit "$s" $RED_TEAM && ! grey "$s" $NO_RIVALS && ! pale "$s" $NO_RIVALS
}
wait_for 30 "the menu drawn after the loss, the game's own" menu_alone
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape after the server's loss ended the game with status $GAME_STATUS"
echo "online test passed"
