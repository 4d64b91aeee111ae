#!/usr/bin/env bash
# Runs one end-to-end case: a real program in a fresh temporary directory.
#
#   runner.sh BUILD_DIR CASE_DIR
#
# The case directory holds:
#   command          the program and its arguments, one line (the program is looked up in BUILD_DIR)
#   stdin            optional: the standard input (none: /dev/null)
#   in/              optional: files copied into the working directory first
#   expected.out     the expected standard output
#   expected.status  optional: the expected exit status (default 0; 134 for an abort)
#   expected/        optional: files the run must leave, compared byte for byte
#                    (a file NAME.hex is compared with `od -An -tx1 -v` of NAME)
# Lines that depend on the date, the user or the host are masked in the output before the
# comparison: the user name (with the blanks that pad it) and host name become <USER> and
# <HOST>, dates dd/mm/yy become <DATE>. Nothing else is masked.
set -u
build=$(cd "$1" && pwd)
case_dir=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
# The directory goes with the case; with MESH_KEEP_TEST_FILES set, a failing case keeps it.
fail=1
trap 'if [ "$fail" -ne 0 ] && [ -n "${MESH_KEEP_TEST_FILES:-}" ]; then
          echo "test files kept in $work" >&2
      else rm -rf "$work"; fi' EXIT

[ -d "$case_dir/in" ] && cp -r "$case_dir/in/." "$work/"
read -r prog args < "$case_dir/command"
input=/dev/null
[ -f "$case_dir/stdin" ] && input="$case_dir/stdin"

cd "$work"
# The programs take the user name from USER: give them the one the masking uses.
USER=${USER:-$(id -un 2>/dev/null)}
export USER
# shellcheck disable=SC2086
ASAN_OPTIONS=detect_leaks=0 "$build/$prog" $args < "$input" > "$work/.stdout" 2> "$work/.stderr"
status=$?

mask() {
    local user host
    user=${USER:-$(id -un 2>/dev/null)}
    host=$(hostname 2>/dev/null || true)
    sed -E -e "s#[0-9]{2}/[0-9]{2}/[0-9]{2}#<DATE>#g" \
        ${user:+-e "s#${user} *#<USER>#g"} ${host:+-e "s#${host}#<HOST>#g"}
}

fail=0
expected_status=0
[ -f "$case_dir/expected.status" ] && expected_status=$(cat "$case_dir/expected.status")
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    fail=1
fi
if ! diff -u "$case_dir/expected.out" <(mask < "$work/.stdout"); then
    echo "standard output differs (above: - expected, + actual)"
    fail=1
fi
if [ -d "$case_dir/expected" ]; then
    for f in "$case_dir/expected"/*; do
        name=$(basename "$f")
        if [[ $name == *.hex ]]; then
            real=${name%.hex}
            if ! diff -u "$f" <(od -An -tx1 -v "$work/$real" 2>&1); then
                echo "file $real differs"
                fail=1
            fi
        elif ! diff -u "$f" "$work/$name"; then
            echo "file $name differs"
            fail=1
        fi
    done
fi
if [ $fail -ne 0 ]; then
    echo "--- standard error:"
    cat "$work/.stderr"
fi
exit $fail
