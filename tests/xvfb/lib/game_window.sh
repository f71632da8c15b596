# Helpers for the window tests that run the whole program: a copy of it in a
# scratch folder with its data, screenshots of its window, the title screen
# recognised by its blue band, keys and clicks, and a confirmed quit. The
# caller sets `work` and `build`, sources xvfb.sh first, and keeps the
# program's process id in `game_pid`; `images` (the game's pictures) is set
# here when the caller has not set it.

images=${images:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../assets/Images" && pwd)}

# The program in "$work/game" with its data; English, in a window.
copy_game() {
  mkdir -p "$work/game"
  cp "$build/quorvex" "$work/game/"
  cp -r "$build/Levels" "$build/Langs" "$build/Music" "$work/game/"
  printf '\001' >"$work/game/Country.ini"
  printf '\001' >"$work/game/Prefs.ini"
}

# True when the picture $1 of the window shows the language screen: its
# white border, the outline of the first flag, and black inside.
language_screen_in() {
  local at
  for at in "0,300" "799,300" "400,0" "400,599" "324,275" "300,299"; do
    [[ $(pixel_of "$1" "$at") == "255,255,255" ]] || return 1
  done
  [[ $(pixel_of "$1" "400,100") == "0,0,0" ]]
}

# The caption TEXT of an intro card as the picture "$work/caption.png" and
# its width in `caption_width`: the second fixed font's 16 x 16 glyphs (from
# code 32 on, magenta see-through) over black. The caller sets `images`, the
# folder of the game's pictures.
make_caption() {
  local text=$1 parts=() i code
  for ((i = 0; i < ${#text}; i++)); do
    printf -v code '%d' "'${text:i:1}"
    parts+=("(" "$images/optAlpha2.png" -crop "16x16+$((16 * (code - 32)))+0" +repage ")")
  done
  timeout "$tool_limit" convert "${parts[@]}" +append -fill black -opaque '#FF00FF' "png24:$work/caption.png" ||
    fail "cannot make the caption picture"
  # shellcheck disable=SC2034  # the caller's
  caption_width=$((16 * ${#text}))
}

# The intro card's caption of the level named NAME: the language file's
# level word (line 44), upper-cased as the card shows it, then NAME; made
# with make_caption. The caller sets `build` and `images`.
make_level_caption() {
  local word
  word=$(sed -n 44p "$build/Langs/Lang.txt" | tr -d '\r' | tr '[:lower:]' '[:upper:]')
  make_caption "$word$1"
}

# Screens recognised in a picture of the window ($1) by what they show,
# compared pixel for pixel with the game's own pictures (the caller sets
# `images`). In play the room is drawn `play_view` pixels in from the
# window's left edge.
play_view=16

# Level $2's button on the level selection, drawn as frame $3 of buttons.png
# (1 a level not yet played, 0 the one under the pointer): its inside, clear
# of the number below it. Buttons are 75 pixels apart from (10, 40).
level_button_shown() {
  local level=$2 frame=$3
  local x=$((play_view + 10 + 75 * ((level - 1) % 10) + 15)) y=$((40 + 75 * ((level - 1) / 10) + 10))
  same_region "$1" "45x30+$x+$y" "$images/buttons.png" "$((75 * frame + 15)),10"
}

# The intro card once the last picture has slid away: black above the
# caption, and the caption that make_caption made at row 250, centred on the
# room.
intro_card_shown() {
  black_region "$1" "800x240+0+0" &&
    same_region "$1" "${caption_width}x16+$((play_view + 384 - caption_width / 2))+250" "$work/caption.png" "0,0"
}

# A level in play: the score bar under the room, left of the score, and the
# black bars beside the room.
play_shown() {
  same_region "$1" "360x24+$play_view+576" "$images/ScoreBar.png" "0,0" &&
    black_region "$1" "${play_view}x576+0+0"
}

# The program opens its window twice at start-up, and SDL may replace a
# window while it sets up, so every use looks the window up again.
current_window() { await_window '^Quorvex$'; }

# The window as the picture "$work/NAME.png", retried while the window is
# being replaced or the X server is too busy to answer.
shot() { await "a screenshot of the window" 30 shot_once "$1"; }
shot_once() {
  window=$(find_window '^Quorvex$')
  [[ -n $window ]] && timeout "$tool_limit" import -window "$window" "$work/$1.png" 2>/dev/null
}

# True when the bottom strip of the picture "$work/$1.png" is the title's
# blue band.
blue_band() {
  local rgb r g b
  rgb=$(pixel_of "$work/$1.png" "3,590") || return 1
  IFS=, read -r r g b <<<"$rgb"
  ((b > r + 40 && b > g + 40))
}
title_shown() { shot_once title && blue_band title; }
# A screen is shown and it is not the title.
title_gone() { shot_once now && ! blue_band now; }

await_title() { await "the title" 60 title_shown; }

# The quit question's picture at (300, 280) over the title: its left part,
# clear of the pointer that the question puts at (370, 350).
quit_question_shown() {
  shot_once question && same_region "$work/question.png" "60x139+300+280" "$images/quit.png" "0,0"
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

key() { current_window; timeout "$quick_limit" xdotool key --window "$window" "$1"; sleep 0.5; }

click_at() {
  current_window
  timeout "$quick_limit" xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  timeout "$quick_limit" xdotool click --window "$window" 1
  sleep 0.5
}

start_game() {
  (cd "$work/game" && exec ./quorvex) >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  await_window '^Quorvex$'
  await_title
}

# Esc and Y on the title: the program ends with exit code 0. The Y waits for
# the question, which forgets keys pressed before it shows.
quit_game() {
  key Escape
  await "the quit question" 30 quit_question_shown
  key y
  local code=0
  await "the program to end after a confirmed quit" 20 game_ended
  wait "$game_pid" || code=$?
  game_pid=""
  [[ $code == 0 ]] || fail "exit code $code after a confirmed quit"
}
