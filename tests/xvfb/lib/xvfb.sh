# shellcheck shell=bash
# shellcheck disable=SC2154  # `work` is the caller's
# Shell helpers for the tests that drive a real window on a virtual X display.
# The caller sets `work` (a scratch folder) and may define `on_fail` to print
# what it knows before the test ends, and `still_running` to say whether the
# program under test is still alive.
#
# Nothing here waits without a limit: every wait names what it waits for and
# fails with that name when its time is up, every X tool runs under `timeout`,
# and `start_watchdog` ends the whole script if it runs too long.

# Every limit below is written for a quiet machine. A machine loaded several
# times over runs the program, the X server and these tools many times
# slower, so each limit is `wait_scale` times what is written
# (QV_WAIT_SCALE, 6 by default): a wait that is met returns at once, so a
# generous limit costs nothing when all goes well, and a test still fails,
# with the name of what it waited for, when the awaited thing never comes.
wait_scale=${QV_WAIT_SCALE:-6}
# The limits of single X and picture tools (a screenshot, a conversion).
tool_limit=$((10 * wait_scale))
quick_limit=$((5 * wait_scale))

xvfb_pid=""
watchdog_pid=""
window=""   # the id of the window a helper last found

# In a sanitizer build the display and sound libraries keep allocations past
# exit, from modules SDL has already unloaded, so no suppression can name
# them: the leak check is off for the real-window programs (the unit tests on
# the headless backend keep it). Every other check of the sanitizers stays on.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

fail() {
  echo "FAIL: $*" >&2
  if declare -F on_fail >/dev/null; then on_fail; fi
  exit 1
}

# Ends the script with a message once it has run $1 seconds (scaled as the
# waits are), so that a test stops on its own before the runner's time limit
# (tests/CMakeLists.txt gives each window test the largest watchdog's scaled
# limit and a minute more). The EXIT trap of the caller still cleans up.
start_watchdog() {
  local limit=$(($1 * wait_scale)) script=$$
  trap 'fail "the test ran longer than its limit"' TERM
  { sleep "$limit" && kill -TERM "$script"; } >/dev/null 2>&1 &
  watchdog_pid=$!
}

stop_watchdog() {
  if [[ -n $watchdog_pid ]]; then
    pkill -P "$watchdog_pid" 2>/dev/null || true
    kill "$watchdog_pid" 2>/dev/null || true
    watchdog_pid=""
  fi
}

# Repeats a command every 0.1 s until it succeeds, for at most $2 seconds
# (scaled):
#   await "what is awaited" SECONDS command [arguments...]
# Gives up with the name of what was awaited, and at once when `still_running`
# (if the caller has one) says the program has ended.
await() {
  local what=$1 limit=$(($2 * wait_scale))
  shift 2
  local deadline=$((SECONDS + limit))
  while ! "$@"; do
    if declare -F still_running >/dev/null && ! still_running; then
      # What ended the program may also be what was awaited.
      "$@" && return 0
      fail "the program ended while the test waited for $what"
    fi
    ((SECONDS < deadline)) || fail "gave up after $limit s waiting for $what"
    sleep 0.1
  done
}

# Starts Xvfb on a display it picks itself (1280x1024 unless a size WxH is
# given, 24 bits) and sets DISPLAY and `screen_size`. The server takes the
# first free display number and writes it once it accepts clients, so tests
# that run side by side never share a display.
screen_size=1280x1024
start_xvfb() {
  screen_size=${1:-1280x1024}
  : >"$work/display"
  # -noreset: by default the server resets when its last client leaves, and
  # a game started again at that moment finds no display to open.
  Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  await "the virtual display to start" 15 xvfb_ready
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

xvfb_ready() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(tail -n 3 "$work/xvfb.log")"
  [[ $(head -n 1 "$work/display") =~ ^[0-9]+$ ]]
}

stop_xvfb() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# Prints "r,g,b" of pixel "x,y" of a picture file.
pixel_of() {
  timeout "$tool_limit" convert "$1" -format "%[fx:int(255*p{$2}.r+0.5)],%[fx:int(255*p{$2}.g+0.5)],%[fx:int(255*p{$2}.b+0.5)]" info:
}

# Checks pixels of a picture: expect_pixels FILE "x,y=r,g,b" ...
expect_pixels() {
  local file=$1 check at want got
  shift
  for check in "$@"; do
    at=${check%%=*}
    want=${check#*=}
    got=$(pixel_of "$file" "$at")
    [[ $got == "$want" ]] || fail "pixel ($at) of $(basename "$file") is ($got), expected ($want)"
  done
}

# True when the rectangle WxH+X+Y of picture $1 is, pixel for pixel, the
# rectangle W2xH2+X2+Y2 (the same size) of picture $3:
#   same_region SHOT "WxH+X+Y" PICTURE "X2,Y2"
# One ImageMagick call crops both and counts the differing colours (alpha
# left out), so that a test polling a screen spends little between polls.
same_region() {
  local size=${2%%+*} at=${4/,/+} count
  count=$(timeout "$tool_limit" convert "$1[$2]" "$3[$size+$at]" -alpha off -metric AE -compare -format '%[distortion]' info: 2>/dev/null) ||
    return 1
  [[ $count == 0 ]]
}

# True when the rectangle WxH+X+Y of picture $1 is black throughout.
black_region() {
  local brightest
  brightest=$(timeout "$tool_limit" convert "$1" -crop "$2" +repage -colorspace gray -format "%[fx:int(255*maxima)]" info: 2>/dev/null) ||
    return 1
  [[ $brightest == 0 ]]
}

# The id of the visible window named $1, or nothing.
find_window() {
  timeout "$quick_limit" xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

# Saves the window named $1 as the picture $2; false when there is no such
# window or it went away while being read. SDL may replace the window it
# first made while it sets up the renderer, so the window is looked up anew.
window_shot() {
  local id
  id=$(find_window "$1")
  [[ -n $id ]] || return 1
  timeout "$tool_limit" xwd -silent -id "$id" 2>/dev/null | timeout "$tool_limit" convert xwd:- "png24:$2" 2>/dev/null
}

# Saves the whole screen as the picture $1.
screen_shot() {
  timeout "$tool_limit" xwd -silent -root 2>/dev/null | timeout "$tool_limit" convert xwd:- "png24:$1" 2>/dev/null
}

# Moves and sizes the visible window named $1 to the whole screen until it
# stays so, as a window manager would for a full-screen request, and sets
# `window` to its id.
give_whole_screen() {
  whole_screen_count=0
  await "the window '$1' to keep the whole screen" 30 window_keeps_whole_screen "$1"
}

whole_screen_count=0
window_keeps_whole_screen() {
  window=$(find_window "$1")
  if [[ -n $window ]] && timeout "$quick_limit" xwininfo -id "$window" 2>/dev/null | grep -q -- "-geometry $screen_size+0+0"; then
    whole_screen_count=$((whole_screen_count + 1))
    ((whole_screen_count >= 3))
    return
  fi
  whole_screen_count=0
  if [[ -n $window ]]; then
    timeout "$quick_limit" xdotool windowmove "$window" 0 0 windowsize "$window" "${screen_size%x*}" "${screen_size#*x}" \
      >/dev/null 2>&1 || true
  fi
  return 1
}

# Sets `window` to the id of the visible window named $1, waiting up to 60 s.
await_window() {
  await "a window named '$1'" 60 window_named "$1"
}

window_named() {
  window=$(find_window "$1")
  [[ -n $window ]]
}

# For scripts that start the game itself: `game_pid` holds its process, and
# `trap end_game_and_display EXIT` ends it (hard: the game reads no close
# request), the display and the scratch folder whatever way the script ends.
game_pid=""
stop_game() {
  if [[ -n $game_pid ]]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}
end_game_and_display() {
  stop_game
  stop_xvfb
  rm -rf "$work"
}

# What the game said on standard error, for on_fail.
show_game_errors() {
  if [[ -s $work/game.err ]]; then echo "--- game.err" >&2; cat "$work/game.err" >&2; fi
}
