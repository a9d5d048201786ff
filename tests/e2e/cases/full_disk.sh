# A full disk during every command that saves: the file keeps its old text,
# nothing is left beside it, and the editor says "Disk full.". As root the
# disk is a small tmpfs in a private mount namespace; otherwise the
# file-size limit stands in for it; with neither the cases are skipped.

# How writes are made to fail here: "tmpfs", "ulimit", or "" for neither.
full_disk_kind() {
    if [ "$(id -u)" = 0 ] &&
        unshare -m --propagation private sh -c "mount -t tmpfs -o size=64k tmpfs '$work'" 2>/dev/null; then
        echo tmpfs
    elif (ulimit -f 16) 2>/dev/null; then
        echo ulimit
    fi
}
# TAVLO_TEST_DISK=ulimit tries the file-size limit where the tmpfs works too.
disk_kind=${TAVLO_TEST_DISK:-$(full_disk_kind)}

# The keys that type about 28 KB of new text at the top of the file.
make_big_typing() {
    local i line
    line=$(printf 'x%.0s' $(seq 70))
    for i in $(seq 400); do printf '%s<Enter>' "$line"; done
}

# Runs the editor on old.txt (and other.txt) in a folder where the disk is
# full, with the typing and then `keys`. The screen at the end goes to
# $work/full-screen, the names left in the folder to $work/full-left, the
# file's text to $work/full-after.
run_on_full_disk() {
    local keys=$1 disk="$work/disk" script
    rm -rf "$disk" && mkdir -p "$disk"
    printf 'old line %s\n' $(seq 100) >"$work/old.txt"
    script="$work/full.keys"
    { make_big_typing; printf '%s' "$keys"; } >"$script"
    local run="cd '$disk' && cp '$work/old.txt' old.txt && cp '$work/old.txt' other.txt &&
        $bin --headless --dump '$work/full-screen' --keys '$script' old.txt other.txt;
        ls -A >'$work/full-left'; cat old.txt >'$work/full-after'"
    case $disk_kind in
    tmpfs)
        # The tmpfs holds the files and room for a little more, never the new text.
        unshare -m --propagation private bash -c "mount -t tmpfs -o size=64k tmpfs '$disk' &&
            head -c 40000 /dev/zero >'$disk/.filler' && $run" >/dev/null 2>&1
        ;;
    ulimit)
        (ulimit -f 16; bash -c "$run") >/dev/null 2>&1
        ;;
    esac
}

left_only_the_files() {
    local expected='old.txt
other.txt'
    [ "$disk_kind" = tmpfs ] && expected='.filler
old.txt
other.txt'
    [ "$(sort "$work/full-left")" = "$expected" ]
}

saving_on_full_disk_keeps_the_file() {
    run_on_full_disk "$1" || true
    cmp -s "$work/full-after" "$work/old.txt" && left_only_the_files &&
        grep -q 'Disk full\.' "$work/full-screen"
}

if [ -z "$disk_kind" ]; then
    echo "skip full disk: neither a private tmpfs nor a file-size limit can be had here"
else
    check "full disk ($disk_kind), Alt-E: the old text stays, nothing left, Disk full." \
        saving_on_full_disk_keeps_the_file '<Alt-E>'
    check "full disk ($disk_kind), Ctrl-K X: the old text stays, nothing left, Disk full." \
        saving_on_full_disk_keeps_the_file '<Ctrl-K>x'
    check "full disk ($disk_kind), Alt-Y: the old text stays, nothing left, Disk full." \
        saving_on_full_disk_keeps_the_file '<Alt-Y>'
    check "full disk ($disk_kind), Alt-X and Yes: the old text stays, nothing left, Disk full." \
        saving_on_full_disk_keeps_the_file '<Alt-X>y'
    check "full disk ($disk_kind), Ctrl-K D and Yes: the old text stays, nothing left, Disk full." \
        saving_on_full_disk_keeps_the_file '<Ctrl-K>dy'
    check "full disk ($disk_kind), Alt-W over the file: the old text stays, nothing left, Disk full." \
        saving_on_full_disk_keeps_the_file '<Alt-W>old.txt<Enter>o'
fi
