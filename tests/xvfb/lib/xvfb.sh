# Shell helpers for the tests that drive a real window on a virtual X display.
# The caller sets `work` (a scratch folder) and may define `on_fail` to print
# what it knows before the test ends.

xvfb_pid=""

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

# Starts Xvfb on a display that no other server uses (1280x1024, 24 bits).
# Xvfb picks the number itself and writes it to a file once it accepts
# connections, so tests started side by side never share a display.
start_xvfb() {
  local n=""
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 150); do
    n=$(tr -dc '0-9' <"$work/display" 2>/dev/null || true)
    if [[ -n $n ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  [[ -n $n ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    if xdotool getdisplaygeometry >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "the virtual display $DISPLAY does not answer"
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
  convert "$1" -format "%[fx:int(255*p{$2}.r+0.5)],%[fx:int(255*p{$2}.g+0.5)],%[fx:int(255*p{$2}.b+0.5)]" info:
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

# Moves and sizes the visible window named $1 to the whole screen until it
# stays so, as a window manager would for a full-screen request, and sets
# `window` to its id. The window is looked up again each time: SDL may replace
# the window it first made while it sets up the renderer.
give_whole_screen() {
  local stable=0
  for _ in $(seq 80); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [[ -n $window ]] && xwininfo -id "$window" 2>/dev/null | grep -q -- '-geometry 1280x1024+0+0'; then
      stable=$((stable + 1))
      if ((stable >= 3)); then return 0; fi
    else
      stable=0
      if [[ -n $window ]]; then
        xdotool windowmove "$window" 0 0 windowsize "$window" 1280 1024 2>/dev/null || true
      fi
    fi
    sleep 0.1
  done
  fail "the window did not take the whole screen"
}

# Prints the id of the visible window named $1, waiting up to 15 s for it.
await_window() {
  local window=""
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [[ -n $window ]]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  fail "no window named '$1'"
}
