# SIGKILL at any moment of a large save leaves the old text or the new one,
# never a mix and never a part; the temporary file a killed save may leave
# goes at the next save of the file.

# A 16 MB file of numbered lines, in $work/big.old; the save puts "NEW" first.
make_big_file() {
    [ -s "$work/big.old" ] && return
    seq -f 'line %.0f of the big file, with some text after it' 1 300000 >"$work/big.old"
    { printf 'NEW'; cat "$work/big.old"; } >"$work/big.new"
}

# The editor saving big.txt in the background; its process id in $saver.
start_saving() {
    printf 'NEW<Alt-E>' >"$work/save.keys"
    "$bin" --headless --keys "$work/save.keys" big.txt </dev/null >/dev/null 2>&1 &
    saver=$!
}

# In a subshell of its own: it works inside $work.
killed_save_leaves_old_or_new() (
    make_big_file
    cd "$work" || exit 1
    # One save run whole, to learn how long one takes here.
    cp big.old big.txt
    start=$(date +%s%N)
    start_saving
    wait "$saver"
    took=$((($(date +%s%N) - start) / 1000000))
    cmp -s big.txt big.new || exit 1
    for round in $(seq 10); do
        cp big.old big.txt
        delay=$((RANDOM % (took + 1)))
        start_saving
        sleep "$(awk "BEGIN { print $delay / 1000 }")"
        kill -KILL "$saver" 2>/dev/null
        wait "$saver" 2>/dev/null
        if ! cmp -s big.txt big.old && ! cmp -s big.txt big.new; then
            echo "     round $round, killed after $delay ms: big.txt is neither"
            exit 1
        fi
    done
    # A save that ends removes what the killed ones left.
    cp big.old big.txt
    start_saving
    wait "$saver"
    cmp -s big.txt big.new && [ -z "$(ls -A | grep -F '.big.txt.tavlo-')" ]
)
check "SIGKILL at random moments of a 16 MB save: old or new text, leftovers gone at the next save" \
    killed_save_leaves_old_or_new
