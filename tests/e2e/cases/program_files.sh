# The files that steer the program itself: a name that is no such file ends
# the program at once with one line that says why, and status 2. Memory is
# limited where it can be, so that a read without end fails fast instead of
# filling it.

# The memory limit, in KB: none for a build whose sanitizer reserves more
# address space than that to start at all.
memory_limit=4000000
(ulimit -v "$memory_limit"; "$bin" --version) >/dev/null 2>&1 || memory_limit=unlimited

# A sanitizer build reserves more address space than any such limit allows,
# so it runs without one.
memory_limit=4000000
(ulimit -v "$memory_limit"; "$bin" --version) >/dev/null 2>&1 || memory_limit=unlimited

# Runs the editor headless with these words, memory limited; its status,
# and what it said on standard error, in $work/said.
start_with() {
    (ulimit -v "$memory_limit"; "$bin" --headless "$@" </dev/null >/dev/null 2>"$work/said")
}

refused_with() {
    local pattern=$1 status
    shift
    start_with "$@"
    status=$?
    [ "$status" = 2 ] && [ "$(wc -l <"$work/said")" = 1 ] && grep -qE -- "$pattern" "$work/said"
}

settings_refused_with() {
    local pattern=$1 status
    shift
    TAVLO_SETTINGS=$1 start_with notes.txt
    status=$?
    [ "$status" = 2 ] && [ "$(wc -l <"$work/said")" = 1 ] && grep -qE -- "$pattern" "$work/said"
}

mkdir -p "$work/a-directory"
check "--keys naming a directory: one line, status 2" \
    refused_with 'key script .*a-directory is a directory' --keys "$work/a-directory"
check "--keys /dev/zero: stopped at 16 MB, one line, status 2" \
    refused_with 'key script /dev/zero is larger than 16 MB' --keys /dev/zero
check "--keys naming no file: one line, status 2" \
    refused_with 'key script .*absent cannot be read' --keys "$work/absent"
check "TAVLO_SETTINGS naming a directory: one line, status 2" \
    settings_refused_with 'settings file .*a-directory is a directory' "$work/a-directory"
check "TAVLO_SETTINGS naming /dev/zero: stopped at 16 MB, one line, status 2" \
    settings_refused_with 'settings file /dev/zero is larger than 16 MB' /dev/zero
