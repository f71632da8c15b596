#!/usr/bin/env bash
# The real program on a virtual X display, from the title into a level and
# out again: Enter starts a game, the level selection appears, level 1 is
# chosen with the pointer, the intro card appears and Space starts the
# level; Esc and Y leave the level for the title, where Esc opens the quit question and Y ends the
# program with exit code 0.
# Usage: title_flow.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: title_flow.sh BUILD_FOLDER}" && pwd)
work=$(mktemp -d)
game_pid=""
source "$(dirname "$0")/lib/xvfb.sh"

cleanup() {
  if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

on_fail() {
  for f in "$work"/game.out "$work"/game.err; do
    if [[ -s $f ]]; then echo "--- $(basename "$f")" >&2; cat "$f" >&2; fi
  done
}

# The program in a folder of its own with its data; English, in a window.
mkdir -p "$work/game"
cp "$build/quorvex" "$work/game/"
cp -r "$build/Levels" "$build/Langs" "$build/Music" "$work/game/"
printf '\001' >"$work/game/Country.ini"
printf '\001' >"$work/game/Prefs.ini"

# The program opens its window twice at start-up, and SDL may replace a
# window while it sets up, so every use looks the window up again.
current_window() { window=$(await_window '^Quorvex$'); }
shot() {
  for _ in $(seq 50); do
    current_window
    if timeout 5 import -window "$window" "$work/$1.png" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  fail "no screenshot of the window"
}

# True when the picture's bottom strip is the title's blue band.
title_shown() {
  local rgb r g b
  shot title
  rgb=$(pixel_of "$work/title.png" "3,590")
  IFS=, read -r r g b <<<"$rgb"
  ((b > r + 40 && b > g + 40))
}

await_title() {
  for _ in $(seq 300); do
    if title_shown; then return 0; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before the title"
    sleep 0.1
  done
  fail "the title did not appear"
}

key() { current_window; xdotool key --window "$window" "$1"; sleep 0.5; }

start_xvfb
(cd "$work/game" && exec ./quorvex) >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window=$(await_window '^Quorvex$')
await_title

key Return
# The level selection: level 1's button sits at (26, 40) of the picture.
current_window
xdotool mousemove --window "$window" 60 80
sleep 0.5
shot selection
[[ $(pixel_of "$work/selection.png" "60,100") != "0,0,0" ]] || fail "no level selection"
key Return
sleep 1.5
shot card
expect_pixels "$work/card.png" "400,450=0,0,0" "400,100=0,0,0"
key space

# The level runs; Esc asks whether to leave it, and Y goes back to the title.
sleep 1
key Escape
key y
await_title
key Escape
key y
code=0
for _ in $(seq 100); do
  if ! kill -0 "$game_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
wait "$game_pid" || code=$?
game_pid=""
[[ $code == 0 ]] || fail "exit code $code after a confirmed quit"
echo "PASS"
