#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# join_test.sh -- joining from the menu on 127.0.0.1: the game started alone opens the Join
# screen with the menu's Join button, types the server's address and joins with Enter; the menu
# then names the server's match and OK flies in it. The server stops under the flight: the line
# over the view names Enter, which brings back the menu, alone; from there the game joins again,
# this time from the Join screen's list of the servers that answer.
source "$(dirname "$0")/lib.sh"

RED_TEAM="255 150"; OK="565 700"; JOIN="76 101"
click_item() { xdotool mousemove "$(($1 + 45))" "$(($2 + 25))" click 1; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
border() { pixel "$1" "$(($2 + 1))" "$(($3 + 25))"; }
lit() { border "$@" | awk '{exit !($1 < 110 && $2 > 150 && $3 > 150)}'; }
# Connected, the match's column is the server's: its chosen rows pale grey, not lit.
pale() { border "$@" | awk '{d1 = $1 - $2; d2 = $1 - $3
    exit !($1 > 170 && d1 < 12 && d1 > -12 && d2 < 12 && d2 > -12)}'; }
menu_shown() { local s; s=$(screenshot join-menu); lit "$s" $RED_TEAM; }
# The match's mode rows (30 pixels high; lit takes a row's top 25 pixels above its middle).
FREE_FOR_ALL="1055 368"; TEAMS="1055 398"
teams_lit() { local s; s=$(screenshot join-mode); lit "$s" $TEAMS; }
free_for_all_chosen() { local s; s=$(screenshot join-mode); pale "$s" $FREE_FOR_ALL; }
# The offline game's last choices: Teams, which the server (Free for all) is not.
mkdir -p "$XDG_STATE_HOME/skarvion"
printf '# skarvion choices 1\nmode=teams\nlimit=0\n' >"$XDG_STATE_HOME/skarvion/choices"
# The Join screen darkens the menu (the corner buttons' blue left edges go, left of its rows) and
# writes its red title.
join_screen_shown() {
    local s
    s=$(screenshot join-screen)
    [ "$(colour_pixels "$s" 30x130+10+10 "B>70" "R<30")" -lt 20 ] &&
        [ "$(colour_pixels "$s" 120x34+55+22 "R>70" "G<30")" -gt 20 ]
}
server="$SKARVION_BUILD/server/skarvion-server"
folder=$(game_folder)
[ -f "$folder/Data/asteroids.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
SERVER_PID=""
stop_server() {
    if [ -n "$SERVER_PID" ]; then
        kill "$SERVER_PID" 2>/dev/null || true
        wait "$SERVER_PID" 2>/dev/null || true
    fi
}
trap 'cp "$E2E_WORK"/server.out "$E2E_ARTIFACTS/join-server.out" 2>/dev/null || true
      stop_server; cleanup' EXIT
server_has() { grep -qF -- "$1" "$E2E_WORK/server.out"; }
server_answered() { server_has listening || ! kill -0 "$SERVER_PID" 2>/dev/null; }
start_server() { # PORT [OPTION...]
    local game_port=$1
    shift
    (cd "$folder" && exec "$server" --port="$game_port" --rivals=2 --status=1 --name="Join Base" "$@" \
        >"$E2E_WORK/server.out" 2>"$E2E_WORK/server.err") &
    SERVER_PID=$!
    wait_for 30 "the server listening or failing" server_answered
}
joined_times() { grep -c "^Joined server Join Base: Free for all, 10 kills" "$E2E_WORK/stdout" || true; }
joined_more() { [ "$(joined_times)" -gt "$1" ]; }

# The server answers the Join screen's queries where it can (--discovery); it needs a second port.
has_discovery=false
server_help=$("$server" --help)
if [[ $server_help == *--discovery* ]]; then has_discovery=true; fi
discovery_options() { if $has_discovery; then echo "--discovery=$discovery_port"; fi; }
# Ports of the dynamic range nobody else here listens on: another test may hold one, so try again.
port=""
for _ in 1 2 3 4 5 6 7 8; do
    candidate=$((20000 + RANDOM % 30000))
    discovery_port=$((candidate + 1))
    # shellcheck disable=SC2046
    start_server "$candidate" $(discovery_options)
    if server_has listening; then port=$candidate; break; fi
    wait "$SERVER_PID" 2>/dev/null || true
done
[ -n "$port" ] || fail "no port for the server: $(cat "$E2E_WORK/server.err")"

# The Join screen asks 127.0.0.1 alone: no broadcast leaves this machine's own namespace.
SKARVION_SOUND=0 SKARVION_DISCOVERY_ADDRESS="127.0.0.1:$discovery_port" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 60 "the menu drawn" menu_shown
wait_for 30 "the offline game's mode in the menu" teams_lit
read -r sw sh < <(screen_size | tr x ' ')
# white_on_top: the white pixels in the middle third of the window's top 40 rows (the server's
# line over the menu, the lost server's over the view).
white_on_top() { colour_pixels "$(screenshot "$1")" "$((sw / 3))x40+$((sw / 3))+0" "G>78" "R>78"; }
alone=$(white_on_top join-alone)

# Escape in the Join screen goes back to the menu and ends nothing.
click_at $JOIN
wait_for 30 "the Join screen" join_screen_shown
press Escape
wait_for 30 "the menu after Escape in the Join screen" menu_shown
game_running || fail "Escape in the Join screen ended the game"

# The Join screen; the address typed; Enter joins.
join_by_address() {
    click_at $JOIN
    wait_for 30 "the Join screen" join_screen_shown
    xdotool windowfocus --sync "$(game_window)" 2>/dev/null || true
    xdotool type --delay 40 "127.0.0.1:$port"
    press Return
}
join_by_address
wait_for 30 "the game joined from the menu" joined_more 0
server_line() { [ "$(white_on_top join-joined)" -gt "$((alone + 100))" ]; }
wait_for 30 "the server's match named over the menu" server_line
wait_for 30 "the menu drawn again" menu_shown
wait_for 30 "the server's mode in the menu" free_for_all_chosen
click_item $OK
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
wait_for 30 "the game's craft on the server" server_has "players 1/8"

# The server stops under the flight: the line names Enter, Enter is the menu again, alone.
before=$(white_on_top join-before-loss)
kill -TERM "$SERVER_PID"
wait "$SERVER_PID" || true
SERVER_PID=""
wait_for 30 "the loss said on stderr" stderr_has "the server closed; the game plays on without the server"
lost_line() { [ "$(white_on_top join-lost)" -gt "$((before + 100))" ]; }
wait_for 30 "the lost server named over the view" lost_line
game_running || fail "the game ended with its server"
press Return
wait_for 30 "the way back said" stdout_has "Back to the menu, alone"
wait_for 30 "the menu drawn after the loss" menu_shown
no_line() { [ "$(white_on_top join-back)" -lt "$((alone + 100))" ]; }
wait_for 30 "no server's line over the offline menu" no_line
wait_for 30 "the offline game's mode in the menu again" teams_lit

# Join again, from the menu the loss led back to: from the Join screen's list, where the server
# answers the screen's queries (sent to 127.0.0.1 alone, SKARVION_DISCOVERY_ADDRESS).
if $has_discovery; then
    start_server "$port" "--discovery=$discovery_port"
    server_has listening || fail "the server could not listen on $port again: $(cat "$E2E_WORK/server.err")"
    click_at $JOIN
    wait_for 30 "the Join screen" join_screen_shown
    # Listed, the server takes the list's first line and Back moves down to the second.
    listed() { [ "$(colour_pixels "$(screenshot join-list)" 200x24+55+172 "R>70" "G<30")" -gt 20 ]; }
    wait_for 30 "the server in the Join screen's list" listed
    click_at 150 158
else
    echo "skarvion-server has no --discovery yet: joining again by the typed address"
    start_server "$port"
    server_has listening || fail "the server could not listen on $port again: $(cat "$E2E_WORK/server.err")"
    join_by_address
fi
wait_for 30 "the game joined again" joined_more 1
wait_for 30 "the server's match named over the menu again" server_line

press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "join test passed"
