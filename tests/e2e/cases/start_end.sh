# Starting without a file name, and the ways a run ends.

# The start screen asks for a file; Esc there ends the editor at once.
no_file_then_escape_ends() {
    open_shell || return 1
    type_line "echo BEFORE"
    run_editor
    wait_for 'File to edit:' || return 1
    keys Escape
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored && screen | grep -q '^BEFORE$'
}
check "no file: \"File to edit:\", Esc ends with status 0 and the screen back" \
    no_file_then_escape_ends

# A file named at the prompt is edited, saved and the editor left.
name_at_the_prompt_edit_save_exit() {
    rm -f "$work/fresh.txt"
    open_shell || return 1
    run_editor
    wait_for 'File to edit:' || return 1
    type_line "fresh.txt"
    wait_status 'fresh\.txt' || return 1
    t send-keys -t e2e -l "hello there"
    wait_for '^.hello there' || return 1
    keys C-k s
    wait_for 'C 12 .* [^*]/.*fresh\.txt' || return 1
    keys M-x
    wait_exit && [ "$(exit_status)" = 0 ] && [ "$(cat "$work/fresh.txt")" = "hello there" ]
}
check "a name typed at \"File to edit:\", edited, saved, Alt-X" name_at_the_prompt_edit_save_exit

# Two files on the command line: the first is shown, Alt-N shows the other.
two_files_and_switch() {
    echo "first file" >"$work/one.txt"
    echo "second file" >"$work/two.txt"
    open_shell || return 1
    run_editor one.txt two.txt
    wait_for '^.first file' || return 1
    keys M-n
    wait_status 'two\.txt' && screen | grep -q '^.second file' || return 1
    keys M-n
    wait_status 'one\.txt' || return 1
    keys M-x
    wait_exit && [ "$(exit_status)" = 0 ]
}
check "two files: Alt-N switches between them, Alt-X ends" two_files_and_switch

# Quitting the only file goes back to the start screen and its question.
quit_last_file_back_to_start() {
    echo "only" >"$work/only.txt"
    open_shell || return 1
    run_editor only.txt
    wait_for '^.only' || return 1
    keys C-k q
    wait_for 'File to edit:' || return 1
    keys Escape
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored
}
check "Ctrl-K Q on the only file: the start screen asks again" quit_last_file_back_to_start

# Text piped into "tavlo -" is edited with keys from the terminal; saving
# asks for a name, and the terminal is as it was afterwards.
piped_text_edited_and_saved_under_a_name() {
    rm -f "$work/piped.txt"
    open_shell || return 1
    type_line "rm -f before after; stty -g >before; printf 'piped one\\npiped two\\n' | $bin -; s=\$?; stty -g >after; echo exit=\$s"
    wait_for '^.piped two' || return 1
    t send-keys -t e2e -l "new "
    wait_for '^.new piped one' || return 1
    keys C-k s
    wait_for 'New filename:' || return 1
    type_line "piped.txt"
    wait_status 'piped\.txt' || return 1
    keys M-x
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored &&
        [ "$(cat "$work/piped.txt")" = "$(printf 'new piped one\npiped two')" ]
}
check "tavlo -: piped text, keys from the terminal, saved under a new name" \
    piped_text_edited_and_saved_under_a_name
