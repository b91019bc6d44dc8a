# SPDX-License-Identifier: MIT
# missing_data_test.sh -- what a player sees when data files are missing or broken: a fatal
# message for the ship catalogue, a message box or a console line for the rest, and the game goes
# on wherever it can.
source "$(dirname "$0")/lib.sh"

base=$(game_folder)
[ -f "$base/Data/craft_info.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"

# variant NAME: a fresh copy of the game folder to break.
variant() {
    rm -rf "$E2E_WORK/$1"
    cp -r "$base" "$E2E_WORK/$1"
    echo "$E2E_WORK/$1"
}

# expect_fatal FOLDER MESSAGE: the game ends with status 255 and MESSAGE on standard error.
expect_fatal() {
    start_game "$1"
    wait_game_exit 60
    [ "$GAME_STATUS" = 255 ] || fail "expected status 255, got $GAME_STATUS"
    stderr_has "$2" || fail "expected on standard error: $2"
}

# expect_plays_on FOLDER: the window appears, the game keeps running, Escape ends it with 0.
expect_plays_on() {
    start_game "$1"
    wait_for 60 "a window named Skarvion" has_game_window
    wait_for 30 "the menu to be built" stderr_has "Images/hud1.tga"
    game_running || fail "the game ended"
    press Escape
    wait_game_exit 30
    [ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
}

# No catalogue: nothing can be flown.
folder=$(variant no-catalogue)
rm "$folder/Data/craft_info.dat"
expect_fatal "$folder" "Unable to find the file: Data/craft_info.dat"

# A catalogue without a single ship line: no preview craft can be built.
folder=$(variant empty-catalogue)
printf '# no ships here\n\n' >"$folder/Data/craft_info.dat"
expect_fatal "$folder" "Data/craft_info.dat"

# No asteroid model: the reader's message box, then the game goes on with invisible rocks.
folder=$(variant no-asteroid)
rm "$folder/Models/Asteroid_1.3ds"
rm -f "$E2E_WORK/xmessage.log"
expect_plays_on "$folder"
dialog_has "Unable to find the file: Models/Asteroid_1.3ds!" || fail "no message box for the model"
dialog_has "Error" || fail "the message box has no caption Error"

# A missing image: a console line, and the game goes on.
folder=$(variant no-image)
rm "$folder/Images/ast02.tga"
expect_plays_on "$folder"
stderr_has "Could not load texture file Images/ast02.tga" ||
    fail "no console line for the missing image"

# A catalogue with one ship: choosing the third ship in the menu flies ship 0 instead of failing.
folder=$(variant one-ship)
head -n 1 "$base/Data/craft_info.dat" >"$folder/Data/craft_info.dat"
SKARVION_FRAME_LOG="$E2E_WORK/one-ship.frames" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 60 "a frame of the menu" menu_frame_in "$E2E_WORK/one-ship.frames"
xdotool mousemove 500 275 click 1 # X-Wing
xdotool mousemove 640 725 click 1 # OK
wait_for 30 "the shot sprites of the flight" stderr_has "plasma_ball.tga"
wait_for 60 "frames of the flight" flight_frame_in "$E2E_WORK/one-ship.frames"
game_running || fail "the game ended when the chosen ship was missing"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "missing data test passed"
