#!/usr/bin/env bash
# What the game costs while it waits on the title, in the real window on a
# virtual X display (no graphics card): the share of one core it uses over
# 10 s and its peak resident memory. Measured three times: in a window (the
# picture shown 1:1), and in full screen on a 1280x1024 and on a 1920x1080
# screen (the picture scaled to fit). Each must stay within 10% of a core
# and 60 MB; the script exits 1 past either.
# The music plays through SDL's dummy audio driver (unless SDL_AUDIODRIVER
# says otherwise), so decoding and mixing count as they would with a sound card.
# Usage: bench/present_idle.sh BUILD_FOLDER   (a Release build)
set -euo pipefail

build=$(cd "${1:?usage: present_idle.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
# shellcheck source=../tests/xvfb/lib/xvfb.sh
source "$here/../tests/xvfb/lib/xvfb.sh"

readonly MaxCpuPercent=10
readonly MaxPeakMb=60
readonly IdleSeconds=10

trap end_game_and_display EXIT
trap "exit 1" INT TERM
on_fail() { show_game_errors; }

# CPU time of a process in clock ticks (user + system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# True when the title's blue band shows at screen point $1.
title_shown() {
  local shot=$work/shot.png rgb r g b at=$1
  timeout 5 import -window root "$shot" 2>/dev/null || return 1
  rgb=$(pixel_of "$shot" "$at")
  IFS=, read -r r g b <<<"$rgb"
  ((b > r + 40 && b > g + 40))
}

# The screen point where the window's title band shows; false while there is
# no window to read.
title_point_in_window() {
  local id geometry
  id=$(find_window '^Quorvex$')
  [[ -n $id ]] || return 1
  geometry=$(timeout 5 xwininfo -id "$id" 2>/dev/null) || return 1
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x+3 "," y+590}' <<<"$geometry"
}

# Runs the game with Prefs.ini byte $1 (1 a window, 0 full screen), waits for
# the title, and prints "cpu-percent peak-mb" for the next 10 s.
measure() {
  local prefs=$1 at
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp "$build/quorvex" "$work/game/"
  cp -r "$build/Levels" "$build/Langs" "$build/Music" "$work/game/"
  printf '\001' >"$work/game/Country.ini"
  printf "\\$(printf '%03o' "$prefs")" >"$work/game/Prefs.ini"
  (cd "$work/game" && exec ./quorvex) >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  await_window '^Quorvex$'
  if ((prefs == 0)); then
    give_whole_screen '^Quorvex$'
    # The picture scaled to fit the screen and centred: picture point (400, 590).
    at=$(awk -v size="$screen_size" 'BEGIN {
      split(size, s, "x"); k = s[1] / 800; if (s[2] / 600 < k) k = s[2] / 600
      printf "%d,%d", s[1] / 2, (s[2] - 600 * k) / 2 + 590 * k }')
  fi
  local seen=0
  for _ in $(seq 150); do
    # The game opens its window twice while it starts: the window is looked
    # up anew until the title shows in it.
    ((prefs == 0)) || at=$(title_point_in_window) || at=""
    if [[ -n $at ]] && title_shown "$at"; then
      seen=1
      break
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the title"
    sleep 0.2
  done
  ((seen)) || fail "the title did not appear"
  sleep 1   # the title's first second settles
  local hz before after peak_kb
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$game_pid")
  sleep "$IdleSeconds"
  after=$(cpu_ticks "$game_pid")
  peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
  stop_game
  awk -v t=$((after - before)) -v hz="$hz" -v s="$IdleSeconds" -v kb="$peak_kb" \
    'BEGIN {printf "%.1f %.1f\n", 100 * t / hz / s, kb / 1024}'
}

[[ -x $build/quorvex ]] || fail "no program at $build/quorvex"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Prints the figures of one measure and fails past the targets.
report() {
  local name=$1 cpu=$2 mb=$3
  echo "$name ${cpu}% of a core idle at the title, peak resident ${mb} MB"
  awk -v c="$cpu" -v m="$mb" -v mc=$MaxCpuPercent -v mm=$MaxPeakMb 'BEGIN {exit !(c <= mc && m <= mm)}' ||
    fail "$name is past its targets (at most ${MaxCpuPercent}% of a core and ${MaxPeakMb} MB)"
}

start_xvfb 1280x1024
read -r cpu mb < <(measure 1)
report "window:                " "$cpu" "$mb"
read -r cpu mb < <(measure 0)
report "full screen, 1280x1024:" "$cpu" "$mb"
stop_xvfb
start_xvfb 1920x1080
read -r cpu mb < <(measure 0)
report "full screen, 1920x1080:" "$cpu" "$mb"
echo "within the targets: at most ${MaxCpuPercent}% of a core and ${MaxPeakMb} MB"
