# Helpers for the window tests that run the whole program: a copy of it in a
# scratch folder with its data, screenshots of its window, the title screen
# recognised by its blue band, keys and clicks, and a confirmed quit. The
# caller sets `work` and `build`, sources xvfb.sh first, and keeps the
# program's process id in `game_pid`.

# The program in "$work/game" with its data; English, in a window.
copy_game() {
  mkdir -p "$work/game"
  cp "$build/quorvex" "$work/game/"
  cp -r "$build/Levels" "$build/Langs" "$build/Music" "$work/game/"
  printf '\001' >"$work/game/Country.ini"
  printf '\001' >"$work/game/Prefs.ini"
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
  timeout 10 convert "${parts[@]}" +append -fill black -opaque '#FF00FF' "png24:$work/caption.png" ||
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

shot() {
  for _ in $(seq 50); do
    current_window
    if timeout 5 import -window "$window" "$work/$1.png" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  fail "no screenshot of the window"
}

# True when the picture's bottom strip is the title's blue band.
title_shown() {
  local rgb r g b
  shot title
  rgb=$(pixel_of "$work/title.png" "3,590")
  IFS=, read -r r g b <<<"$rgb"
  ((b > r + 40 && b > g + 40))
}

await_title() {
  for _ in $(seq 300); do
    if title_shown; then return 0; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before the title"
    sleep 0.1
  done
  fail "the title did not appear"
}

key() { current_window; xdotool key --window "$window" "$1"; sleep 0.5; }

click_at() {
  current_window
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool click --window "$window" 1
  sleep 0.5
}

start_game() {
  (cd "$work/game" && exec ./quorvex) >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  await_window '^Quorvex$'
  await_title
}

# Esc and Y on the title: the program ends with exit code 0.
quit_game() {
  key Escape
  key y
  local code=0
  for _ in $(seq 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  wait "$game_pid" || code=$?
  game_pid=""
  [[ $code == 0 ]] || fail "exit code $code after a confirmed quit"
}
