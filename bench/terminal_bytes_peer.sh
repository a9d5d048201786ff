#!/usr/bin/env bash
# Bytes a full-screen editor writes to its terminal per keystroke, measured
# in tmux with pipe-pane, for comparison with bench/terminal_bytes_bench.cpp:
#
#   bench/terminal_bytes_peer.sh vim     (vim -u NONE: no plugins, no syntax)
#   bench/terminal_bytes_peer.sh nano
#
# The file is the benchmark's: 1000 lines of about 60 characters.
set -u
editor=${1:-vim}
work=$(mktemp -d)
sock="bytes-$$"
trap 't kill-server 2>/dev/null; rm -rf "$work"' EXIT
for i in $(seq 1000); do
    echo "line $i of the terminal bytes benchmark, with some words to fill it"
done >"$work/file.txt"

case $editor in
vim) cmd="vim -u NONE -N -n file.txt" ;;
nano) cmd="nano --ignorercfile file.txt" ;;
*) echo "unknown editor: $editor" >&2; exit 2 ;;
esac

t() { tmux -L "$sock" -f /dev/null "$@"; }
size() { stat -c %s "$work/out"; }

# Bytes per key for `count` presses of the key (send-keys names).
measure() {
    local label=$1 count=$2
    shift 2
    sleep 0.5
    local before
    before=$(size)
    for _ in $(seq "$count"); do
        t send-keys -t b "$@"
        sleep 0.05
    done
    sleep 0.5
    echo "$label: $((($(size) - before) / count)) bytes"
}

start() {
    t kill-server 2>/dev/null
    sock="bytes-$$-$1x$2"
    t new-session -d -x "$1" -y "$2" -s b -c "$work" "TERM=screen $cmd"
    t set-option -g status off
    : >"$work/out"
    t pipe-pane -t b -o "cat >>$work/out"
    sleep 1
}

start 80 25
measure "cursor move within the line" 20 Right
measure "cursor move to the next row" 20 Down
if [ "$editor" = vim ]; then t send-keys -t b A; fi
if [ "$editor" = nano ]; then t send-keys -t b End; fi
measure "typing a character" 20 x
if [ "$editor" = vim ]; then t send-keys -t b Escape; fi
measure "PageDown" 10 PageDown
redraw=C-l
measure "full redraw 80x25" 5 $redraw
start 200 60
measure "full redraw 200x60" 5 $redraw
