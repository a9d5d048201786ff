# Leaving the editor with its own key gives the shell its screen back, with
# the terminal settings and modes the shell had.

exit_restores_terminal() {
    edit_notes || return 1
    keys M-x
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored && screen | grep -q '^BEFORE$' &&
        ! screen | grep -q '^│line 1 '
}
check "Alt-X: normal screen back, terminal settings as before, status 0" exit_restores_terminal

# Raw mode is off again: the shell's line editing, echo and signals work.
stty_sane_after_exit() {
    edit_notes || return 1
    keys M-x
    wait_exit || return 1
    type_line "stty -a >stty.txt; echo done"
    wait_for '^done$' && grep -qw icanon "$work/stty.txt" &&
        ! grep -qE -- '-(icanon|echo|isig|icrnl|opost|ixon)( |$)' "$work/stty.txt"
}
check "stty -a after exit: line editing, echo and signals on" stty_sane_after_exit

# SIGTSTP from outside: the terminal goes back to the shell, and fg brings
# the editor back, redrawn.
stop_and_continue() {
    edit_notes || return 1
    local pid
    pid=$(editor_pid)
    [ -n "$pid" ] && kill -TSTP "$pid" || return 1
    wait_for 'Stopped' && [ "$(flag alternate_on)" = 0 ] && [ "$(flag cursor_flag)" = 1 ] ||
        return 1
    # The list that started the editor went on when it stopped: fg's own
    # status tells how the editor ended.
    type_line "clear; rm -f after; fg; s=\$?; stty -g >after; echo fg=\$s"
    wait_for '^│line 1 ' && [ "$(flag alternate_on)" = 1 ] || return 1
    keys M-x
    wait_for '^fg=0$' && terminal_restored
}
check "SIGTSTP: terminal back while stopped, editor redrawn after fg" stop_and_continue

# A crash signal: the terminal is given back by the handler, and the signal
# still ends the editor.
crash_restores_terminal() {
    local sig=$1 pid
    edit_notes || return 1
    pid=$(editor_pid)
    [ -n "$pid" ] && kill -"$sig" "$pid" || return 1
    # A sanitizer's report may have scrolled the shell's lines away.
    wait_exit && [ "$(exit_status)" != 0 ] && terminal_restored && ! shows '^│line 1 '
}
check "SIGSEGV: terminal restored, the crash still ends the editor" crash_restores_terminal SEGV
check "SIGQUIT from outside: terminal restored, the editor ends" crash_restores_terminal QUIT
