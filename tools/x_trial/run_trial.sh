#!/usr/bin/env bash
# Tries the program as a new user would, on a virtual X server with real
# mouse and key events: the README's run command with a fresh profile, the
# first run's dialogs, the start menu, a normal game against the computer
# with moves by clicking and by dragging, the promotion question answered
# with the mouse, a resignation and its end message. Screenshots of every
# step go to the output folder.
#
#   tools/x_trial/run_trial.sh [OUTPUT_DIR]     (default: a new temporary folder)
#
# Needs Xvfb, xdotool and ImageMagick's import. It starts its own Xvfb and no
# window manager, so the main window opens at 640 x 480 at the top left; the
# board and dialog positions below are those of that layout. A developer
# tool, not a test: it takes two to five minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
out=${1:-$(mktemp -d /tmp/x_trial.XXXXXX)}
mkdir -p "$out"
log="$out/trial.log"
: >"$log"

say() { echo "trial: $*" | tee -a "$log"; }
fail() {
  say "FAILED: $*"
  shoot failure
  exit 1
}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "run_trial.sh: $tool is missing" >&2; exit 2; }
done

# A display number nobody uses, and a home of our own.
display=77
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
home=$(mktemp -d /tmp/x_trial_home.XXXXXX)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill -9 "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >>"$log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

shoot() { import -window root -crop 800x600+0+0 +repage "$out/$1.png"; }

# The visible window whose whole title matches, or nothing.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }

# Waits up to $2 seconds (default 30) for the window; prints its id.
wait_window() {
  local id
  for _ in $(seq $((${2:-30} * 10))); do
    id=$(window_named "$1")
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Window geometry as X Y W H.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

click_at() { xdotool mousemove "$1" "$2" sleep 0.1 click 1 sleep 0.15; }

# Board squares of the 640 x 480 layout: file 9 is the left column, rank 1
# the top row.
square_x() { echo $((183 + (9 - $1) * 34)); }
square_y() { echo $((104 + ($2 - 1) * 37 + ($2 - 1) / 5)); }

board_hash() { import -window root -crop 340x380+150+70 +repage png:- | md5sum | cut -d' ' -f1; }

# The status bar's turn pane ("先手番" while the human is to move).
turn_hash() { import -window root -crop 70x18+432+460 +repage png:- | md5sum | cut -d' ' -f1; }

# The move list's picture: it changes with each move added to the game
# (the board also changes when a lifted piece clears the last move's mark).
list_hash() {
  [ -n "${list_window:-}" ] || list_window=$(window_named '棋譜')
  import -window "$list_window" png:- | md5sum | cut -d' ' -f1
}

# A move by the mouse: "click" presses and releases on the source and then
# on the target, "drag" holds the button from the source to the target.
# Returns 0 when the board changed and the computer has answered, 2 when
# the promotion question opened, 1 when the move was refused.
try_move() {
  local how=$1 x1 y1 x2 y2 before turn step
  x1=$(square_x "$2") y1=$(square_y "$2" "$3") x2=$(square_x "$4") y2=$(square_y "$4" "$5")
  before=$(list_hash)
  turn=$(turn_hash)
  if [ "$how" = click ]; then
    click_at "$x1" "$y1"
    click_at "$x2" "$y2"
  else
    xdotool mousemove "$x1" "$y1" sleep 0.15 mousedown 1
    for step in 1 2 3 4; do
      xdotool mousemove $((x1 + (x2 - x1) * step / 5)) $((y1 + (y2 - y1) * step / 5)) sleep 0.08
    done
    xdotool mousemove "$x2" "$y2" sleep 0.15 mouseup 1
  fi
  sleep 0.3
  [ -n "$(window_named '成りますか')" ] && return 2
  local moved
  moved=$(list_hash)
  [ "$moved" = "$before" ] && return 1
  wait_for_answer "$moved" "$turn"
}

# Waits until the computer's answer reaches the move list (the list differs
# from $1, or the turn pane shows the human's turn $2 again: a quick answer
# can come before $1 was taken) and its animation has ended (the board still
# for a second).
wait_for_answer() {
  local now
  for _ in $(seq 150); do
    if [ "$(list_hash)" != "$1" ] || [ "$(turn_hash)" = "$2" ]; then
      now=$(board_hash)
      sleep 1
      while [ "$(board_hash)" != "$now" ]; do now=$(board_hash); sleep 1; done
      return 0
    fi
    sleep 0.2
  done
  fail "the computer did not answer"
}

# Shoots a game's end message, closes it with its button at the lower right
# and shoots what stays: close_end_message WINDOW SHOT SHOT_AFTER.
close_end_message() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  shoot "$2"
  click_at $((x + w - 52)) $((y + h - 24))
  sleep 1
  shoot "$3"
}

say "output in $out, display $DISPLAY, home $home"
(cd "$repo" && exec bash scripts/run.sh) >>"$log" 2>&1 &
app_pid=$!

# First run: the speed measurement, then the sound warnings.
wait_window '速度計測' 600 >/dev/null || fail "no speed measurement on the first run"
say "speed measurement open"
shoot dialog_speed
while [ -n "$(window_named '速度計測')" ]; do sleep 0.2; done

n=0
while onepoint=$(wait_window 'ワンポイント' 5); do
  read -r x y w h < <(geometry "$onepoint")
  n=$((n + 1))
  shoot "dialog_onepoint$n"
  say "one-point warning $n: its box cleared, OK"
  click_at $((x + 17)) $((y + h - 50))  # "このダイアログを次回も表示する"
  click_at $((x + w / 2)) $((y + h - 23))
done

menu=$(wait_window 'スタートメニュー' 20) || fail "no start menu"
read -r mx my _ _ < <(geometry "$menu")
xdotool mousemove $((mx + 130)) $((my + 88)) sleep 0.5
shoot start
say "start menu, 通常対局 lit"
xdotool click 1

game=$(wait_window '通常対局' 10) || fail "no normal-game dialog"
read -r gx gy _ gh < <(geometry "$game")
shoot dialog_normal_game_simple
click_at $((gx + 50)) $((gy + gh - 23))  # 詳細設定
read -r gx gy _ gh < <(geometry "$game")
click_at $((gx + 168)) $((gy + 134))  # sente 時間設定
click_at $((gx + 168)) $((gy + 162))  # gote 時間設定
click_at $((gx + 324)) $((gy + 134))  # sente 持時間: 30 minutes
xdotool key ctrl+a type 30
click_at $((gx + 475)) $((gy + 77))   # level combo: its first entry, よちよち
xdotool key Home sleep 0.2 key Return sleep 0.3
shoot dialog_normal_game
say "normal game: human (30 min) against よちよち (5 min), 30 s byoyomi each"
click_at $((gx + 502)) $((gy + gh - 23))  # 対局開始
sleep 2
[ -z "$(window_named '通常対局')" ] || fail "the game did not start"
shoot game_start

try_move click 7 7 7 6 || fail "7g7f by clicking was refused"
say "7g7f by clicking"
try_move drag 2 7 2 6 || fail "2g2f by dragging was refused"
say "2g2f by dragging"

# Until the promotion question opens: each turn the moves that may promote
# (the bishop's diagonal, the rook up its file, a pawn from the fourth rank) are
# tried, and then the first pawn push that is allowed; the computer's
# answers differ from game to game, and refused moves change nothing.
promotions=("8 8 3 3" "8 8 2 2" "2 8 2 3" "2 8 2 2" "2 4 2 3" "2 4 2 2")
for file in 2 1 3 9 4 5 6 7 8; do promotions+=("$file 4 $file 3"); done
pushes=("2 8 2 4")  # the rook takes a pawn on its file
for rank in 6 5; do
  for file in 2 1 9 3 4 5 6 7 8; do pushes+=("$file $rank $file $((rank - 1))"); done
done
for file in 1 9 3 4 5 6 8; do pushes+=("$file 7 $file 6"); done
asked=0
for turn in $(seq 12); do
  for candidate in "${promotions[@]}"; do
    # shellcheck disable=SC2086
    try_move click $candidate && continue
    [ $? -eq 2 ] && { asked=1; break 2; }
  done
  for push in "${pushes[@]}"; do
    # shellcheck disable=SC2086
    if try_move drag $push; then say "turn $turn: pawn $push"; break; fi
  done
done
[ $asked -eq 1 ] || fail "no promotion question came"
nari=$(window_named '成りますか')
read -r nx ny nw nh < <(geometry "$nari")
shoot dialog_promotion
say "promotion question at $nx,$ny ${nw}x$nh; promoting with the left picture"
before=$(list_hash)
click_at $((nx + nw / 4)) $((ny + nh / 2))
[ -z "$(window_named '成りますか')" ] || fail "the promotion question stayed open"
wait_for_answer "$before" ""
shoot middle

say "resigning through 対局 > 投了"
click_at 85 8
shoot menu_game
click_at 112 165
end=$(wait_window '翠嶺将棋４ピコ②' 10) || fail "no end message"
close_end_message "$end" dialog_end_message end
say "game over; commentary window: $(window_named '感想' >/dev/null && echo shown || echo none)"

# A second game that a rule ends: no main time and 10 s byoyomi for the
# human, who lets the clock run out.
commentary=$(window_named '感想')
if [ -n "$commentary" ]; then xdotool windowunmap "$commentary"; fi
say "second game from the tool bar's スタートメニュー: the human's time runs out"
click_at 29 38  # the tool bar's first button
menu=$(wait_window 'スタートメニュー' 10) || fail "no start menu from the tool bar"
read -r mx my _ _ < <(geometry "$menu")
click_at $((mx + 130)) $((my + 88))
game=$(wait_window '通常対局' 10) || fail "no normal-game dialog the second time"
read -r gx gy _ gh < <(geometry "$game")
if [ "$gh" -lt 200 ]; then click_at $((gx + 50)) $((gy + gh - 23)); read -r gx gy _ gh < <(geometry "$game"); fi
click_at $((gx + 324)) $((gy + 134))  # sente 持時間
xdotool key ctrl+a type 0
click_at $((gx + 452)) $((gy + 134))  # sente 秒読: １０秒
xdotool key Home sleep 0.2 key Down sleep 0.2 key Return sleep 0.3
shoot dialog_normal_game_byoyomi
click_at $((gx + 502)) $((gy + gh - 23))
wait_window '棋譜保存' 10 >/dev/null || fail "no question about saving the first game"
shoot dialog_save_question
xdotool key alt+n sleep 0.5  # 保存しない(&N)
[ -z "$(window_named '棋譜保存')" ] || fail "the save question stayed open"
sleep 5
shoot byoyomi
timeout_message=$(wait_window '翠嶺将棋４ピコ②' 30) || fail "the clock did not end the game"
close_end_message "$timeout_message" dialog_time_up end_time_up
say "the time-out ended the second game"

# Closing through the start menu's 終了 saves the profile: the second start
# measures nothing and warns of nothing.
wait_exit() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
click_at 29 38  # the tool bar's first button
menu=$(wait_window 'スタートメニュー' 10) || fail "no start menu to close with"
read -r mx my _ _ < <(geometry "$menu")
click_at $((mx + 345)) $((my + 308))  # 終了
if wait_window '棋譜保存' 5 >/dev/null; then
  shoot dialog_save_on_close
  xdotool key alt+n
fi
wait_exit || fail "終了 did not end the program"
say "closed through the start menu"

(cd "$repo" && exec bash scripts/run.sh) >>"$log" 2>&1 &
app_pid=$!
wait_window 'スタートメニュー' 600 >/dev/null || fail "no start menu on the second start"
[ -z "$(window_named '速度計測')$(window_named 'ワンポイント')" ] || fail "the second start measured or warned again"
shoot second_start
say "second start: straight to the start menu"

kill -TERM "$app_pid"
wait_exit || fail "the program ignored SIGTERM"
app_pid=""
say "done; screenshots in $out"
