#!/usr/bin/env bash
# The SDL backend in a real window on a virtual X display. The probe program
# shows four coloured quadrants and exits with a code that names the key or
# click it received. Checked here: the key codes, the picture in the window,
# that presents are paced, and in full screen the letterboxed picture and the
# pointer mapped between window and picture coordinates both ways.
# Usage: sdl_probe.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: sdl_probe.sh BUILD_FOLDER}" && pwd)
probe=$build/tests/sdl_probe
work=$(mktemp -d)
probe_pid=""
# shellcheck source=lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

cleanup() {
  stop_watchdog
  if [[ -n $probe_pid ]]; then kill -KILL "$probe_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

on_fail() {
  for f in "$work"/probe.out "$work"/probe.err; do
    if [[ -s $f ]]; then echo "--- $(basename "$f")" >&2; grep -v '^ALSA lib' "$f" >&2 || true; fi
  done
}

still_running() { [[ -z $probe_pid ]] || kill -0 "$probe_pid" 2>/dev/null; }
probe_ended() { ! kill -0 "$probe_pid" 2>/dev/null; }

# Waits until the probe prints the line $1.
await_line() { await "the probe to print '$1'" 60 grep -qsx "$1" "$work/probe.out"; }

# Starts the probe (no argument, or "fullscreen") and sets `window` to the id
# of its window, once it has shown its first picture (SDL may replace the
# window it first made while it sets up the renderer).
start_probe() {
  "$probe" "$@" >"$work/probe.out" 2>"$work/probe.err" &
  probe_pid=$!
  await_line shown
  await_window '^Quorvex probe$'
}

# Waits until the probe has run its first second.
await_ready() { await_line ready; }

# Waits for the probe to end and checks its exit code.
expect_exit() {
  local want=$1 code=0
  await "the probe to end with code $want" 30 probe_ended
  wait "$probe_pid" || code=$?
  probe_pid=""
  [[ $code == "$want" ]] || fail "the probe exited with $code, expected $want"
}

# A 60 Hz window lets through at most about 61 presents in its first second.
expect_paced() {
  local presents
  presents=$(sed -n 's/^presents in the first second: //p' "$work/probe.out")
  [[ -n $presents && $presents -le 62 ]] || fail "presents in the first second: '$presents', expected at most 62"
}

# Sends a key to the probe's window, looked up anew: SDL may replace the
# window when it goes full screen.
send_key() {
  await_window '^Quorvex probe$'
  timeout "$tool_limit" xdotool windowfocus --sync "$window" 2>/dev/null || fail "cannot focus the probe's window"
  timeout "$quick_limit" xdotool key "$1" || fail "cannot send the key $1"
}

[[ -x $probe ]] || fail "no probe program at $probe"
start_watchdog 170
start_xvfb

echo "window: picture, pacing and the A key"
start_probe
await_ready
expect_paced
await "a picture of the probe's window" 30 window_shot '^Quorvex probe$' "$work/window.png"
expect_pixels "$work/window.png" \
  "200,150=255,0,0" "600,150=0,255,0" "200,450=0,0,255" "600,450=255,255,0" \
  "0,0=255,0,0" "399,299=255,0,0" "400,300=255,255,0" "799,599=255,255,0"
send_key a
expect_exit 10

echo "window: Space and Esc"
start_probe
await_ready
send_key space
expect_exit 11
start_probe
await_ready
send_key Escape
expect_exit 12

echo "window: a click at window pixel (123, 456)"
start_probe
await_ready
timeout "$quick_limit" xdotool mousemove --window "$window" 123 456 click 1 || fail "cannot click in the probe's window"
expect_exit 13
grep -qx "click 123 456" "$work/probe.out" || fail "the click was not reported at (123, 456)"

# The probe full screen: the screen's picture shows the pixels "x,y=r,g,b"
# given after the first two arguments; P places the pointer on picture pixel
# (200, 150), which must be screen point $1 ("x,y"); a click at screen point
# $2 must reach the picture at (400, 300).
check_full_screen() {
  local placed=$1 clicked=$2 location
  shift 2
  start_probe fullscreen
  # Xvfb has no window manager to honour the full-screen request, so the
  # script gives the window the whole screen as a window manager would.
  give_whole_screen '^Quorvex probe$'
  await_ready
  expect_paced
  await "a picture of the screen" 30 screen_shot "$work/screen.png"
  expect_pixels "$work/screen.png" "$@"
  send_key p
  await_line placed
  location=$(timeout "$quick_limit" xdotool getmouselocation)
  [[ $location == "x:${placed%,*} y:${placed#*,} "* ]] ||
    fail "the placed pointer is at '$location', expected screen point ($placed)"
  timeout "$quick_limit" xdotool mousemove "${clicked%,*}" "${clicked#*,}" click 1 || fail "cannot click on the screen"
  expect_exit 13
  grep -qx "click 400 300" "$work/probe.out" || fail "the click at ($clicked) was not mapped to (400, 300)"
}

echo "full screen: letterboxed picture and pointer mapping"
# 800x600 scaled by 1.6 is 1280x960: black bands of 32 rows above and below.
check_full_screen 320,272 640,512 \
  "320,272=255,0,0" "960,272=0,255,0" "320,752=0,0,255" "1200,900=255,255,0" \
  "0,31=0,0,0" "0,32=255,0,0" "1279,991=255,255,0" "1279,992=0,0,0" "640,1008=0,0,0"

echo "full screen on a wide screen: bands left and right, pointer mapping"
stop_xvfb
start_xvfb 1920x1080
# 800x600 scaled by 1.8 is 1440x1080: black bands of 240 columns beside it.
check_full_screen 600,270 960,540 \
  "600,270=255,0,0" "1320,270=0,255,0" "600,810=0,0,255" "1320,810=255,255,0" \
  "239,0=0,0,0" "240,0=255,0,0" "1679,1079=255,255,0" "1680,1079=0,0,0" "960,1079=255,255,0"

echo "all SDL probe checks passed"
