# Without a terminal the editor says so and stops with status 2.

no_terminal_on_pipes() {
    local out status
    out=$(echo | "$bin" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 2 ] && [ "$(echo "$out" | wc -l)" = 1 ] && echo "$out" | grep -q -- --headless
}
check "no terminal: one line, status 2" no_terminal_on_pipes

dumb_terminal() {
    open_shell || return 1
    type_line "echo BEFORE; TERM=dumb $bin; echo exit=\$?"
    wait_exit && [ "$(exit_status)" = 2 ] && screen | grep -q -- '--headless' &&
        [ "$(flag alternate_on)" = 0 ]
}
check "TERM=dumb: message, status 2" dumb_terminal
