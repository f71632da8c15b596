#!/usr/bin/env bash
# The real program on a virtual X display, from the title into a level and
# out again: Enter starts a game, the level selection appears, level 1 is
# chosen with the pointer, the intro card appears and Space starts the level;
# Esc and Y leave the level for the title, where Esc opens the quit question
# and Y ends the program with exit code 0.
#
# Each screen is recognised by what it shows, compared pixel for pixel with
# the game's own pictures: a corner of the title picture, a button of the
# level selection, the caption of the intro card in the fixed font on black,
# the score bar under the level and the quit question's picture. A key is
# sent only once the screen that takes it is shown.
# Usage: title_flow.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: title_flow.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images=$(cd "$here/../../assets/Images" && pwd)
work=$(mktemp -d)
game_pid=""
# shellcheck source=lib/xvfb.sh
source "$here/lib/xvfb.sh"
# shellcheck source=lib/game_window.sh
source "$here/lib/game_window.sh"

cleanup() {
  stop_watchdog
  if [[ -n $game_pid ]]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT

on_fail() {
  for f in "$work"/game.out "$work"/game.err; do
    if [[ -s $f ]]; then echo "--- $(basename "$f")" >&2; grep -v '^ALSA lib' "$f" >&2 || true; fi
  done
  if [[ -n ${KEEP_SHOTS:-} && -e $work/shot.png ]]; then cp "$work/shot.png" "$KEEP_SHOTS" && echo "last screen: $KEEP_SHOTS" >&2; fi
}

still_running() { [[ -z $game_pid ]] || kill -0 "$game_pid" 2>/dev/null; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# The window as the picture shot.png; false while there is none to take.
shot() { window_shot '^Quorvex$' "$work/shot.png"; }

# The title: its picture's upper-left corner, clear of the menu, the cursor,
# the pointer and the credit line.
title_shown() { shot && same_region "$work/shot.png" "220x280+0+0" "$images/Title.png" "0,0"; }

# The level selection: level 70's button, not under the pointer; then level
# 1's under it.
selection_shown() { shot && level_button_shown "$work/shot.png" 70 1; }
pointer_on_level_1() { shot && level_button_shown "$work/shot.png" 1 0; }
card_shown() { shot && intro_card_shown "$work/shot.png"; }
level_shown() { shot && play_shown "$work/shot.png"; }

# The quit question's picture at (300, 280), in play moved with the view:
# its left part, clear of the pointer that the question puts at (370, 350).
question_shown() {
  local x=$((300 + $1))
  shot && same_region "$work/shot.png" "60x139+$x+280" "$images/quit.png" "0,0"
}

key() {
  timeout "$quick_limit" xdotool key --window "$(find_window '^Quorvex$')" "$1" || fail "cannot send the key $1"
}

# The program in a folder of its own with its data; English, in a window.
copy_game
make_level_caption 1

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_watchdog 170
start_xvfb
(cd "$work/game" && exec ./quorvex) >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
await_window '^Quorvex$'
await "the title" 60 title_shown

key Return
await "the level selection" 60 selection_shown
timeout "$quick_limit" xdotool mousemove --window "$(find_window '^Quorvex$')" 60 80 || fail "cannot move the pointer"
await "the pointer over level 1's button" 30 pointer_on_level_1
key Return
await "the intro card of level 1" 60 card_shown
key space
await "level 1 in play" 60 level_shown

key Escape
await "the quit question over the level" 30 question_shown "$play_view"
key y
await "the title after leaving the level" 60 title_shown
key Escape
await "the quit question over the title" 30 question_shown 0
key y
await "the program to end after a confirmed quit" 20 game_ended
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code == 0 ]] || fail "exit code $code after a confirmed quit"
echo "PASS"
