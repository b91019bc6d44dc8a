# SPDX-License-Identifier: MIT
# hostile_test.sh -- the game in folders with one hostile file each (a FIFO, a device, a folder, a
# link loop, endless junk, a file cut short, a model too heavy to draw): it never hangs, never
# floods the console, names what is wrong and plays on where it can; a window closed from outside
# or a lost X server ends it with one line and status 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/hostileFolders.sh"

[ -f "$SKARVION_BUILD/game/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"
readonly STDERR_BOUND=65536 # bytes: a start-up writes about 2 KB

# CASE|STATUS|TEXTS ON STANDARD ERROR (;-separated)|LINES OF THE MESSAGE BOX (;-separated)
# Status 0: the game plays (menu, OK, flight) and Escape ends it; 255: a fatal start-up error.
cases=(
    "catalogue-missing|255|Unable to find the file: Data/craft_info.dat|Error;Unable to find the file: Data/craft_info.dat"
    "catalogue-device|255|Unable to read the file: Data/craft_info.dat (a device, not a file)|Unable to read the file: Data/craft_info.dat (a device, not a file)"
    "catalogue-fifo|255|Unable to read the file: Data/craft_info.dat (a FIFO (named pipe), not a file)|Unable to read the file: Data/craft_info.dat (a FIFO (named pipe), not a file)"
    "catalogue-folder|255|Unable to read the file: Data/craft_info.dat (a folder, not a file)|Unable to read the file: Data/craft_info.dat (a folder, not a file)"
    "catalogue-link-loop|255|Unable to read the file: Data/craft_info.dat (a loop of symbolic links)|Unable to read the file: Data/craft_info.dat (a loop of symbolic links)"
    "catalogue-no-ship|255|No ship in the file: Data/craft_info.dat|Error;No ship in the file: Data/craft_info.dat"
    "catalogue-junk|0|Data/craft_info.dat:4: not a ship line;Data/craft_info.dat: 995 more lines that are not ship lines, not listed;Data/craft_info.dat: reading stopped after 1000 lines that are not ship lines|"
    "catalogue-sparse|0|Data/craft_info.dat: reading stopped after 1000 lines that are not ship lines|"
    "catalogue-bom-and-nan|0|Data/craft_info.dat:4: not a ship line|"
    "shield-fifo|0|Shader(): shield.cg is a FIFO (named pipe), not a file:|"
    "shield-nul|0|Shader Compile Error:; shield.cg: a NUL byte at byte 200: the program is not text|"
    "asteroids-fifo|0|Data/asteroids.dat: not read, it is a FIFO (named pipe), not a file|"
    "model-fifo|0|Error: Unable to read the file: Models/Fighter.3ds (a FIFO (named pipe), not a file)!|Unable to read the file: Models/Fighter.3ds (a FIFO (named pipe), not a file)!"
    "texture-fifo|0|Could not load texture file Images/ast01.tga (a FIFO (named pipe), not a file)!!|"
    "model-cut-short|0|Warning: The file Models/X-Wing.3ds is cut short: only the meshes it holds whole are loaded!|Warning;The file Models/X-Wing.3ds is cut short: only the meshes it holds whole are loaded!"
    "rock-too-heavy|0|Error: The model Models/Asteroid_1.3ds has 65535 triangles, more than the 2377 it may have here: it is not loaded!;came 4 more times, not shown|The model Models/Asteroid_1.3ds has 65535 triangles, more than the 2377 it may have here: it is not loaded!"
    "rock-at-the-cap|0||"
)

# start_fresh FOLDER [ARGS...]: start_game with the last run's output gone first, so no wait can
# see the last run's lines.
start_fresh() {
    : >"$E2E_WORK/stdout"
    : >"$E2E_WORK/stderr"
    rm -f "$E2E_WORK/frames.log"
    SKARVION_FRAME_LOG="$E2E_WORK/frames.log" start_game "$@"
}

# each_text LIST CHECK: runs CHECK on every ;-separated text of LIST; fails on the first missing.
each_text() {
    local list=$1 check=$2 text
    [ -n "$list" ] || return 0
    IFS=';' read -r -a texts <<<"$list"
    for text in "${texts[@]}"; do
        "$check" "$text" || fail "$name: expected $check: $text"
    done
}

# fly_and_escape: from the menu into flight (OK) and out with Escape.
fly_and_escape() {
    wait_for 60 "$name: a window named Skarvion" has_game_window
    wait_for 60 "$name: the menu (the HUD image is loaded just before it)" stderr_has "Images/hud1.tga"
    wait_for 60 "$name: a frame of the menu" menu_frame_in "$E2E_WORK/frames.log"
    xdotool mousemove 640 725 click 1 # OK
    wait_for 60 "$name: the flight (the shot sprites load with the weapons)" stderr_has "_ball.tga"
    game_running || fail "$name: the game ended in flight"
    press Escape
    wait_game_exit 30
}

check_run() {
    local expected=$1
    [ "$GAME_STATUS" = "$expected" ] || fail "$name: exit status $GAME_STATUS, expected $expected"
    local size
    size=$(stat -c %s "$E2E_WORK/stderr")
    [ "$size" -lt "$STDERR_BOUND" ] || fail "$name: $size bytes on standard error"
    ! stderr_has "X Error of failed request" || fail "$name: an Xlib error dump"
}

for entry in "${cases[@]}"; do
    IFS='|' read -r name status errors dialog <<<"$entry"
    folder="$E2E_WORK/$name"
    hostile_folder "$name" "$folder"
    rm -f "$E2E_WORK/xmessage.log"
    start_fresh "$folder"
    if [ "$status" = 0 ]; then
        fly_and_escape
    else
        wait_game_exit 30
    fi
    check_run "$status"
    each_text "$errors" stderr_has
    each_text "$dialog" dialog_has
    rm -rf "$folder"
    echo "ok: $name"
done

# A box goes to the display the game runs on, named by GLUT's -display, whether $DISPLAY is unset
# or names another display (where the player would never see the box the game waits on).
display=$DISPLAY
for other in "" ":77"; do
    name="display-option${other:+ with DISPLAY=$other}"
    folder="$E2E_WORK/display-option"
    hostile_folder rock-too-heavy "$folder"
    rm -f "$E2E_WORK/xmessage.log"
    if [ -n "$other" ]; then export DISPLAY=$other; else unset DISPLAY; fi
    start_fresh "$folder" -display "$display"
    export DISPLAY=$display
    fly_and_escape
    check_run 0
    dialog_has "-display" && dialog_has "$display" || fail "$name: the box was not sent to $display"
    ! dialog_has ":77" || fail "$name: a box went to \$DISPLAY"
    echo "ok: $name"
done

# The window destroyed from outside in flight: one line and status 1.
name=window-closed
folder="$E2E_WORK/$name"
hostile_folder plain "$folder"
start_fresh "$folder"
wait_for 60 "$name: a window named Skarvion" has_game_window
wait_for 60 "$name: the menu" menu_frame_in "$E2E_WORK/frames.log"
xdotool mousemove 640 725 click 1
wait_for 60 "$name: the flight" stderr_has "_ball.tga"
xdotool windowclose "$(game_window)"
wait_game_exit 30
check_run 1
# Destroyed between frames it is seen as destroyed; during a frame's drawing, as an X error.
stderr_has "Skarvion: the game's window is gone (" || fail "$name: no line for the lost window"
[ "$(grep -c "the game ends" "$E2E_WORK/stderr")" = 1 ] || fail "$name: not exactly one line"
echo "ok: $name"

# The window manager's close button in flight: the game quits as Escape does, the log's last
# event its "quit".
name=window-close-request
folder="$E2E_WORK/$name"
hostile_folder plain "$folder"
export SKARVION_EVENT_LOG="$E2E_WORK/$name.events"
start_fresh "$folder"
unset SKARVION_EVENT_LOG
wait_for 60 "$name: a window named Skarvion" has_game_window
wait_for 60 "$name: the menu" menu_frame_in "$E2E_WORK/frames.log"
xdotool mousemove 640 725 click 1
wait_for 60 "$name: the flight" stderr_has "_ball.tga"
"$SKARVION_BUILD/tests/skarvion_close_request" "$(game_window)"
wait_game_exit 30
check_run 0
[ "$(tail -n 1 "$E2E_WORK/$name.events")" = "$(grep '"quit"' "$E2E_WORK/$name.events")" ] &&
    grep -q '"quit"' "$E2E_WORK/$name.events" || fail "$name: the log does not end on one quit"
echo "ok: $name"

# The X server itself goes away: one line and status 1.
name=display-lost
private_log="$E2E_WORK/xvfb-display"
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$private_log" 2>/dev/null &
xvfb_pid=$!
wait_for 30 "$name: a private X server" test -s "$private_log"
private=":$(head -n 1 "$private_log")"
folder="$E2E_WORK/$name"
hostile_folder plain "$folder"
start_fresh "$folder" -display "$private"
wait_for 60 "$name: the menu" stderr_has "Images/hud1.tga"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
wait_game_exit 30
check_run 1
stderr_has "Skarvion: the connection to the X display $private is lost; the game ends" ||
    fail "$name: no line for the lost display $private: $(tail -n 3 "$E2E_WORK/stderr")"
echo "ok: $name"
echo "hostile test passed"
