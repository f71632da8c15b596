#!/usr/bin/env bash
# The level editor in the real program on a virtual X display: a small level
# is built with the pointer and the keys (a border of bricks, a floor painted
# by dragging the brush, the start, a gold piece and the exit door), saved
# under a name through the file requester, emptied, loaded back through the
# requester, and test-played: walking right takes the gold and leaves by the
# door, which stores the solution beside the level. F8 then replays that
# solution to the exit, after which the level is live again: a second walk
# completes it once more and writes the solution anew.
#
# Screens are recognised by what they show: the title's picture, the editor's
# panels compared with their pictures, the tool outline's colour at the cell
# the pointer is in (so a click is sent only once the editor has seen the
# pointer there), the intro card's caption in the fixed font and the score
# bar under the level.
# Usage: editor_flow.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "${1:?usage: editor_flow.sh BUILD_FOLDER}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images=$(cd "$here/../../assets/Images" && pwd)
work=$(mktemp -d)
# shellcheck source=lib/xvfb.sh
source "$here/lib/xvfb.sh"
# shellcheck source=lib/game_window.sh
source "$here/lib/game_window.sh"

cleanup() {
  stop_watchdog
  end_game_and_display
}
trap cleanup EXIT
trap "exit 1" INT

# KEEP_SHOTS=file.png keeps the last screen the test looked at.
on_fail() {
  show_game_errors
  if [[ -n ${KEEP_SHOTS:-} && -e $work/shot.xwd ]] && timeout "$tool_limit" convert "xwd:$work/shot.xwd" "png24:$KEEP_SHOTS"; then
    echo "last screen: $KEEP_SHOTS" >&2
  fi
}

still_running() { [[ -z $game_pid ]] || kill -0 "$game_pid" 2>/dev/null; }

# The program opens its window twice at start-up; from the title on it keeps
# the one it has, so the id is looked up once there.
window_id=""
the_window() { if [[ -n $window_id ]]; then echo "$window_id"; else find_window '^Quorvex$'; fi; }

# The window as an X window dump: after its header and colour map, rows of
# 32-bit pixels (blue, green, red, 255). Reading pixels and rows straight
# from it keeps each look at the screen to a fraction of a second.
shot_data=0 shot_row=0
shot() {
  local id fields
  id=$(the_window)
  [[ -n $id ]] && timeout "$tool_limit" xwd -silent -id "$id" >"$work/shot.xwd" 2>/dev/null || return 1
  read -r -a fields <<<"$(od -An -tu4 --endian=big -N 80 "$work/shot.xwd" | tr -s ' \n' ' ')"
  ((${#fields[@]} == 20 && fields[11] == 32)) || return 1
  shot_data=$((fields[0] + 12 * fields[19]))
  shot_row=${fields[12]}
}
# "r,g,b" of pixel (x, y) of the last shot.
pixel() {
  local b g r
  read -r b g r < <(od -An -tu1 -j $((shot_data + $2 * shot_row + $1 * 4)) -N 3 "$work/shot.xwd")
  echo "$r,$g,$b"
}
pixels_are() {
  local check at
  for check in "$@"; do
    at=${check%%=*}
    [[ $(pixel "${at%,*}" "${at#*,}") == "${check#*=}" ]] || return 1
  done
}

# True when the rectangle W x H at (x, y) of the last shot is the one at
# (px, py) of a picture, pixel for pixel along five of its rows spread from
# top to bottom (each row is one comparison of bytes):
#   shows X Y W H PICTURE PX PY
# Each part of a picture is cut once.
shows() {
  local x=$1 y=$2 w=$3 h=$4 picture=$5 px=$6 py=$7 part row
  part=$work/part-$(basename "$picture")-$w-$h-$px-$py.bgra
  if [[ ! -e $part ]]; then
    timeout "$tool_limit" convert "$picture" -crop "${w}x$h+$px+$py" +repage -alpha off -alpha opaque "bgra:$part" ||
      fail "cannot cut a part of $(basename "$picture")"
  fi
  for row in 0 $((h / 4)) $((h / 2)) $((3 * h / 4)) $((h - 1)); do
    cmp -s -n $((w * 4)) -i "$((shot_data + (y + row) * shot_row + x * 4)):$((row * w * 4))" \
      "$work/shot.xwd" "$part" || return 1
  done
}

title_shown() { shot && shows 0 0 220 280 "$images/Title.png" 0 0; }

# The editor with its panels hidden: black down the right edge, where the
# room would reach under the side panel, and no title.
editor_shown() {
  shot && pixels_are "790,10=0,0,0" "770,300=0,0,0" "799,570=0,0,0" && ! shows 0 0 220 280 "$images/Title.png" 0 0
}

# The side panel's door and statue tools and the bottom panel's style
# buttons: parts of the panels where nothing is drawn over their pictures.
panels_shown() {
  shot && shows 650 210 140 100 "$images/Editor.png" 9 210 && shows 160 498 240 44 "$images/Editor2.png" 160 8
}

# The tool outline is drawn in (255, 100, 255) around the cell the editor
# found under the pointer, as wide and high as the tool. Its top-right and
# bottom-left corners lie off the pointer's arrow and off any outline of the
# cell to the left.
outline_at() {
  local x=$1 y=$2 w=$3 h=$4
  shot && pixels_are "$((x + w)),$y=255,100,255" "$x,$((y + h))=255,100,255"
}
no_outline_at() { shot && ! pixels_are "$1,$2=255,100,255"; }

key() { timeout "$quick_limit" xdotool key --window "$(the_window)" "$1" || fail "cannot send the key $1"; }
point() { timeout "$quick_limit" xdotool mousemove --window "$(the_window)" "$1" "$2" || fail "cannot move the pointer"; }
click() {
  point "$1" "$2"
  timeout "$quick_limit" xdotool click --window "$(the_window)" 1 || fail "cannot click"
}

# Points at cell (column, row) of the room and waits until the editor has
# found it there with a tool outline w x h: a click that follows uses it.
point_at_cell() {
  local x=$(($1 * 24)) y=$(($2 * 24))
  point $((x + 4)) $((y + 4))
  await "the outline at cell ($1, $2)" 10 outline_at "$x" "$y" "$3" "$4"
}
# From the side panel, where no outline is drawn, so the outline that shows
# next is the one at the cell.
place_at_cell() {
  point 700 440
  await "no outline at cell ($1, $2)" 10 no_outline_at $(($1 * 24)) $(($2 * 24))
  point_at_cell "$@"
  timeout "$quick_limit" xdotool click --window "$(the_window)" 1 || fail "cannot click"
}

# A side-panel tool: columns 52 pixels apart from x 650, rows from y 0.
choose_tool() {
  local index=$(($1 - 1))
  click $((650 + 52 * (index % 3) + 26)) $((52 * (index / 3) + 26))
}
tool_brick=1 tool_gold=10 tool_start=23 tool_door=24

# The file requester: its dark box with the list's black inside, over the
# editor's picture with its side panel beside the box.
requester_shown() {
  shot && pixels_are "155,95=24,24,40" "300,300=0,0,0" "156,400=24,24,40" &&
    shows 660 210 130 100 "$images/Editor.png" 19 210
}
requester_gone() { shot && ! pixels_are "155,95=24,24,40" "300,300=0,0,0"; }
# A question of the editor: a black bar along the top left, over the border.
prompt_shown() { shot && pixels_are "470,2=0,0,0" "490,14=0,0,0" "509,8=0,0,0"; }

# A cell of the brick floor shows the left half of the brick picture, the
# next cell covering its right half.
brick_at_cell() { shot && shows $(($1 * 24)) $(($2 * 24)) 24 24 "$images/Bricks.png" 0 0; }
no_brick_at_cell() { shot && ! shows $(($1 * 24)) $(($2 * 24)) 24 24 "$images/Bricks.png" 0 0; }

# The intro card's caption, centred on the room at row 250 (play draws 16
# pixels in from the window's edge).
card_shown() { shot && shows $((16 + 384 - caption_width / 2)) 250 "$caption_width" 16 "$work/caption.png" 0 0; }
level_shown() { shot && shows 16 576 360 24 "$images/ScoreBar.png" 0 0; }

name=mine
level=$work/game/PlayerLevels/$name
solution=$work/game/PlayerLevels/MINE.sol
byte_at() { od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '; }
is_file() { [[ -s $1 ]]; }
changed_since() { [[ $1 -nt $2 ]]; }

# The level as the file holds it: one room, whose floor row 14 is brick from
# column 0 to 9; no enemy or trap; one gold piece at (4, 12); the start at
# (2, 12) and the door at (6, 10) with a count of 1, all in room (0, 0).
check_level_file() {
  [[ $(stat -c %s "$level") == 796 ]] || fail "the saved level has $(stat -c %s "$level") bytes, not 796"
  local at want got
  for at in 4 5 6; do [[ $(byte_at "$level" $at) == $(((at - 4) == 0 ? 1 : 0)) ]] || fail "room entry byte $at"; done
  for column in 0 1 9 10; do
    want=1
    ((column == 10)) && want=0
    got=$(byte_at "$level" $((7 + 14 * 32 + column)))
    [[ $got == "$want" ]] || fail "floor cell ($column, 14) holds $got, not $want"
  done
  local i=775
  for want in 0 0 1 4 12 6 48 0 0 2 12 0 0 6 10 1 0 0; do
    got=$(byte_at "$level" $i)
    [[ $got == "$want" ]] || fail "byte $i of the level is $got, not $want"
    i=$((i + 1))
  done
}

copy_game
make_level_caption "${name^^}"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_watchdog 170
start_xvfb
start_game
window_id=$(find_window '^Quorvex$')

# The fourth item of the title's menu opens the editor.
key Down
key Down
key Down
key Return
await "the editor" 30 editor_shown
key F1
point 560 100
key space
await "the editor's panels" 10 panels_shown

# A ring of bricks round the room, and a floor painted by dragging the brick
# brush along row 14: each cell is painted in the frame that finds it.
choose_tool $tool_brick
key F9
await "the brick border" 10 brick_at_cell 0 5
point_at_cell 1 14 24 24
timeout "$quick_limit" xdotool mousedown --window "$(the_window)" 1 || fail "cannot press the button"
for column in $(seq 2 9); do point_at_cell "$column" 14 24 24; done
timeout "$quick_limit" xdotool mouseup --window "$(the_window)" 1 || fail "cannot release the button"
for column in 1 5 8; do await "the floor at column $column" 10 brick_at_cell "$column" 14; done

choose_tool $tool_start
place_at_cell 2 12 48 48
choose_tool $tool_gold
place_at_cell 4 12 48 48
choose_tool $tool_door
place_at_cell 6 10 96 96

# Save as: the requester takes a typed name.
point 560 100
key F7
await "the save requester" 10 requester_shown
timeout "$quick_limit" xdotool type --window "$(the_window)" --delay 50 "$name" || fail "cannot type the name"
key Return
await "the saved level" 10 is_file "$level"
await "the editor after saving" 10 requester_gone
check_level_file

# Clear all rooms ("y"), then load the level back through the requester
# with the keys: it is the only file listed.
key F4
await "the clear-all question" 10 prompt_shown
key y
key Return
await "the floor to be cleared" 10 no_brick_at_cell 5 14
key F5
await "the load requester" 10 requester_shown
key Down
key Return
await "the loaded floor" 10 brick_at_cell 5 14

# F8 saves the level under its name and plays it.
cp "$level" "$work/before_test"
key F8
await "the intro card of the test level" 30 card_shown
cmp -s "$level" "$work/before_test" || fail "the level saved for the test differs from the one loaded"
key space
await "the test level in play" 30 level_shown
timeout "$quick_limit" xdotool keydown --window "$(the_window)" Right || fail "cannot hold Right"
await "the solution of the level completed by hand" 30 is_file "$solution"
timeout "$quick_limit" xdotool keyup --window "$(the_window)" Right || true
await "the intro card after the level" 30 card_shown

# F8 in play restarts the level replaying its solution: the replay ends at
# the exit, and the level is then live again, so walking right once more
# completes it by hand and stores the solution anew.
key space
await "the level in play again" 30 level_shown
key F8
await "the intro card of the replay" 30 card_shown
key space
await "the replay in play" 30 level_shown
await "the intro card after the replay" 30 card_shown
touch -d '1 minute ago' "$solution"
cp -p "$solution" "$work/first_solution"
key space
await "the level live after the replay" 30 level_shown
timeout "$quick_limit" xdotool keydown --window "$(the_window)" Right || fail "cannot hold Right"
await "the solution written again by a walk by hand" 30 changed_since "$solution" "$work/first_solution"
timeout "$quick_limit" xdotool keyup --window "$(the_window)" Right || true
echo "PASS"
