# Alt-F9 runs one command line in the user's terminal and comes back; F9 is
# a shell of the user's until exit.

execute_and_come_back() {
    edit_notes || return 1
    keys M-F9 && wait_for 'Execute what:' || return 1
    type_line "stty -a >child-stty.txt; echo hi"
    # The command has the user's terminal: the normal screen, cooked mode.
    wait_for '^hi$' && wait_for 'Press any key to continue\.\.\.' &&
        [ "$(flag alternate_on)" = 0 ] &&
        ! grep -qE -- '-(icanon|echo|isig|icrnl|opost)( |$)' "$work/child-stty.txt" || return 1
    keys x
    wait_for '^│line 1 ' && [ "$(flag alternate_on)" = 1 ] && ! screen | grep -q '^│xline 1 ' ||
        return 1
    # The editor still takes keys, and leaves the terminal as it found it.
    keys M-x
    wait_exit && [ "$(exit_status)" = 0 ] && terminal_restored
}
check "Alt-F9 echo hi: output on the user's screen, a key, the editor back" execute_and_come_back

note_after_unended_output() {
    edit_notes || return 1
    keys M-F9 && wait_for 'Execute what:' || return 1
    # Output that ends mid-line: the note still starts a line of its own,
    # and after it the output stands as it was written.
    type_line "printf abc"
    wait_for '^Press any key to continue\.\.\.' && shows '^abc$' || return 1
    keys x
    wait_for '^│line 1 ' || return 1
    keys M-x
    wait_exit && terminal_restored
}
check "Alt-F9 printf abc: the key-wait note starts on a line of its own" note_after_unended_output

modes_a_child_leaves() {
    edit_notes || return 1
    keys M-F9 && wait_for 'Execute what:' || return 1
    # A scroll region, insert mode, origin mode, the line-drawing set shifted
    # in, and mouse reports: all of it left set, as an interrupted program
    # might leave it.
    type_line "printf '\\033[5;10r\\033[4h\\033[?6h\\033(0\\016\\033[?1000h'; echo"
    wait_for 'Press any key to continue' || return 1
    keys x
    # The editor draws as before: its text in letters, in the right rows.
    wait_for '^│line 1 ' && [ "$(flag scroll_region_upper)" = 0 ] &&
        [ "$(flag scroll_region_lower)" = 24 ] && [ "$(flag insert_flag)" = 0 ] &&
        [ "$(flag origin_flag)" = 0 ] && [ "$(flag mouse_any_flag)" = 0 ] || return 1
    # Typing overwrites the screen in place rather than pushing it along.
    keys Z && wait_for '^│Zline 1 ' && shows '^│line 2 ' || return 1
    keys M-x && wait_for 'Save changes\?' && keys n
    wait_exit && terminal_restored
}
check "a child that leaves modes set: the editor's screen is drawn right again" modes_a_child_leaves

suspend_inside_a_command() {
    edit_notes || return 1
    keys M-F9 && wait_for 'Execute what:' || return 1
    type_line 'read x; echo "got $x"'
    sleep 0.3
    # Ctrl-Z stops the command, and the editor with it: the user's shell
    # takes the terminal back and reports one stopped job (and goes on with
    # the rest of the line that started the editor).
    keys C-z && wait_for 'Stopped' && wait_for '^exit=148$' || return 1
    # fg continues both; the command reads its line, the editor comes back.
    type_line fg && sleep 0.3 && type_line hello
    wait_for '^got hello$' && wait_for 'Press any key to continue' || return 1
    keys x && wait_for '^│line 1 ' || return 1
    local pid
    pid=$(editor_pid)
    keys M-x
    wait_until [ -z "$(editor_pid)" ] && [ -n "$pid" ] && [ "$(flag alternate_on)" = 0 ] &&
        [ "$(flag wrap_flag)" = 1 ] && [ "$(flag cursor_flag)" = 1 ]
}
check "Ctrl-Z inside an Alt-F9 command: one stopped job; fg brings both back" \
    suspend_inside_a_command

shell_killed_with_a_job_in_front() {
    edit_notes || return 1
    keys F9 && wait_for '^Type EXIT to return to the editor\.$' || return 1
    type_line "echo \"shell \$\$\"; sh -c 'echo \"job \$\$\"; exec sleep 300'"
    wait_for '^job [0-9]+$' || return 1
    local shell job
    shell=$(screen | sed -n 's/^shell \([0-9]*\)$/\1/p' | tail -n 1)
    job=$(screen | sed -n 's/^job \([0-9]*\)$/\1/p' | tail -n 1)
    sleep 0.3
    # The shell dies while its job holds the terminal: the editor takes the
    # terminal back and draws, instead of being stopped in the background.
    kill -KILL "$shell" && wait_for '^│line 1 ' || return 1
    kill "$job"
    keys M-x
    wait_exit && terminal_restored
}
check "F9 shell killed while its job has the terminal: the editor takes it back" \
    shell_killed_with_a_job_in_front

shell_until_exit() {
    edit_notes || return 1
    keys F9
    wait_for '^Type EXIT to return to the editor\.$' && [ "$(flag alternate_on)" = 0 ] || return 1
    type_line "echo \"in [\$PPID]\" ; exit"
    wait_for '^│line 1 ' && [ "$(flag alternate_on)" = 1 ] || return 1
    keys M-x
    wait_exit && terminal_restored
}
check "F9: a shell until exit, then the editor without a key wait" shell_until_exit
