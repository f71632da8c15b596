#!/usr/bin/env bash
# The game as `cmake --install` puts it in a package's staging folder
# (DESTDIR, prefix /usr): the link in usr/bin leads to the program, and the
# program's folder holds the levels, language texts and music of the build.
# Started through that link from another folder, with nothing set yet, it
# finds its files: the language screen asks, Enter chooses, the title shows,
# and the level selection shows the last level's button. The language and
# display settings are written beside the installed program, not in the
# folder it was started from.
#
# Every wait has a limit and names what it waited for.
# Usage: installed_game.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: installed_game.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images=$(cd "$here/../../assets/Images" && pwd)
work=$(mktemp -d)
# shellcheck source=lib/xvfb.sh
source "$here/lib/xvfb.sh"
# shellcheck source=lib/game_window.sh
source "$here/lib/game_window.sh"

trap end_game_and_display EXIT
trap "exit 1" INT

on_fail() {
  show_game_errors
  if [[ -s $work/install.log ]]; then echo "--- install.log" >&2; cat "$work/install.log" >&2; fi
}

still_running() { [[ -z $game_pid ]] || kill -0 "$game_pid" 2>/dev/null; }

stage=$work/stage
DESTDIR=$stage timeout "$tool_limit" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed"
[[ -L $stage/usr/bin/quorvex ]] || fail "no link usr/bin/quorvex"
program=$(readlink -f "$stage/usr/bin/quorvex")
[[ $program == "$stage"/usr/* && -x $program ]] || fail "usr/bin/quorvex leads to $program, not a program in the staging folder"
installed=$(dirname "$program")
for data in Levels Langs Music; do
  diff -r "$build/$data" "$installed/$data" >/dev/null || fail "$data is not installed beside the program as built"
done

shot() { window_shot '^Quorvex$' "$work/shot.png"; }
language_screen_shown() { shot && language_screen_in "$work/shot.png"; }
title_shown() { shot && same_region "$work/shot.png" "220x280+0+0" "$images/Title.png" "0,0"; }
selection_shown() { shot && level_button_shown "$work/shot.png" 70 1; }

# The first start opens full screen: on a screen of the picture's own size
# the window holds the picture as it is.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_watchdog 120
start_xvfb 800x600
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$stage/usr/bin/quorvex") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
await_window '^Quorvex$'
await "the language screen" 60 language_screen_shown
key Return
await "the title" 60 title_shown
key Return
await "the level selection with every level" 60 selection_shown

[[ -s $installed/Country.ini && -s $installed/Prefs.ini ]] || fail "the settings were not written beside the installed program"
[[ -z $(ls -A "$work/elsewhere") ]] || fail "the game wrote in the folder it was started from: $(ls -A "$work/elsewhere")"
echo "PASS"
