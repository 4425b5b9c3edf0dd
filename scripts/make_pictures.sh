#!/bin/bash
# Remakes the pictures of the README, docs/main-menu.png and docs/list.png,
# from the built zelpo running in an 80x25 tmux window: the main menu, then
# a new list made on the screens as a user would make it, shown with "3".
#
# usage: scripts/make_pictures.sh [BUILD_DIR]   (default build; run `make` first)
# needs tmux and /usr/bin/python3 with Debian's python3-pil.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
zelpo="$build_dir/disk/zelpo"
[ -x "$zelpo" ] || { echo "no $zelpo: run make first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelpo-pictures-XXXXXX")
socket="zelpo-pictures-$$"
tmux_() { tmux -L "$socket" "$@"; }
socket_path=""
finish() {
  tmux_ kill-server 2>/dev/null || true
  # kill-server leaves the socket file behind.
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$work"
}
trap finish EXIT

# Pool 49, draw 6, colour, as a user who has answered the first question.
printf '" 49"," 6",""," 1","",""\r\n' > "$work/zlp.dat"
cat > "$work/tmux.conf" <<'EOF'
set -g default-terminal "tmux-256color"
set -g status off
set -s escape-time 0
EOF

screen() { tmux_ capture-pane -p; }
# Waits up to ten seconds for a text on the screen.
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "make_pictures: \"$1\" never appeared; the screen was:" >&2
  screen >&2
  exit 1
}
keys() { tmux_ send-keys "$@"; }
picture() {
  tmux_ capture-pane -p -e > "$work/capture.txt"
  /usr/bin/python3 "$source_dir/scripts/screenshot.py" "$work/capture.txt" "$source_dir/docs/$1"
  echo "docs/$1"
}

mkdir -p "$source_dir/docs"
LC_ALL=C.UTF-8 tmux_ -f "$work/tmux.conf" new-session -d -x 80 -y 25 -c "$work" \
  env -u TMUX TERM=tmux-256color LANG=C.UTF-8 "$zelpo"
socket_path=$(tmux_ display-message -p '#{socket_path}')

# Enter at once skips the intro.
keys Enter
wait_for "Which do you want to do?"
picture main-menu.png

# A new list: one key number, 7; a hot set of fourteen numbers; 100 sets.
keys 1
wait_for "How many key numbers will you use?"
keys 1
wait_for "Key 1"
keys 7 Enter
wait_for "Total List"
cursor=1
for n in 3 9 12 16 19 23 27 31 34 38 41 44 46 48; do
  for _ in $(seq $(( (n - 1) / 10 - (cursor - 1) / 10 ))); do keys Down; done
  step=$(( (n - 1) % 10 - (cursor - 1) % 10 ))
  while [ $step -gt 0 ]; do keys Right; step=$((step - 1)); done
  while [ $step -lt 0 ]; do keys Left; step=$((step + 1)); done
  keys +
  cursor=$n
done
wait_for "2,002"
keys Enter
wait_for "Type the number of sets"
keys 1 0 0 Enter
wait_for "<Enter> = go on"
keys Enter
wait_for "Which do you want to do?"
keys 3
wait_for "- More -"
picture list.png

keys Escape
wait_for "Which do you want to do?"
keys 5
