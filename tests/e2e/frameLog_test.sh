# SPDX-License-Identifier: MIT
# frameLog_test.sh -- with SKARVION_FRAME_LOG set the game writes one line a frame (menu, then
# flight) after a header; it never overwrites a file already there, and plays on without a log.
# A relative path is taken from SKARVION_START_DIR (where the launcher was started), not from the
# game's working folder, and the message names it resolved.
source "$(dirname "$0")/lib.sh"

folder=$(game_folder)
log="$E2E_WORK/frames.log"
SKARVION_FRAME_LOG="$log" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the start-up line" stdout_has "Initializing game..."
wait_for 60 "frames of the menu" menu_frame_in "$log"
xdotool mousemove 640 725 click 1 # OK
wait_for 60 "frames of the flight" flight_frame_in "$log"
wait_for 60 "a few more frames of the flight" frames_past "$log" "$(($(frames_logged "$log") + 10))"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"

read -r sw sh < <(screen_size | tr x ' ')
grep -qx "# window $sw $sh" "$log" || fail "no window line for ${sw}x$sh in the log"
grep -q '^# renderer .' "$log" || fail "no renderer line in the log"
awk '/^# asteroid sizes/ { ok = NF == 10; for (i = 4; i <= NF; i++) ok = ok && $i >= 1 && $i <= 8 }
     END { exit !ok }' "$log" || fail "the asteroid sizes line is not seven sizes from 1 to 8"
# Every frame line: frame seconds (at least the 1 ms the HUD adds), a non-negative interval, the
# menu flag, 16 matrix values; the menu frames come first, then flight.
awk '!/^#/ { n++
        if (NF != 19 || $1 < 0.001 || $2 < 0 || ($3 != 0 && $3 != 1)) bad++
        if ($3 == 1 && flight) bad++
        if ($3 == 0) flight++ }
     END { exit !(n > 10 && flight > 0 && bad == 0) }' "$log" ||
    fail "frame lines missing or malformed: $(grep -vc '^#' "$log") lines"

# An existing file is left as it was; the game says so and plays on.
echo "keep me" >"$E2E_WORK/existing.log"
SKARVION_FRAME_LOG="$E2E_WORK/existing.log" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the message about the existing log" stderr_has "Could not create the frame log $E2E_WORK/existing.log"
wait_for 60 "the menu, built after the log" stderr_has "Images/hud1.tga"
game_running || fail "the game ended without its log"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
[ "$(cat "$E2E_WORK/existing.log")" = "keep me" ] || fail "the existing file was changed"

# The same file named relatively, from the folder the game was started in.
SKARVION_START_DIR="$E2E_WORK" SKARVION_FRAME_LOG=existing.log start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the message naming the resolved path" stderr_has "Could not create the frame log $E2E_WORK/existing.log: File exists"
press Escape
wait_game_exit 30
[ ! -e "$folder/existing.log" ] || fail "the relative log went to the game's working folder"
echo "frame log test passed"
