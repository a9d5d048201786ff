# A terminal that changes its size: the editor lays itself out anew, and the
# change is never taken for a key.

# The frame's top row is as wide as the terminal, the status line sits on
# its bottom row and the text fills every row between.
laid_out_for() {
    local cols=$1 rows=$2 inner=$(($1 - 2))
    [ "$(flag pane_width)x$(flag pane_height)" = "${cols}x$rows" ] &&
        shows "^┌─{$inner}┐$" && [ "$(screen | wc -l)" = "$rows" ] &&
        status_line | grep -qE 'L [0-9]+ +C [0-9]+ .*notes\.txt' &&
        screen | sed -n "$((rows - 1))p" | grep -qE "^│line $((rows - 2)) +│$"
}

one_window_over_the_new_size() {
    edit_notes || return 1
    t resize-window -t e2e -x 100 -y 30
    wait_until laid_out_for 100 30 || return 1
    t resize-window -t e2e -x 70 -y 20
    wait_until laid_out_for 70 20 || return 1
    # The cursor is where it was, in the window of the new size.
    keys Down Down && wait_status 'L 3 +C 1 '
}
check "resize: one window over the new text area, status line on the bottom row" \
    one_window_over_the_new_size

# Ctrl-P (Literal) waits for the key whose character it types: a resize
# meanwhile types nothing, and the key after it is the one typed.
literal_across_a_resize() {
    edit_notes || return 1
    keys C-p && wait_status 'Literal:' || return 1
    record_output
    local before
    before=$(output_size)
    t resize-window -t e2e -x 90 -y 28
    # The editor has redrawn the screen for the new size.
    wait_until wrote_after "$before" $'\e[2J' || return 1
    keys C-a
    wait_for '^│☺line 1 ' && wait_status 'L 1 +C 2 ' || return 1
    # The loop lays the new size out after the key.
    wait_until laid_out_for 90 28
}
check "resize after Ctrl-P: nothing typed, the next key is the literal one" \
    literal_across_a_resize

# The user screen waits for a key: a resize does not end it.
user_screen_across_a_resize() {
    edit_notes || return 1
    keys M-F10
    wait_for '^BEFORE$' && [ "$(flag alternate_on)" = 0 ] || return 1
    t resize-window -t e2e -x 90 -y 28
    wait_until [ "$(flag pane_width)" = 90 ] || return 1
    never_within 2 [ "$(flag alternate_on)" = 1 ] || return 1
    keys x
    wait_until laid_out_for 90 28 && ! shows '^│xline 1 '
}
check "resize on the user screen: still shown until a key" user_screen_across_a_resize

# A prompt open while the terminal changes its size: the editor is laid out
# anew beneath it at once, the prompt stays over it with what was typed, and
# typing goes on.
prompt_across_a_resize() {
    edit_notes || return 1
    keys M-s && wait_for 'Search for:' || return 1
    keys -l "line 4"
    wait_for 'line 4' || return 1
    t resize-window -t e2e -x 100 -y 30
    wait_until laid_out_for 100 30 && shows 'Search for:' || return 1
    keys -l 2 && wait_for 'line 42' || return 1
    keys Enter && wait_for 'Options' && keys Enter
    wait_status 'L 42 '
}
check "resize with a prompt open: laid out beneath it, the answer kept" prompt_across_a_resize

# The help screen is drawn anew for the new size, and any key ends it.
help_across_a_resize() {
    edit_notes || return 1
    keys F1 && wait_for 'Selected Tavlo Commands' || return 1
    t resize-window -t e2e -x 100 -y 30
    wait_until [ "$(flag pane_width)" = 100 ] && wait_for 'Selected Tavlo Commands' || return 1
    keys x
    wait_until laid_out_for 100 30 && ! shows '^│xline 1 '
}
check "resize on the help screen: drawn anew, then the editor at the new size" help_across_a_resize
