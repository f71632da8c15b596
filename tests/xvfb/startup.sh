#!/usr/bin/env bash
# The real program under a virtual X display, started from a folder that holds
# nothing but the program. First start: the language screen appears (its
# white border and the outline of the first flag), Enter chooses, and
# "Country.ini", "Prefs.ini" and the player-level folder are written. A second
# start in a window, with both settings present, shows the logo at rest and
# the progress bar on its way to the title.
#
# Start-up may pass the logo and the bar in a fraction of a second, so the
# second start is watched step by step: the program runs for a few
# milliseconds, is stopped while its window is read, and runs on, until a
# picture shows both. Every wait has a limit and names what it waited for.
# Usage: startup.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: startup.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images=$(cd "$here/../../assets/Images" && pwd)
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
  stop_watchdog
  stop_game
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# An interrupt still ends the program and the display.
trap "exit 1" INT

on_fail() {
  if [[ -s $work/game.err ]]; then
    echo "--- game.err" >&2
    grep -v '^ALSA lib' "$work/game.err" >&2 || true
  fi
}

still_running() { [[ -z $game_pid ]] || kill -0 "$game_pid" 2>/dev/null; }

# Starts a copy of the program in the folder $1 (it runs from its own folder).
start_game() {
  cp "$build/quorvex" "$1/quorvex"
  "$1/quorvex" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# The brightest grey level (0-255) of the 3x3 pixels around x,y of a picture.
brightness_near() {
  timeout "$tool_limit" convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage -colorspace gray \
    -format "%[fx:int(255*maxima)]" info:
}

# Picture pixel (x, y) on the whole 1280x1024 screen: scaled by 1.6 below a
# black band of 32 rows.
screen_x() { echo $((($1 * 16) / 10)); }
screen_y() { echo $((($1 * 16) / 10 + 32)); }

# True when the screen shows the language screen: the border and the outline
# of flag 1 bright, the inside of the screen dark.
language_screen_shown() {
  local x y level
  screen_shot "$work/language.png" || return 1
  for at in "400 0" "0 300" "799 300" "400 599" "300 299" "348 299" "324 275"; do
    read -r x y <<<"$at"
    x=$(screen_x "$x")
    y=$(screen_y "$y")
    ((x > 1278)) && x=1278
    level=$(brightness_near "$work/language.png" "$x" "$y") || return 1
    ((level > 150)) || return 1
  done
  level=$(brightness_near "$work/language.png" "$(screen_x 400)" "$(screen_y 100)") || return 1
  ((level < 20))
}

expect_bytes() {
  local got
  got=$(od -An -tu1 "$1" | tr -s ' ' | sed 's/^ //; s/ $//')
  [[ $got == "$2" ]] || fail "$(basename "$1") holds '$got', expected '$2'"
}

# The logo at rest in its box at (250, 150), down to the rows the progress
# bar starts on (its see-through magenta shows the black screen), and the
# bar's first block in orange at (298, 430). The bar is drawn over the logo
# only once the logo has come to rest.
timeout "$tool_limit" convert "$images/BigLogo.png" -fill black -opaque '#FF00FF' "png24:$work/logo.png" ||
  fail "cannot read BigLogo.png"
logo_at_rest() {
  timeout "$tool_limit" convert "xwd:$work/window.xwd" "png24:$work/window.png" &&
    same_region "$work/window.png" "300x280+250+150" "$work/logo.png" "0,0"
}

# A dump of the window as xwd writes it, read without an image tool so that
# a step costs little: xwd_layout finds where the pixels start and how long a
# row is; xwd_pixel prints "r,g,b" of pixel (x, y). The server's 24-bit visual
# stores a pixel in 32 bits, least significant byte first: blue, green, red.
xwd_layout() {
  local h
  read -r -a h <<<"$(od -An -tu1 -v -N 80 "$1" | tr -s ' \n' '  ')"
  ((${#h[@]} == 80)) || return 1
  be32() { echo $(((h[$1] << 24) | (h[$1 + 1] << 16) | (h[$1 + 2] << 8) | h[$1 + 3])); }
  (($(be32 44) == 32 && $(be32 28) == 0)) || fail "the window dump is not 32 bits a pixel, least significant byte first"
  xwd_data=$(($(be32 0) + 12 * $(be32 76)))
  xwd_line=$(be32 48)
}
xwd_pixel() {
  local b
  read -r -a b <<<"$(od -An -tu1 -v -j $((xwd_data + $3 * xwd_line + $2 * 4)) -N 4 "$1")"
  echo "${b[2]},${b[1]},${b[0]}"
}
# True when some pixel of the dump is not black (the pad byte stays 0).
xwd_shows_anything() {
  ! cmp -s -i "$xwd_data:0" -n $((xwd_line * 600)) "$1" /dev/zero
}

# Reads the window once into window.xwd: sets `shows` to 1 when anything at
# all is drawn (start-up draws nothing but the logo and the bar), and
# `bar1`, `bar2` to two pixels of the bar's first block. The window is looked
# up again only when it has gone: start-up opens it twice.
window_id=""
look() {
  if ! { [[ -n $window_id ]] && timeout "$tool_limit" xwd -silent -id "$window_id" >"$work/window.xwd" 2>/dev/null; }; then
    window_id=$(find_window '^Quorvex$')
    [[ -n $window_id ]] || return 1
    timeout "$tool_limit" xwd -silent -id "$window_id" >"$work/window.xwd" 2>/dev/null || return 1
    xwd_layout "$work/window.xwd" || return 1
  fi
  shows=0
  if xwd_shows_anything "$work/window.xwd"; then shows=1; fi
  bar1=$(xwd_pixel "$work/window.xwd" 300 436)
  bar2=$(xwd_pixel "$work/window.xwd" 307 441)
}

# One step of the program: it runs for a while and is stopped again, so that
# the window cannot change while it is read. While the window is black a
# step is 150 ms: the program still measures its frame rate, and the logo
# takes at least 61 ticks of 1/150 s to slide in, so some step always sees it
# on its way. From then on a step is 5 ms, shorter than anything start-up
# shows.
slice=0.15
step_and_look() {
  kill -CONT "$game_pid" 2>/dev/null || return 1
  sleep "$slice"
  kill -STOP "$game_pid" 2>/dev/null || return 1
  look || return 1
  if ((shows == 0)); then
    slice=0.15
    return 1
  fi
  slice=0.005
  [[ $bar1 == "228,140,15" && $bar2 == "228,140,15" ]]
}

[[ -x $build/quorvex ]] || fail "no program at $build/quorvex"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_watchdog 170
start_xvfb

echo "first start: the language screen"
mkdir "$work/first"
start_game "$work/first"
await_window '^Quorvex$'
give_whole_screen '^Quorvex$'
await "the language screen" 60 language_screen_shown
[[ ! -e $work/first/Country.ini ]] || fail "Country.ini was written before a language was chosen"
expect_bytes "$work/first/Prefs.ini" "0"

echo "first start: Enter chooses the first language"
timeout "$tool_limit" xdotool windowfocus --sync "$window" || fail "cannot focus the window"
timeout "$quick_limit" xdotool key Return || fail "cannot send Return"
await "Country.ini to be written" 30 test -e "$work/first/Country.ini"
expect_bytes "$work/first/Country.ini" "1"
await "the PlayerLevels folder" 30 test -e "$work/first/PlayerLevels"
[[ -d $work/first/PlayerLevels ]] || fail "PlayerLevels is not a folder"
stop_game

echo "second start in a window: the logo and the progress bar"
mkdir "$work/second"
printf '\001' >"$work/second/Prefs.ini"
printf '\001' >"$work/second/Country.ini"
start_game "$work/second"
await "the progress bar" 120 step_and_look
logo_at_rest || fail "the progress bar is drawn but the logo is not at rest in its box"
kill -CONT "$game_pid"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the program ended after start-up"
expect_bytes "$work/second/Country.ini" "1"
expect_bytes "$work/second/Prefs.ini" "1"
stop_game

echo "all start-up checks passed"
