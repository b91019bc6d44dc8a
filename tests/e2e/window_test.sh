# SPDX-License-Identifier: MIT
# window_test.sh -- the game opens its full-screen window, survives F1, F2 and letters, and
# Escape ends it with status 0.
source "$(dirname "$0")/lib.sh"

folder=$(game_folder)
frames="$E2E_WORK/frames.log"
SKARVION_FRAME_LOG="$frames" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start-up line" stdout_has "Initializing game..."

size=$(screen_size)
read -r x y w h < <(window_geometry)
[ "$x $y" = "0 0" ] || fail "window at ($x, $y), expected (0, 0)"
[ "${w}x${h}" = "$size" ] || fail "window ${w}x${h}, expected the screen's $size"

wait_for 60 "a frame of the menu" menu_frame_in "$frames"
press F1 F2 a w
wait_for 60 "thirty frames after the keys" frames_past "$frames" "$(($(frames_logged "$frames") + 30))"
game_running || fail "the game ended after F1, F2 and letter keys"

press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS, expected 0"
# GLUT's -display option names the display for the whole game, the screen size included.
display=$DISPLAY
unset DISPLAY
start_game "$folder" -display "$display"
export DISPLAY=$display
wait_for 60 "a window named Skarvion, with -display and no \$DISPLAY" has_game_window
read -r x y w h < <(window_geometry)
[ "$x $y ${w}x${h}" = "0 0 $size" ] ||
    fail "with -display the window is ${w}x${h} at ($x, $y), expected $size at (0, 0)"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS, expected 0"
echo "window test passed"
