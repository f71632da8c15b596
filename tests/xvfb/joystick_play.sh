#!/usr/bin/env bash
# Joystick control on the SDL backend in a real window on a virtual X
# display: the joystick_play program attaches SDL's virtual joystick and
# plays level 1 with it (a jump, walks, a climb); it exits 0 when each step
# moved the player as it should.
# Usage: joystick_play.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: joystick_play.sh BUILD_FOLDER}" && pwd)
work=$(mktemp -d)
# shellcheck source=lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

on_fail() {
  for f in "$work"/play.out "$work"/play.err; do
    if [[ -s $f ]]; then echo "--- $(basename "$f")" >&2; grep -v '^ALSA lib' "$f" >&2 || true; fi
  done
}

start_xvfb
code=0
timeout $((120 * wait_scale)) "$build/tests/joystick_play" "$build" >"$work/play.out" 2>"$work/play.err" || code=$?
[[ $code == 0 ]] || fail "joystick play ended with code $code"
cat "$work/play.out"
echo "PASS"
