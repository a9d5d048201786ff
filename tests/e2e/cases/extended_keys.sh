# tmux with extended-keys on forwards the keys a legacy terminal cannot
# tell apart, since the editor asks for them (modifyOtherKeys).

ctrl_backspace_through_extended_keys() {
    open_shell || return 1
    t set-option -s extended-keys on
    printf 'one two three\n' >"$work/words.txt"
    run_editor words.txt
    wait_for '^│one two three ' || return 1
    keys End && wait_status 'C 14 ' || return 1
    # Ctrl-Backspace (DelLtWord) is not Backspace and not Ctrl-H.
    keys C-BSpace
    wait_for '^│one two +│$' && wait_status 'C 8 ' || return 1
    keys BSpace
    wait_for '^│one tw +│$' && wait_status 'C 7 ' || return 1
    keys M-x && wait_for 'Save changes\?' || return 1
    keys n
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored &&
        [ "$(cat "$work/words.txt")" = "one two three" ]
}
check "tmux extended keys: Ctrl-Backspace deletes the word, Backspace a character" \
    ctrl_backspace_through_extended_keys

# In numeric keypad mode tmux sends keypad Enter as LF, which is Ctrl-J
# (Goto line); the editor puts the keypad in application mode, so it comes
# as grey Enter and splits the line like Enter.
keypad_enter_is_grey_enter() {
    open_shell || return 1
    printf 'one two\n' >"$work/kp.txt"
    run_editor kp.txt
    wait_for '^│one two ' || return 1
    keys End KPEnter
    wait_status 'L 2 +C 1 ' && ! shows 'Goto line' || return 1
    keys M-x && wait_for 'Save changes\?' || return 1
    keys n
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored
}
check "tmux keypad Enter: a new line, not Ctrl-J" keypad_enter_is_grey_enter
