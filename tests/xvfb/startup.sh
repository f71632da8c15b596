#!/usr/bin/env bash
# The real program under a virtual X display, started from a folder that holds
# nothing but the program. First start: the language screen appears (its
# white border and the outline of the first flag), Enter chooses, and
# "Country.ini", "Prefs.ini" and the player-level folder are written. A second
# start in a window, with both settings present, shows the logo and the
# progress bar on its way to the title.
# Usage: startup.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: startup.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
game_pid=""
# shellcheck source=lib/xvfb.sh
source "$here/lib/xvfb.sh"

# The program does not end on a polite signal (it reads no close request).
stop_game() {
  if [[ -n $game_pid ]]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}

cleanup() {
  stop_game
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# A timeout or an interrupt still ends the program and the display.
trap "exit 1" INT TERM

on_fail() {
  if [[ -s $work/game.err ]]; then
    echo "--- game.err" >&2
    grep -v '^ALSA lib' "$work/game.err" >&2 || true
  fi
}

# Starts a copy of the program in the folder $1 (it runs from its own folder).
start_game() {
  cp "$build/quorvex" "$1/quorvex"
  "$1/quorvex" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# The brightest grey level (0-255) of the 3x3 pixels around x,y of a picture.
brightness_near() {
  convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage -colorspace gray \
    -format "%[fx:int(255*maxima)]" info:
}

# Picture pixel (x, y) on the whole 1280x1024 screen: scaled by 1.6 below a
# black band of 32 rows.
screen_x() { echo $((($1 * 16) / 10)); }
screen_y() { echo $((($1 * 16) / 10 + 32)); }

# True when the screen shot $1 shows the language screen: the border and the
# outline of flag 1 bright, the inside of the screen dark.
shows_language_screen() {
  local x y level
  for at in "400 0" "0 300" "799 300" "400 599" "300 299" "348 299" "324 275"; do
    read -r x y <<<"$at"
    x=$(screen_x "$x")
    y=$(screen_y "$y")
    ((x > 1278)) && x=1278
    level=$(brightness_near "$1" "$x" "$y")
    ((level > 150)) || return 1
  done
  level=$(brightness_near "$1" "$(screen_x 400)" "$(screen_y 100)")
  ((level < 20))
}

await_file() {
  for _ in $(seq 200); do
    if [[ -e $1 ]]; then return 0; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before $(basename "$1") was written"
    sleep 0.1
  done
  fail "$(basename "$1") was not written"
}

expect_bytes() {
  local got
  got=$(od -An -tu1 "$1" | tr -s ' ' | sed 's/^ //; s/ $//')
  [[ $got == "$2" ]] || fail "$(basename "$1") holds '$got', expected '$2'"
}

[[ -x $build/quorvex ]] || fail "no program at $build/quorvex"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_xvfb

echo "first start: the language screen"
mkdir "$work/first"
start_game "$work/first"
await_window '^Quorvex$' >/dev/null
give_whole_screen '^Quorvex$'
shown=0
for _ in $(seq 50); do
  import -window root "$work/language.png"
  if shows_language_screen "$work/language.png"; then
    shown=1
    break
  fi
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended on the language screen"
  sleep 0.2
done
((shown)) || fail "the language screen did not appear"
[[ ! -e $work/first/Country.ini ]] || fail "Country.ini was written before a language was chosen"
expect_bytes "$work/first/Prefs.ini" "0"

echo "first start: Enter chooses the first language"
timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
xdotool key Return
await_file "$work/first/Country.ini"
expect_bytes "$work/first/Country.ini" "1"
await_file "$work/first/PlayerLevels"
[[ -d $work/first/PlayerLevels ]] || fail "PlayerLevels is not a folder"
stop_game

echo "second start in a window: the logo and the progress bar"
mkdir "$work/second"
printf '\001' >"$work/second/Prefs.ini"
printf '\001' >"$work/second/Country.ini"
start_game "$work/second"
await_window '^Quorvex$' >/dev/null
logo=0
bar=0
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quorvex$' 2>/dev/null | head -n 1 || true)
  if [[ -n $window ]] && xwd -silent -id "$window" 2>/dev/null | convert xwd:- "png:$work/window.png" 2>/dev/null; then
    # The logo rests in the box (250, 150)-(550, 450), its gold ball around
    # (400, 250); the bar starts at (298, 430) in orange. Outside the box the
    # screen is still black (the title covers it all).
    if [[ $(brightness_near "$work/window.png" 400 250) -gt 20 &&
      $(brightness_near "$work/window.png" 100 100) -lt 10 ]]; then logo=1; fi
    if [[ $(pixel_of "$work/window.png" 300,436) == "228,140,15" ]]; then bar=1; fi
  fi
  if ((logo && bar)); then break; fi
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended during start-up"
done
((logo)) || fail "the logo was not seen"
((bar)) || fail "the progress bar was not seen"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the program ended after start-up"
expect_bytes "$work/second/Country.ini" "1"
expect_bytes "$work/second/Prefs.ini" "1"
stop_game

echo "all start-up checks passed"
