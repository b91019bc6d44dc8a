#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# together_test.sh -- two real games playing one match on 127.0.0.1: skarvion-server with no
# rivals and a kill limit of 1, "Ace" and "Target" joined with --connect, each on an X server of
# its own (its own pointer and keyboard). Both fly; each sees the other's craft marked by the
# combat HUD; Ace flies toward Target and fires until Target's craft is destroyed; the kill shows
# on both HUDs (Ace's kills, Target's losses) and in the server's lines; the match ends with the
# same winner on both results screens and on the server.
source "$(dirname "$0")/lib.sh"
exec 3>&2 # the test's own stderr, for what conditions that wait_for runs silenced say

command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb for the two games' X servers"; exit 77; }
folder=$(game_folder)
[ -f "$folder/Data/asteroids.dat" ] || fail "no generated game data in $SKARVION_BUILD/game"

# The games' screens: as wide as the HUD's layout (its kills and losses sit near x 1200), and
# low, which halves what llvmpipe draws on a machine of two cores.
SIZE=1280x560
SERVER_PID="" ACE_PID="" TARGET_PID="" XVFB_PIDS=""
stop_all() {
    local pid
    for pid in $ACE_PID $TARGET_PID $SERVER_PID $XVFB_PIDS; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
keep_logs() {
    local who
    cp "$E2E_WORK/server.out" "$E2E_ARTIFACTS/together-server.out" 2>/dev/null || true
    for who in ace target; do
        for file in stdout stderr events.jsonl; do
            cp "$E2E_WORK/$who/$file" "$E2E_ARTIFACTS/together-$who-$file" 2>/dev/null || true
        done
    done
}
trap 'keep_logs; stop_all; cleanup' EXIT

# new_display NAME: a private X server of SIZE; its display name (":N") in NAME_DISPLAY. No
# process started here keeps the test's own stderr (3) open: ctest waits for it to close.
new_display() {
    Xvfb -displayfd 4 -screen 0 "${SIZE}x24" -nolisten tcp -noreset 4>"$E2E_WORK/$1.display" \
        >"$E2E_WORK/$1.xvfb.log" 2>&1 3>&- &
    XVFB_PIDS="$XVFB_PIDS $!"
    wait_for 30 "the X server of $1" grep -q . "$E2E_WORK/$1.display"
    printf -v "${1^^}_DISPLAY" ':%s' "$(head -n 1 "$E2E_WORK/$1.display")"
}
new_display ace
new_display target
export DISPLAY=$ACE_DISPLAY
wait_for 30 "Ace's X server answering" xdpyinfo
DISPLAY=$TARGET_DISPLAY wait_for 30 "Target's X server answering" xdpyinfo

# --- the server ---
server_has() { grep -qF -- "$1" "$E2E_WORK/server.out"; }
serve_match SKARVION_SEED=27 -- --rivals=0 --kills=1 --status=2 --name="Duel Base"
port=$SERVER_PORT

# --- the two games, each with its own XDG folders, event log and frame log ---
# At most 30 frames a second each: two games drawn by llvmpipe share two cores with the rest.
display_of() { if [ "$1" = ace ]; then echo "$ACE_DISPLAY"; else echo "$TARGET_DISPLAY"; fi; }
# start_player WHO NAME: the game joined as NAME on WHO's X server; its process id in WHO_PID.
start_player() {
    local who=$1 name=$2 display
    display=$(display_of "$who")
    mkdir -p "$E2E_WORK/$who/config" "$E2E_WORK/$who/state" "$E2E_WORK/$who/data"
    (cd "$folder" && DISPLAY=$display XDG_CONFIG_HOME="$E2E_WORK/$who/config" \
        XDG_STATE_HOME="$E2E_WORK/$who/state" XDG_DATA_HOME="$E2E_WORK/$who/data" \
        SKARVION_SOUND=0 SKARVION_MAX_FPS=30 SKARVION_EVENT_LOG="$E2E_WORK/$who/events.jsonl" \
        SKARVION_FRAME_LOG="$E2E_WORK/$who/frames.log" \
        exec "$SKARVION_BUILD/skarvion" --connect "127.0.0.1:$port" --name "$name" \
        >"$E2E_WORK/$who/stdout" 2>"$E2E_WORK/$who/stderr" 3>&-) &
    if [ "$who" = ace ]; then ACE_PID=$!; else TARGET_PID=$!; fi
}
says() { grep -qF -- "$2" "$E2E_WORK/$1/stdout"; }
running() { kill -0 "$1" 2>/dev/null && [ "$(ps -o stat= -p "$1" | cut -c1)" != Z ]; }
both_running() {
    running "$ACE_PID" || fail "Ace's game ended: $(cat "$E2E_WORK/ace/stderr")"
    running "$TARGET_PID" || fail "Target's game ended: $(cat "$E2E_WORK/target/stderr")"
}

# Ace joins first: the first place flies red, the second blue (every craft for itself deals the
# colours in turn).
start_player ace Ace
wait_for 30 "Ace joined the server" says ace "Joined server Duel Base: Free for all, 1 kills"
start_player target Target
wait_for 30 "Target joined the server" says target "Joined server Duel Base: Free for all, 1 kills"
wait_for 30 "two players on the server's status line" server_has "players 2/8"
for who in ace target; do
    wait_for 90 "$who's menu drawn" menu_frame_in "$E2E_WORK/$who/frames.log"
done

read -r sw sh < <(screen_size | tr x ' ')
# OK, in the menu's layout at (565, 700) and 150x50, scaled to the window as the menu is.
ok_at() {
    awk -v w="$sw" -v h="$sh" 'BEGIN { s = w / 1205; if (h / 750 < s) s = h / 750; if (s > 1) s = 1
        printf "%d %d\n", (565 + 75) * s + 0.5, (700 + 25) * s + 0.5 }'
}
read -r ok_x ok_y < <(ok_at)
# OK on each screen (its menu takes clicks: it has drawn frames), then the pointer to the middle:
# no turn.
for who in ace target; do
    DISPLAY=$(display_of "$who") xdotool mousemove "$ok_x" "$ok_y" click 1 \
        mousemove "$((sw / 2))" "$((sh / 2))"
    wait_for 60 "$who flying" flight_frame_in "$E2E_WORK/$who/frames.log"
done
wait_for 30 "Target's craft told to Ace" says ace "Target joined the match"
wait_for 30 "Ace's craft told to Target" says target "Ace joined the match"
both_running

# --- each sees the other ---
source "$(dirname "$0")/pursuit.sh"
# red_mask FILE MASK: white where the view above the HUD strip has the combat HUD's pure red
# (Ace's team's marks, as Target sees them; Target's own craft is blue). Red text shows only
# after a death.
red_mask() {
    convert "$1" -crop "${sw}x$((sh - 70))+0+0" +repage \
        \( -clone 0 -channel R -separate +channel -threshold 90% \) \
        \( -clone 0 -channel G -separate +channel -threshold 10% -negate \) \
        \( -clone 0 -channel B -separate +channel -threshold 10% -negate \) \
        -delete 0 -evaluate-sequence min "$2"
}
# look WHO: a screenshot of WHO's screen (kept among the artifacts) and the mask of the other's
# marks in it, in $E2E_WORK/WHO-mask.png.
look() {
    local shot="$E2E_WORK/$1-look.png"
    DISPLAY=$(display_of "$1") import -window root "$shot"
    cp "$shot" "$E2E_ARTIFACTS/together-$1-look.png"
    if [ "$1" = ace ]; then hud_mask "$shot" "$E2E_WORK/$1-mask.png"; else red_mask "$shot" "$E2E_WORK/$1-mask.png"; fi
}
# bracket_of MASK: "X Y HALF" of the bracket in view, its middle and half size in pixels (its
# right arms give both: the team's shape sits left of it, the distance below); false for none.
bracket_of() {
    local count box w h x y right
    read -r count box < <(mask_count "$1" "$inner") || true # no newline ends it
    [ "${count:-0}" -gt 40 ] || return 1
    read -r w h x y < <(tr 'x+' '  ' <<<"$box")
    right=$((80 + x + w - 1))
    read -r _ box < <(mask_count "$1" "3x${h}+$((right - 2))+$((80 + y))") || true
    read -r _ h2 _ y2 < <(tr 'x+' '  ' <<<"$box")
    local half=$(((h2 - 1) / 2)) # the lines are two pixels wide
    echo "$((right - half)) $((80 + y + y2 + half)) $half"
}
# The view's focal length in pixels: 80 degrees from top to bottom.
focal=$(awk -v h="$sh" 'BEGIN { printf "%.1f", h / 2 / (sin(0.6981317) / cos(0.6981317)) }')
frames_drawn() { wc -l <"$E2E_WORK/$1/frames.log"; }
frames_after() { [ "$(frames_drawn "$1")" -ge "$2" ]; }
# turn WHO AXIS PIXELS: turns WHO's craft so that what shows PIXELS from the middle along AXIS
# (x right, y down) comes part of the way to it (six tenths: the pointer comes back a frame or
# two late, and a look takes seconds on two processors, so a whole turn would overshoot and
# swing ever wider). The mouse look turns pointer / (size * 10)
# radians each frame and a pixel is 1 / focal radians: the pointer is held off the middle for a
# counted number of frames (ten where it can, more for a long turn as the pointer stays in the
# window), whatever the frame rate, and never under the look's dead zone of 0.001 a frame.
turn() {
    local who=$1 axis=$2 d=$3 n p start span deadline
    [ "$d" -ne 0 ] || return 0
    span=$([ "$axis" = x ] && echo "$sw" || echo "$sh")
    read -r n p < <(awk -v d="$d" -v span="$span" -v f="$focal" 'BEGIN {
        turn = d * span * 10 / f * 0.6; size = turn < 0 ? -turn : turn
        least = 0.0013 * span * 10; most = span / 2 - 2
        n = 10; if (size / n > most) n = int(size / most) + 1
        if (size / n < least) n = int(size / least); if (n < 1) n = 1
        p = size / n; if (p < least) p = least; if (p > most) p = most
        printf "%d %d\n", n, turn < 0 ? -p : p }')
    start=$(frames_drawn "$who")
    if [ "$axis" = x ]; then
        DISPLAY=$(display_of "$who") xdotool mousemove "$((sw / 2 + p))" "$((sh / 2))"
    else
        DISPLAY=$(display_of "$who") xdotool mousemove "$((sw / 2))" "$((sh / 2 + p))"
    fi
    deadline=$((SECONDS + 30))
    until frames_after "$who" "$((start + n))"; do
        [ $SECONDS -lt $deadline ] || fail "$who's game stopped drawing"
        sleep 0.02
    done
    DISPLAY=$(display_of "$who") xdotool mousemove "$((sw / 2))" "$((sh / 2))"
}
# seek WHO: a quarter turn toward the nearest marker at the window's edge; true when there is
# none (the other craft is in view but too far for a bracket).
seek() {
    local best=0 way="" count
    for strip in "left 80x${view_h}+0+0" "right 80x${view_h}+$((sw - 80))+0" \
        "up ${sw}x80+0+0" "down ${sw}x80+0+$((view_h - 80))"; do
        read -r count _ < <(mask_count "$E2E_WORK/$1-mask.png" "${strip#* }") || true
        [ "${count:-0}" -gt "$best" ] && best=$count way=${strip%% *}
    done
    case $way in
    left) turn "$1" x -150 ;; right) turn "$1" x 150 ;;
    up) turn "$1" y -150 ;; down) turn "$1" y 150 ;;
    *) return 0 ;;
    esac
    return 1
}
# sees WHO: WHO turns toward the other's marks; true once the other's craft is bracketed.
sees() {
    look "$1"
    if read -r _ _ _ < <(bracket_of "$E2E_WORK/$1-mask.png"); then return 0; fi
    seek "$1" || true
    return 1
}
wait_for 120 "Ace's craft bracketed in Target's view" sees target
DISPLAY=$TARGET_DISPLAY centre_view # Target holds still from now on: no keys, no turn
wait_for 120 "Target's craft bracketed in Ace's view" sees ace
both_running

# --- Ace hunts Target ---
# A shot flies (|throttle| + 1) * 2 units a second for 100 steps: 3.3 units at throttle 0, 13
# at 3 (the throttle of the moment, not the craft's speed, which follows it slowly). The
# bracket's least half size, 14 pixels (measured 13 to 15: its lines are two pixels wide), holds
# down to 14 units; it grows past 16 inside 12.5 units. A look takes up to four seconds on two
# processors beside two games, so Ace moves slowly between looks: it turns toward the bracket,
# closes in at 1 near the line of fire, stops in reach, and on the line of fire fires a burst at
# throttle 3 (eight firings: sixteen shots of 10 against a shield of 100) and stops again;
# nearer than 7 units it backs off at -1.
THROTTLE=0
: >"$E2E_ARTIFACTS/together-hunt.log" # each look's decision, for a failure's reader
set_throttle() {
    local keys=()
    while [ "$THROTTLE" -lt "$1" ]; do keys+=(w); THROTTLE=$((THROTTLE + 1)); done
    while [ "$THROTTLE" -gt "$1" ]; do keys+=(s); THROTTLE=$((THROTTLE - 1)); done
    [ ${#keys[@]} -eq 0 ] || press "${keys[@]}"
}
burst() {
    local before=$THROTTLE
    set_throttle 3
    xdotool click --repeat 8 --delay 100 1
    set_throttle "$before"
}
hunt() {
    local x y half below dx dy aligned=false fire=no
    look ace
    if ! read -r x y half < <(bracket_of "$E2E_WORK/ace-mask.png"); then
        if seek ace; then set_throttle 1; else set_throttle 0; fi
        echo "$SECONDS s: no bracket, throttle $THROTTLE" >>"$E2E_ARTIFACTS/together-hunt.log"
        server_has "Ace destroyed Target"
        return
    fi
    # A point on the craft's line d units ahead shows 0.5 * focal / (d + 1) pixels below the
    # middle (the eye rides 0.5 above the craft and 1 behind); the bracket's size gives d.
    below=$(awk -v h="$half" -v f="$focal" 'BEGIN {
        d = h > 15 ? 0.6 * f / h : 30; printf "%d", 0.5 * f / (d + 1) + 0.5 }')
    dx=$((x - sw / 2)) dy=$((y - sh / 2 - below))
    # On the line of fire: within half the shield's own size (the bracket's half), at least 6
    # pixels.
    local within=$((half / 2 > 6 ? half / 2 : 6))
    [ "${dx#-}" -le "$within" ] && [ "${dy#-}" -le "$within" ] && aligned=true
    if [ "$half" -ge 28 ]; then
        set_throttle -1
    elif [ "$half" -ge 16 ]; then
        set_throttle 0
    elif [ "${dx#-}" -le 30 ] && [ "${dy#-}" -le 30 ]; then
        set_throttle 1
    else
        set_throttle 0
    fi
    if $aligned && [ "$half" -ge 16 ]; then burst; fire=yes; fi
    echo "$SECONDS s: bracket $x $y half $half, off $dx $dy, throttle $THROTTLE, fire $fire" \
        >>"$E2E_ARTIFACTS/together-hunt.log"
    turn ace x "$dx"
    turn ace y "$dy"
    server_has "Ace destroyed Target"
}
wait_for 240 "Ace destroying Target's craft (the server's line)" hunt
centre_view
grep -qF "Ace destroyed Target (Ace 1 kills 0 losses, Target 0 kills 1 losses)" \
    "$E2E_WORK/server.out" || fail "the server counts the kill otherwise: $(grep destroyed "$E2E_WORK/server.out")"
wait_for 30 "the match's end on the server" server_has "match over: Ace wins"
server_has "match over: Ace wins; 1. Ace 1 kills 0 losses; 2. Target 0 kills 1 losses" ||
    fail "the server's results: $(grep 'match over' "$E2E_WORK/server.out")"
for who in ace target; do
    wait_for 30 "the match's end told to $who" says "$who" "Match over: Red"
done

# --- both screens: the results with the same winner, the kill on both HUDs ---
# Both pictures are taken together, within the ten seconds before the server's next match.
shot_of() { echo "$E2E_ARTIFACTS/together-$1-results.png"; }
results_on() {
    [ "$(colour_pixels "$(shot_of "$1")" "760x300+$((sw / 2 - 380))+$((sh / 2 - 150))" \
        'R>80' 'G>70' 'B<35')" -gt 200 ]
}
both_results() {
    DISPLAY=$ACE_DISPLAY import -window root "$(shot_of ace)"
    DISPLAY=$TARGET_DISPLAY import -window root "$(shot_of target)"
    results_on ace && results_on target
}
wait_for 30 "the results on both screens" both_results
# The own row is marked teal: Ace's is the first ranked on Ace's screen, Target's one row lower
# (the second) on Target's: both rank Ace first.
own_row() {
    convert "$(shot_of "$1")" -crop "760x300+$((sw / 2 - 380))+$((sh / 2 - 150))" +repage \
        \( -clone 0 -channel R -separate +channel -threshold 20% -negate \) \
        \( -clone 0 -channel G -separate +channel -threshold 25% \) \
        \( -clone 0 -channel B -separate +channel -threshold 25% \) \
        -delete 0 -evaluate-sequence min -format "%[fx:int(mean * w * h + 0.5)] %@\n" info:
}
read -r ace_teal ace_row < <(own_row ace)
read -r target_teal target_row < <(own_row target)
[ "$ace_teal" -gt 5000 ] && [ "$target_teal" -gt 5000 ] ||
    fail "no own row marked in the results ($ace_teal and $target_teal teal pixels)"
row_top() { tr 'x+' '  ' <<<"$1" | awk '{print $4, $2}'; }
read -r ace_top ace_height < <(row_top "$ace_row")
read -r target_top target_height < <(row_top "$target_row")
step=$((target_top - ace_top))
[ "$ace_height" = "$target_height" ] && [ "$step" -ge "$((ace_height * 3 / 4))" ] &&
    [ "$step" -le "$((ace_height * 3 / 2))" ] ||
    fail "the results differ: Ace's own row at $ace_row, Target's at $target_row (Target's should be the next)"

# The HUD's kills and losses (white, big, at x 1100 and 1205 of the strip): Ace's kills read as
# Target's losses and Ace's losses as Target's kills, and the two numbers differ (1 and 0).
digit() {
    local crop="40x26+$2+$((sh - 50))"
    convert "$(shot_of "$1")" -crop "$crop" +repage \
        \( -clone 0 -channel R -separate +channel -threshold 90% \) \
        \( -clone 0 -channel G -separate +channel -threshold 90% \) \
        \( -clone 0 -channel B -separate +channel -threshold 90% \) \
        -delete 0 -evaluate-sequence min "$E2E_WORK/$1-$2.png"
    echo "$E2E_WORK/$1-$2.png"
}
KILLS=1098 LOSSES=1203
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d. -f1 || true; }
[ "$(differing "$(digit ace $KILLS)" "$(digit target $LOSSES)")" -le 4 ] ||
    fail "Ace's kills on its HUD do not read as Target's losses on its"
[ "$(differing "$(digit ace $LOSSES)" "$(digit target $KILLS)")" -le 4 ] ||
    fail "Ace's losses on its HUD do not read as Target's kills on its"
[ "$(differing "$(digit ace $KILLS)" "$(digit ace $LOSSES)")" -gt 30 ] ||
    fail "Ace's HUD shows as many kills as losses"
# The games' event logs as a second witness: Target's craft died, and Ace fired. (Whether Ace's
# own copy of a shot met Target's craft on Ace's screen is not asked: the server judges the hits,
# and Ace's screen shows Target's craft 100 ms late.)
grep -qF '"event":"death"' "$E2E_WORK/target/events.jsonl" || fail "no death in Target's event log"
grep -qF '"event":"fire"' "$E2E_WORK/ace/events.jsonl" || fail "no firing in Ace's event log"
both_running

# Escape ends both games; the server sees them leave.
for who in ace target; do
    DISPLAY=$(display_of "$who") press Escape
done
for pid in $ACE_PID $TARGET_PID; do
    stopped() { ! running "$pid"; }
    wait_for 30 "the games to end" stopped
    status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "Escape ended a game with status $status"
done
ACE_PID="" TARGET_PID=""
wait_for 30 "no player on the server's status line" server_has "players 0/8"
echo "together test passed"
