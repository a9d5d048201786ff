# Files that are not regular files are refused with the open error, without
# waiting on them.

fifo_on_the_command_line() {
    local dir="$work/fifo"
    mkdir -p "$dir" && rm -f "$dir/pipe" && mkfifo "$dir/pipe" || return 1
    : >"$dir/no-keys"
    # No writer ever opens the FIFO: a read would wait for ever.
    timeout 10 "$bin" --headless --keys "$dir/no-keys" --dump "$dir/screen" "$dir/pipe"
    [ $? = 2 ] && grep -q 'Open error. - Press <Esc>' "$dir/screen"
}
check "a FIFO named on the command line: Open error., no wait" fifo_on_the_command_line

unchanged_file_saves_byte_identical() {
    local dir="$work/same"
    mkdir -p "$dir" || return 1
    printf 'one\r\ntwo\r\n\tthree  \r\n' >"$dir/crlf.txt"
    printf 'one\ntwo\n\tthree  \n' >"$dir/lf.txt"
    cp "$dir/crlf.txt" "$dir/crlf.orig" && cp "$dir/lf.txt" "$dir/lf.orig"
    printf '<Ctrl-K>s' >"$dir/keys"
    local before after
    before=$(stat -c %i "$dir/crlf.txt" "$dir/lf.txt")
    "$bin" --headless --keys "$dir/keys" "$dir/crlf.txt"
    "$bin" --headless --keys "$dir/keys" "$dir/lf.txt"
    after=$(stat -c %i "$dir/crlf.txt" "$dir/lf.txt")
    # A save puts a new file in place, so each name has a new inode.
    [ "$(echo "$before" | head -n 1)" != "$(echo "$after" | head -n 1)" ] &&
        [ "$(echo "$before" | tail -n 1)" != "$(echo "$after" | tail -n 1)" ] &&
        cmp -s "$dir/crlf.txt" "$dir/crlf.orig" && cmp -s "$dir/lf.txt" "$dir/lf.orig"
}
check "an unchanged file saved with Ctrl-K s comes back byte for byte" unchanged_file_saves_byte_identical

file_size_limit_is_a_full_disk() {
    local dir="$work/limit"
    mkdir -p "$dir" || return 1
    head -c 8000 /dev/zero | tr '\0' o | fold -w 64 >"$dir/big.txt" && echo >>"$dir/big.txt"
    cp "$dir/big.txt" "$dir/big.orig" || return 1
    printf 'x<Ctrl-K>s' >"$dir/keys"
    # Files of at most 4 KB: the save's write fails, and the editor, which
    # ignores SIGXFSZ, says so instead of being killed. The keys end in the box.
    (ulimit -f 4 && exec "$bin" --headless --size 40x10 --keys "$dir/keys" --dump "$dir/screen" \
        "$dir/big.txt")
    [ $? = 2 ] && grep -q 'Disk full. - Press <Esc>' "$dir/screen" &&
        cmp -s "$dir/big.txt" "$dir/big.orig" && [ -z "$(ls -A "$dir" | grep '^\.')" ]
}
check "a save past the file-size limit: Disk full., the original intact" file_size_limit_is_a_full_disk
