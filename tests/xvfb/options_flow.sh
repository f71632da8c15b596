#!/usr/bin/env bash
# The real program on a virtual X display, through the options screen and
# back: the display-mode row is changed with the keys and a flag is clicked
# with the pointer; both files hold the new bytes while the running program
# keeps its window and language. A second start reads them: the window it
# opens comes from the new "Prefs.ini", and the language screen is not asked.
# The help screen is opened and turned with a click on the way.
# Usage: options_flow.sh BUILD_FOLDER [FOLDER_TO_KEEP_SCREENSHOTS]
set -euo pipefail

build=$(cd "${1:?usage: options_flow.sh BUILD_FOLDER}" && pwd)
keep=${2:-}
work=$(mktemp -d)
game_pid=""
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/game_window.sh"

cleanup() {
  stop_watchdog
  if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; fi
  stop_xvfb
  if [[ -n $keep ]]; then mkdir -p "$keep" && cp "$work"/*.png "$keep"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT

still_running() { [[ -z $game_pid ]] || kill -0 "$game_pid" 2>/dev/null; }

on_fail() {
  for f in "$work"/game.out "$work"/game.err; do
    if [[ -s $f ]]; then echo "--- $(basename "$f")" >&2; cat "$f" >&2; fi
  done
}

copy_game
byte_of() { od -An -tu1 "$1" | tr -d ' \n'; }
holds_byte() { [[ $(byte_of "$1") == "$2" ]]; }

# A screen other than the one in the picture "$work/$1.png" (its middle
# band differs), for a help page that has no picture of its own to compare.
screen_differs_from() {
  shot_once now && ! same_region "$work/now.png" "800x200+0+200" "$work/$1.png" "0,200"
}
# The options screen: the flags at the top, over the veiled background.
options_shown() {
  shot_once options && ! blue_band options && [[ $(pixel_of "$work/options.png" "312,72") != "0,0,0" ]]
}

start_watchdog 120
start_xvfb
start_game

# The help screen (item 1): a click turns to the first text page.
key Down
key Return
await "the help screen" 30 title_gone
shot help_legend
click_at 400 300
await "the help text page" 30 screen_differs_from help_legend
shot help_text
key Escape
await_title

# The options screen (item 4).
key Down
key Down
key Down
key Return
await "the options screen" 30 options_shown
for _ in 1 2 3 4; do key Down; done
key space
await "the display row to write Prefs.ini" 30 holds_byte "$work/game/Prefs.ini" 2
click_at 360 70
await "the flag click to write Country.ini" 30 holds_byte "$work/game/Country.ini" 2
shot options_changed
key Escape
await_title
quit_game

# The second start reads both files: the language is not asked, and the
# display is a window again (mode 2).
start_game
shot second_start
[[ $(byte_of "$work/game/Country.ini") == 2 ]] || fail "the language changed at start-up"
quit_game
echo "PASS"
