#!/usr/bin/env bash
# The real program installed where its player cannot write, as a package
# installs it: a copy of the program and its data owned by root, without a
# single write permission, run by an ordinary user (nobody) who has no home
# folder. No "Country.ini" was installed, so the language screen asks and
# Enter chooses; level 2 is chosen on the level selection and started, F8
# restarts it playing its recorded solution, and it is played to its exit.
# Neither the language nor the completed level can be saved: each failed
# save is named on standard error, and the game runs on to the intro card of
# level 3.
#
# Run by someone other than root, the copy stays the runner's, still without
# a write permission, and the runner plays it.
#
# Each screen is recognised by what it shows, as in title_flow.sh; every wait
# has a limit and names what it waited for.
# Usage: read_only_game.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: read_only_game.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images=$(cd "$here/../../assets/Images" && pwd)
work=$(mktemp -d)
game_pid=""
# shellcheck source=lib/xvfb.sh
source "$here/lib/xvfb.sh"
# shellcheck source=lib/game_window.sh
source "$here/lib/game_window.sh"

cleanup() {
  stop_watchdog
  stop_game
  stop_xvfb
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT

on_fail() { show_game_errors; }

still_running() { [[ -z $game_pid ]] || kill -0 "$game_pid" 2>/dev/null; }

shot() { window_shot '^Quorvex$' "$work/shot.png"; }

language_screen_shown() { shot && language_screen_in "$work/shot.png"; }

title_shown() { shot && same_region "$work/shot.png" "220x280+0+0" "$images/Title.png" "0,0"; }
selection_shown() { shot && level_button_shown "$work/shot.png" 70 1; }
pointer_on_level_2() { shot && level_button_shown "$work/shot.png" 2 0; }
card_shown() { shot && intro_card_shown "$work/shot.png"; }
level_shown() { shot && play_shown "$work/shot.png"; }

said() { grep -q -- "$1" "$work/game.err"; }

# The installed copy: English in a window, no language chosen yet, nothing
# writable. Its folder and every folder above it can be entered by anyone.
copy_game
rm "$work/game/Country.ini"
chmod -R a-w "$work/game"
chmod 755 "$work"
if ((EUID == 0)); then
  chown -R root:root "$work/game"
  player=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
else
  player=()
fi
env -u HOME "${player[@]}" test -x "$work/game/quorvex" ||
  fail "the player cannot reach $work/game/quorvex (a folder above it cannot be entered)"
if env -u HOME "${player[@]}" touch "$work/game/written" 2>/dev/null; then
  fail "the player can still write in the game's folder"
fi

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_watchdog 170
start_xvfb
(cd "$work/game" && exec env -u HOME "${player[@]}" ./quorvex) >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
await_window '^Quorvex$'
await "the language screen" 60 language_screen_shown
key Return
await "the title" 60 title_shown
said '^Quorvex: cannot save "Country.ini": ' || fail "the failed save of the language was not named"

make_level_caption 2
key Return
await "the level selection" 60 selection_shown
timeout "$quick_limit" xdotool mousemove --window "$(find_window '^Quorvex$')" 135 80 || fail "cannot move the pointer"
await "the pointer over level 2's button" 30 pointer_on_level_2
key Return
await "the intro card of level 2" 60 card_shown
key space
await "level 2 in play" 60 level_shown
key F8
await "the intro card of level 2 again, for its solution" 60 card_shown
key space
await "the solution to finish level 2 and its save to fail" 120 said '^Quorvex: cannot save ".*/Played.Bin": '

make_level_caption 3
await "the intro card of level 3" 60 card_shown
[[ ! -e $work/game/Played.Bin && ! -e $work/game/Country.ini ]] || fail "a file was written in the game's folder"
echo "PASS"
