# Alt-F10 shows the screen the user had before the editor until a key.

user_screen_until_key() {
    edit_notes || return 1
    keys M-F10
    wait_for '^BEFORE$' && [ "$(flag alternate_on)" = 0 ] || return 1
    keys x
    wait_for '^│line 1 ' && [ "$(flag alternate_on)" = 1 ] &&
        ! screen | grep -q '^│xline 1 '
}
check "Alt-F10: the user's screen until a key, then the editor" user_screen_until_key
