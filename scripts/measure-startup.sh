#!/usr/bin/env bash
# Times the workbench from process start to its main window mapped, seen
# from outside with a window-list tool under Xvfb: a first start on an empty
# data folder (libraries written out, catalogue built), then later starts.
# The program runs from a copy in a fresh folder, which outside the install
# prefix is its data folder.
#   scripts/measure-startup.sh [PROGRAM]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
data="$(mktemp -d)"
mkdir -p "$data/bin"
cp "${1:-$build_dir/src/main/mirelwn}" "$data/bin/mirelwn"
program="$data/bin/mirelwn"
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$data"' EXIT
until DISPLAY="$display" xwininfo -root >/dev/null 2>&1; do sleep 0.05; done

measure() {
  local started ended pid
  started=$(date +%s%N)
  DISPLAY="$display" XDG_DATA_HOME="$data/share" XDG_RUNTIME_DIR="$data" QT_QPA_PLATFORM=xcb \
    "$program" >/dev/null 2>&1 &
  pid=$!
  until DISPLAY="$display" xwininfo -root -tree | grep -q '"Wheels\{0,1\}  Nova"'; do sleep 0.005; done
  ended=$(date +%s%N)
  echo "$1: $(((ended - started) / 1000000)) ms to the mapped main window"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

measure "first start"
measure "later start"
measure "later start"
