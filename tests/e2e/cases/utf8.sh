# UTF-8 text in a real terminal: a UTF-8 locale makes the encoding utf8,
# typed characters are stored as their UTF-8 bytes, and the screen shows
# each as itself, a wide one in two columns.

utf8_typed_and_saved() {
    printf 'caf\303\251 \346\227\245\n' >"$work/utf8.txt"
    open_shell || return 1
    # The locale decides: no settings file pins the encoding here.
    type_line "rm -f before after; stty -g >before; LC_ALL=C.UTF-8 TAVLO_SETTINGS= $bin utf8.txt; s=\$?; stty -g >after; echo exit=\$s"
    wait_for 'L 1 .*utf8\.txt' || return 1
    row_shows 2 '^│café 日 ' || return 1
    keys End && wait_status 'C 8 ' || return 1
    t send-keys -t e2e -l 'é日'
    # é takes one column, 日 two: the cursor stands in column 11.
    wait_row 2 '^│café 日é日 ' && wait_status 'C 11 ' || return 1
    # Left goes onto 日 whole; Backspace takes é.
    keys Left BSpace && wait_row 2 '^│café 日日 ' && wait_status 'C 8 ' || return 1
    keys M-e && wait_until saved_as "636166c3a920e697a5e697a50a" || return 1
    keys M-x && wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored
}
saved_as() { [ "$(od -An -tx1 "$work/utf8.txt" | tr -d ' \n')" = "$1" ]; }
check "UTF-8 locale: é and 日 typed, shown in their columns, saved as UTF-8" utf8_typed_and_saved
