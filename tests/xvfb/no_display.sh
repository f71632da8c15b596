#!/usr/bin/env bash
# The real program where it cannot be seen or heard. Without a display (none
# named, or one where no server answers) it ends at once with one clear line
# on standard error and exit code 1, instead of running unseen, unless SDL was
# asked by name for a driver that shows nothing. On a display
# without a sound device it says so in one line, without the sound library's
# own diagnostics, and runs on silent.
# Usage: no_display.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: no_display.sh BUILD_FOLDER}" && pwd)
work=$(mktemp -d)
# shellcheck source=lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"

trap end_game_and_display EXIT
trap "exit 1" INT TERM
on_fail() { show_game_errors; }

# The program in a folder of its own, English, in a window.
mkdir -p "$work/game"
cp "$build/quorvex" "$work/game/"
printf '\001' >"$work/game/Country.ini"
printf '\001' >"$work/game/Prefs.ini"

# Runs the program with the environment changes "$@" and expects it to end
# within 10 s (scaled) with code 1 and a single line naming the missing display.
expect_refused() {
  local code=0
  (cd "$work/game" && exec env "$@" timeout -s KILL "$tool_limit" ./quorvex) >"$work/game.out" 2>"$work/game.err" || code=$?
  [[ $code == 1 ]] || fail "exit code $code with $*, expected 1"
  [[ $(wc -l <"$work/game.err") == 1 ]] || fail "standard error holds more than one line with $*"
  grep -q '^Quorvex: no display could be opened' "$work/game.err" || fail "no clear message with $*"
}

echo "no display named"
expect_refused -u DISPLAY -u WAYLAND_DISPLAY
echo "a display where no server answers"
free=""
for n in $(seq 60 89); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then free=$n; break; fi
done
[[ -n $free ]] || fail "no unused display number"
expect_refused -u WAYLAND_DISPLAY DISPLAY=":$free"

echo "SDL's offscreen driver asked for by name still runs"
(cd "$work/game" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./quorvex) \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the program ended on the offscreen driver it was given"
stop_game

echo "a display without a sound device"
start_xvfb
# ALSA asked for a device that does not exist, the same on every machine.
(cd "$work/game" && exec env SDL_AUDIODRIVER=alsa AUDIODEV=quorvex-no-such-device ./quorvex) \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
await_window '^Quorvex$' >/dev/null
await "the message about the sound device" 30 grep -q '^Quorvex: no sound device (.*); the game plays silent\.$' \
  "$work/game.err"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the program ended without a sound device"
[[ $(wc -l <"$work/game.err") == 1 ]] || fail "standard error holds more than one line"
echo "PASS"
