# The editor on a file: its first screen, glyphs and colours, keys.

first_screen() {
    edit_notes || return 1
    screen | sed -n 1p | grep -q '^┌─' && screen | sed -n 2p | grep -q '^│line 1 ' &&
        screen | sed -n 24p | grep -q '^│line 23 ' && [ "$(flag alternate_on)" = 1 ] &&
        status_line | grep -qE 'L 1 +C 1 .*notes\.txt'
}
check "first screen of a file with its status line" first_screen

glyphs_and_colours() {
    # Control bytes and high bytes show as their CP437 glyphs.
    screen | grep -q '│smile ☺ block █' || return 1
    # Text on blue (44), the status line black on light grey (30;47).
    screen_colours | sed -n 2p | grep -q '44m' && screen_colours | sed -n '$p' | grep -q '47m'
}
check "CP437 glyphs and PC colours" glyphs_and_colours

typing() {
    keys C-PageUp Down Down End && wait_status 'L 3 +C 7 ' || return 1
    t send-keys -t e2e -l 'abc'
    wait_for '^│line 3abc ' && wait_status 'C 10 '
}
check "typing text" typing

prefix_key() {
    keys C-k && wait_status '<more>' || return 1
    keys b && wait_status 'L 3 '
}
check "Ctrl-K shows <more> until the second key" prefix_key

# Keys tmux sends as modified sequences reach their commands.
modified_keys() {
    keys C-PageDown && wait_status 'L 100 ' || return 1
    keys C-PageUp && wait_status 'L 1 ' || return 1
    keys C-End && wait_status 'L 23 ' || return 1
    keys S-F5 && wait_row 2 '^│line 12 ' || return 1
    keys Home End C-Left && wait_status 'C 6 '
}
check "modified keys: C-PageDown C-PageUp C-End S-F5 C-Left" modified_keys

paste_lines() {
    keys C-PageUp Home && wait_status 'L 1 +C 1 ' || return 1
    t set-buffer -b e2e $'P1\nP2'
    t paste-buffer -p -b e2e -t e2e
    wait_row 3 '^│P2line 1 ' && row_shows 2 '^│P1 ' && wait_status 'L 2 +C 3 '
}
check "bracketed paste inserts lines as text" paste_lines

too_small() {
    t resize-window -t e2e -x 15 -y 3
    wait_for '^Terminal too sm' || { echo "     size $(flag pane_width)x$(flag pane_height)"; return 1; }
    t resize-window -t e2e -x 80 -y 25
    wait_for '^│P1 '
}
check "a terminal too small shows a note, then the editor again" too_small

restored_after_sigterm() {
    local pid
    pid=$(editor_pid)
    [ -n "$pid" ] && kill -TERM "$pid" || return 1
    wait_exit && [ "$(exit_status)" = 1 ] && terminal_restored && screen | grep -q '^BEFORE$'
}
check "SIGTERM: terminal restored, status 1" restored_after_sigterm
