# SPDX-License-Identifier: MIT
# sound_test.sh -- the game's sound through OpenAL Soft's wave writer: a session from the menu
# into flight, both weapons fired and a flight into a rock, then the written sound read back; the
# game without sound (SKARVION_SOUND=0), at volume 0, without a device, and with a sound file
# missing.
source "$(dirname "$0")/lib.sh"

levels="$SKARVION_BUILD/tests/skarvion_wav_levels"
[ -x "$levels" ] || fail "no $levels"
written="$E2E_WORK/written.wav"
conf="$E2E_WORK/alsoft.conf"
printf 'drivers = wave\n[wave]\nfile = %s\n' "$written" >"$conf"

# The seconds of sound written so far: the wave writer keeps pace with the clock, so this is the
# game's sound clock, and moments measured by it can be found again in the file.
heard() { "$levels" "$written" 2>/dev/null || echo 0; }
after() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
heard_past() { awk -v now="$(heard)" -v t="$1" 'BEGIN { exit !(now >= t) }'; }
# wait_heard SECONDS: until the file holds SECONDS of sound.
wait_heard() { wait_for 60 "${1}s of written sound" heard_past "$1"; }
# loudest FROM TO: the loudest 50 ms of the stretch, dBFS.
loudest() { "$levels" "$written" "$1" "$2"; }
# after_event T: the loudest 50 ms round an event heard at T. The file is read a little after the
# mixer has taken the event, so the window opens 0.2 s before.
after_event() { loudest "$(after "$1" -0.2)" "$(after "$1" 0.8)"; }
# louder A B DB: level A is at least DB decibels above level B.
louder() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a >= b + d) }'; }

# Window rows of the menu's items, as the play test clicks them.
click_at() { xdotool mousemove "$1" "$2" click 1; }

# The flight into a rock needs the asteroid field of the default data seed.
data_seed=$(sed -n 's/^SKARVION_DATA_SEED:[A-Z]*=//p' "$SKARVION_BUILD/CMakeCache.txt" 2>/dev/null)
if [ "${data_seed:-20240601}" != 20240601 ]; then
    echo "skipped: the data was generated with seed $data_seed, not the default 20240601"
    exit 77
fi

folder=$(game_folder)
[ -f "$folder/Sounds/ambient.wav" ] || fail "no generated sounds in $SKARVION_BUILD/game"
read -r sw sh < <(screen_size | tr x ' ')

# --- a session with sound -------------------------------------------------------------------
# With the field the default data seed generates, this seed puts the craft 34 units before a
# large rock, dead ahead: beyond the reach of the slow shots fired first (cool and plasma travel
# 400 and 200 units over the frame rate), near enough to meet at full throttle in seconds.
ALSOFT_CONF="$conf" SKARVION_SEED=19559 start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the wave writer's file" test -s "$written"
wait_heard 2.5 # the ambient bed has faded in under the menu
menu_bed_from=$(heard)
wait_heard "$(after "$menu_bed_from" 1)"
click_at 700 375 # primary Cool: the menu click (the secondary stays Plasma)
choice=$(heard)
wait_heard "$(after "$choice" 1)"
click_at 640 725 # OK
ok=$(heard)
xdotool mousemove "$((sw / 2))" "$((sh / 2))"
wait_heard "$(after "$ok" 2.5)" # the bed fades up to its flight level, the chime is over
bed_from=$(heard)
wait_heard "$(after "$bed_from" 1.5)"
click_at "$((sw / 2))" "$((sh / 2))" # primary, Cool
primary=$(heard)
wait_heard "$(after "$primary" 1.5)"
xdotool click 3 # secondary, Plasma
secondary=$(heard)
wait_heard "$(after "$secondary" 1.5)"
press w w w w w w w w w w # full throttle, straight ahead
launch=$(heard)
# The first bounce: the level rises 8 dB above the bed at rest, which the engine even at full
# speed stays under.
bed=$(loudest "$bed_from" "$(after "$bed_from" 1.5)")
first_bounce() { "$levels" "$written" "$(after "$launch" 0.5)" 1000 "$(after "$bed" 8)"; }
bounced() { [ "$(first_bounce)" != -1 ]; }
wait_for 60 "a bounce heard over the engine (the bed at rest: $bed dBFS)" bounced
bounce=$(first_bounce)
wait_heard "$(after "$bounce" 0.5)"
bounce_level=$(loudest "$bounce" "$(after "$bounce" 0.3)")
engine_bed=$(loudest "$(after "$bounce" -0.6)" "$(after "$bounce" -0.1)") # at speed, just before
game_running || fail "the game ended during the flight"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
sound_lines() { grep -c '^Sound:' "$E2E_WORK/stderr" || true; }
[ "$(sound_lines)" = 0 ] || fail "a sound message with a working device: $(cat "$E2E_WORK/stderr")"

cp "$written" "$E2E_ARTIFACTS/sound-session.wav" # kept for a listen when this fails
menu_bed=$(loudest "$menu_bed_from" "$(after "$menu_bed_from" 1)")
echo "moments (s): menu $menu_bed_from, click $choice, OK $ok, primary $primary, secondary"\
    "$secondary, throttle $launch, first bounce $bounce, the end $(heard)"
echo "levels (dBFS): menu bed $menu_bed, click $(after_event "$choice"),"\
    "flight bed $bed, primary $(after_event "$primary"),"\
    "secondary $(after_event "$secondary"), engine at speed $engine_bed,"\
    "bounce $bounce_level"
louder "$menu_bed" -60 0 || fail "no ambient bed under the menu ($menu_bed dBFS)"
louder "$bed" "$menu_bed" 3 || fail "the bed is not softer in the menu ($menu_bed) than in flight ($bed)"
louder "$(after_event "$choice")" "$menu_bed" 6 || fail "no menu click heard"
louder "$(after_event "$primary")" "$bed" 6 || fail "the primary weapon not heard"
louder "$(after_event "$secondary")" "$bed" 6 ||
    fail "the secondary weapon not heard"
louder "$engine_bed" "$bed" 1 || fail "the engine at speed is not louder than the bed at rest"
louder "$bounce_level" "$engine_bed" 6 || fail "the bounce is not well above the engine at speed"

# --- SKARVION_SOUND=0: no device is opened, nothing is written --------------------------------
rm -f "$written"
ALSOFT_CONF="$conf" SKARVION_SOUND=0 start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window # the sound starts before the window shows
press Escape
wait_game_exit 30
[ ! -e "$written" ] || fail "SKARVION_SOUND=0 still wrote sound"
[ "$(sound_lines)" = 0 ] || fail "SKARVION_SOUND=0 printed a sound message"

# --- SKARVION_VOLUME=0: the device plays, silently; a volume that is not one is reported ---------
ALSOFT_CONF="$conf" SKARVION_VOLUME=0 start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the wave writer's file" test -s "$written"
wait_heard 2 # the bed would be at its menu level by now
click_at 700 225
wait_heard 2.5
press Escape
wait_game_exit 30
louder -90 "$(loudest 0 3)" 0 || fail "SKARVION_VOLUME=0 still sounds: $(loudest 0 3) dBFS"
ALSOFT_CONF="$conf" SKARVION_VOLUME=loud start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the message about the volume" stderr_has "SKARVION_VOLUME is not a number from 0 to 100; using 80"
press Escape
wait_game_exit 30

# --- a device that cannot open: the game goes on silently with one line -------------------------
printf 'drivers = wave\n[wave]\nfile = %s\n' "$E2E_WORK/no-such-folder/out.wav" >"$conf"
ALSOFT_CONF="$conf" ALSOFT_DRIVERS=wave start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the message about the device" stderr_has "Sound: no audio device; playing without sound"
game_running || fail "the game ended without a device"
press Escape
wait_game_exit 30
[ "$(sound_lines)" = 1 ] || fail "not the one sound line on stderr: $(cat "$E2E_WORK/stderr")"
library_lines() { grep -q -e "ALSA lib" -e "AL lib" "$E2E_WORK/stderr"; }
library_lines && fail "the sound libraries' own lines on stderr: $(cat "$E2E_WORK/stderr")"

# ALSA's and OpenAL Soft's own complaints stay off the console, card or no card.
ALSOFT_DRIVERS=alsa start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
press Escape
wait_game_exit 30
library_lines && fail "the sound libraries' own lines on stderr: $(cat "$E2E_WORK/stderr")"

# --- a missing sound: named once, the rest plays ----------------------------------------------
rm "$folder/Sounds/bounce.wav"
printf 'drivers = wave\n[wave]\nfile = %s\n' "$written" >"$conf"
ALSOFT_CONF="$conf" start_game "$folder"
wait_for 60 "a window named Skarvion" has_game_window
wait_for 30 "the message naming the missing sound" stderr_has "Sound: Sounds/bounce.wav: cannot be read; that sound is silent"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "the game without one sound ended with status $GAME_STATUS"
[ "$(sound_lines)" = 1 ] || fail "not the one sound line on stderr: $(cat "$E2E_WORK/stderr")"

# --- the device lost mid-game: said once, the game plays on silently --------------------------
# The wave writer under a file-size limit (SIGXFSZ ignored) fails its write a few seconds in, and
# OpenAL Soft then reports the device disconnected, as for unplugged headphones.
rm -f "$written"
(cd "$folder" && ALSOFT_CONF="$conf" exec bash -c 'trap "" XFSZ; ulimit -f 512; exec "$@"' limited \
    "$SKARVION_BUILD/skarvion" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") &
GAME_PID=$!
wait_for 60 "a window named Skarvion" has_game_window
wait_for 60 "the message about the lost device" stderr_has "Sound: the audio device is gone; playing on without sound"
click_at 640 725 # OK: the flight, its sounds now silent
wait_for 60 "the flight" stderr_has "_ball.tga"
game_running || fail "the game ended with its device"
press Escape
wait_game_exit 30
[ "$GAME_STATUS" = 0 ] || fail "the game that lost its device ended with status $GAME_STATUS"
lost_lines=$(grep -c '^Sound: the audio device is gone' "$E2E_WORK/stderr" || true)
[ "$lost_lines" = 1 ] || fail "not the one line for the lost device: $(cat "$E2E_WORK/stderr")"
echo "sound test passed"
