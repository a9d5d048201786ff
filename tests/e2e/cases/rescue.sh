# Ended from outside, the editor gives the terminal back and keeps the
# unsaved text in a new ".save" file beside the original.

rescue_on_signal() {
    local sig=$1 pid
    # A server still going down from the case before can refuse the first start.
    open_shell || { sleep 0.3; open_shell; } || return 1
    printf 'old text\n' >"$work/notes.txt"
    rm -f "$work/notes.txt.save" "$work/err"
    type_line "rm -f before after; stty -g >before; $bin notes.txt 2>err; s=\$?; stty -g >after; echo exit=\$s"
    wait_for 'old text' || return 1
    keys -l "NEW "
    wait_for 'NEW old text' || return 1
    pid=$(editor_pid)
    [ -n "$pid" ] || return 1
    kill -"$sig" "$pid"
    wait_exit && [ "$(exit_status)" = 1 ] && terminal_restored &&
        [ "$(cat "$work/notes.txt")" = "old text" ] &&
        [ "$(cat "$work/notes.txt.save")" = "NEW old text" ] &&
        grep -q "notes.txt.save" "$work/err"
}
check "SIGHUP: terminal back, text kept in .save, status 1" rescue_on_signal HUP
check "SIGTERM: terminal back, text kept in .save, status 1" rescue_on_signal TERM

# A command started with Alt-F9 still runs, and one ignores SIGTERM: the
# signal to the editor ends the command (or, after a moment, kills it), and
# the editor keeps the text and gives the terminal back.
rescue_while_a_child_runs() {
    local command=$1 pid
    open_shell || { sleep 0.3; open_shell; } || return 1
    printf 'old text\n' >"$work/notes.txt"
    rm -f "$work/notes.txt.save" "$work/err"
    type_line "rm -f before after; stty -g >before; $bin notes.txt 2>err; s=\$?; stty -g >after; echo exit=\$s"
    wait_for 'old text' || return 1
    keys -l "NEW "
    wait_for 'NEW old text' || return 1
    keys M-F9 && wait_for 'Execute what:' || return 1
    type_line "$command"
    wait_for '^child runs$' || return 1
    pid=$(editor_pid)
    [ -n "$pid" ] && kill -TERM "$pid" || return 1
    wait_exit && [ "$(exit_status)" = 1 ] && terminal_restored &&
        [ "$(cat "$work/notes.txt.save")" = "NEW old text" ]
}
check "SIGTERM while an Alt-F9 command runs: the command ends, the text is kept" \
    rescue_while_a_child_runs "echo child runs; sleep 300"
check "SIGTERM while a command that ignores it runs: killed, the text is kept" \
    rescue_while_a_child_runs "trap '' TERM; echo child runs; sleep 300"

# The editor's process in the pane, once the shell has started it.
editor_pid() { pgrep -P "$(flag pane_pid)" -x tavlo | head -n 1; }
# CPU time the process has spent in user mode, in clock ticks.
cpu_ticks() { awk '{ print $14 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
busy_for_half_a_second() { [ "$(cpu_ticks "$1")" -ge "$(($(getconf CLK_TCK) / 2))" ]; }

# A macro that replays itself never waits for a key: a SIGTERM or SIGHUP
# stops it as Ctrl-Break would, and the editor keeps the text and ends.
runaway_macro_ends_on_signal() {
    local sig=$1 pid
    open_shell || { sleep 0.3; open_shell; } || return 1
    printf 'old text\n' >"$work/notes.txt"
    printf '<Ctrl-M><Enter><Ctrl-Enter><Ctrl-M><Esc>NEW <Ctrl-Enter>' >"$work/runaway.keys"
    rm -f "$work/notes.txt.save" "$work/err"
    type_line "rm -f before after; stty -g >before; $bin --keys runaway.keys notes.txt 2>err; s=\$?; stty -g >after; echo exit=\$s"
    wait_until [ -n "$(editor_pid)" ] || return 1
    pid=$(editor_pid)
    # Half a second of its own work: the keys are long typed, the macro spins.
    wait_until busy_for_half_a_second "$pid" || return 1
    kill -"$sig" "$pid"
    # One that goes on spinning must not outlive the test.
    wait_exit || { kill -KILL "$pid"; return 1; }
    [ "$(exit_status)" = 1 ] && terminal_restored &&
        [ "$(cat "$work/notes.txt")" = "old text" ] &&
        [ "$(cat "$work/notes.txt.save")" = "NEW old text" ]
}
check "SIGTERM during a runaway macro: it stops, text kept in .save, status 1" \
    runaway_macro_ends_on_signal TERM
check "SIGHUP during a runaway macro: it stops, text kept in .save, status 1" \
    runaway_macro_ends_on_signal HUP

# Whether one of the two files has its complete rescue copy.
one_copy_complete() {
    [ "$(cat "$work/a.txt.save" 2>/dev/null)" = "A a" ] ||
        [ "$(cat "$work/b.txt.save" 2>/dev/null)" = "B b" ]
}

# A terminal window that closes sends a hang-up, and the shell passes one on
# too, or a SIGTERM follows: signals that come while the rescue runs change
# nothing. The rescue is held up after its first copy, on a full pipe as its
# standard error, while they come.
second_signal_during_rescue() {
    local pid drain
    open_shell || { sleep 0.3; open_shell; } || return 1
    printf 'a\n' >"$work/a.txt"
    printf 'b\n' >"$work/b.txt"
    rm -f "$work"/*.save "$work/errpipe"
    mkfifo "$work/errpipe"
    exec 3<>"$work/errpipe"
    dd if=/dev/zero of="$work/errpipe" bs=4096 count=64 oflag=nonblock 2>/dev/null
    type_line "rm -f before after; stty -g >before; $bin a.txt b.txt 2>errpipe; s=\$?; stty -g >after; echo exit=\$s"
    wait_for '^│a' || return 1
    keys -l "A "
    wait_for '^│A a' || return 1
    keys M-n
    wait_for '^│b' || return 1
    keys -l "B "
    wait_for '^│B b' || return 1
    pid=$(editor_pid)
    [ -n "$pid" ] && kill -HUP "$pid" || return 1
    wait_until one_copy_complete || return 1
    kill -HUP "$pid" && kill -TERM "$pid"
    cat "$work/errpipe" >/dev/null &
    drain=$!
    exec 3>&-
    wait_exit
    kill "$drain" 2>/dev/null
    [ "$(exit_status)" = 1 ] && terminal_restored &&
        [ "$(cat "$work/a.txt.save")" = "A a" ] && [ "$(cat "$work/b.txt.save")" = "B b" ]
}
check "SIGHUP, then SIGHUP and SIGTERM during the rescue: both copies kept, status 1" \
    second_signal_during_rescue
