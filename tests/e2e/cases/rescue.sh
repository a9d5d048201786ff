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
