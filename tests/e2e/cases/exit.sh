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
