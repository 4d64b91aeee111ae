#!/usr/bin/env bash
# Runs every example of one guide (a doc/*.md file), so that the guide cannot drift from the
# programs. Usage: run_guide.sh BUILD_DIR GUIDE.md
#
# What a guide may hold, read in document order:
#   ```grid2x        a complete command file (title line ... FIN), run by grid2x as
#   ```grid3x        E, the file, F on standard input; the same for grid3x;
#   ```plotmx        the standard input of one plotmx run;
#   ```sh            shell commands run by bash -e (to write a binary file, for instance);
#   ```file NAME     a file written as NAME before the runs that follow (a B file's script, a
#                    file that LIRE or an INTR needs, ...).
# Adding " fails" to the info string of a run (```grid2x fails) marks an example that shows an
# error: it must end with a non-zero exit status. Every other run must exit with status 0 and
# print no line that begins with " %%" or "FATAL" (the rows of '%' of the viewer's device banner
# are no error lines). No run may report a sanitizer fault.
# A line <!-- expect: REGEX --> after a run states a fact of its listing: some line of what
# that run printed must match the extended regular expression REGEX; <!-- expect-not: REGEX -->
# states that no line does.
# Fenced blocks with any other info string (none, text, console, ...) are not run.
#
# All the runs of one guide share one temporary directory, so that a later example may read a
# mesh that an earlier one saved; the directory is removed at the end, whatever happens.
set -euo pipefail

build=$(cd "$1" && pwd)
guide=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/steps" "$work/run"

# Cut the guide into numbered steps: steps/list holds "number kind argument line" per step,
# steps/N the body of block N.
awk -v dir="$work/steps" '
    function flush() { close(body) }
    !inblock && /^```/ {
        info = $0; sub(/^```+[ \t]*/, "", info); sub(/[ \t]+$/, "", info)
        n = split(info, w, /[ \t]+/)
        kind = n ? w[1] : ""
        if (kind == "grid2x" || kind == "grid3x" || kind == "plotmx" || kind == "sh" ||
            kind == "file") {
            step++
            arg = (n > 1) ? w[2] : ((kind == "file") ? "?" : "-")
            printf "%03d %s %s %d\n", step, kind, arg, NR >> (dir "/list")
            body = sprintf("%s/%03d", dir, step)
            printf "" > body
            inblock = 1; run = 1
        } else {
            inblock = 1; run = 0
        }
        next
    }
    inblock && /^```+[ \t]*$/ { if (run) flush(); inblock = 0; next }
    inblock { if (run) print >> body; next }
    /^<!-- expect(-not)?: .* -->[ \t]*$/ {
        re = $0; sub(/^<!-- /, "", re); sub(/ -->[ \t]*$/, "", re)
        check = re; sub(/: .*/, "", check); sub(/^[^:]*: /, "", re)
        step++
        printf "%03d %s - %d\n", step, check, NR >> (dir "/list")
        printf "%s\n", re > sprintf("%s/%03d", dir, step)
        close(sprintf("%s/%03d", dir, step))
    }
    END { if (inblock) { print "unclosed fenced block" > "/dev/stderr"; exit 1 } }
' "$guide"

fail() {
    echo "$(basename "$guide"):$line: $*" >&2
    if [ -n "${out:-}" ] && [ -f "$out" ]; then
        echo "---- last 40 lines of the listing ----" >&2
        tail -n 40 "$out" >&2
    fi
    exit 1
}

runs=0
out=
[ -f "$work/steps/list" ] || { echo "$(basename "$guide"): no example to run" >&2; exit 1; }
while read -r step kind arg line; do
    body="$work/steps/$step"
    case $kind in
    file)
        [ "$arg" != "?" ] && [ "${arg#*/}" = "$arg" ] || fail "file block needs a plain file name"
        cp "$body" "$work/run/$arg"
        continue
        ;;
    expect)
        [ -n "$out" ] || fail "expect before any run"
        grep -Eq -- "$(cat "$body")" "$out" || fail "no line of the listing matches: $(cat "$body")"
        continue
        ;;
    expect-not)
        [ -n "$out" ] || fail "expect-not before any run"
        if grep -Eq -- "$(cat "$body")" "$out"; then fail "a line of the listing matches: $(cat "$body")"; fi
        continue
        ;;
    esac
    [ "$arg" = "-" ] || [ "$arg" = "fails" ] || fail "unknown mark '$arg' of a $kind block"
    out="$work/out-$step.txt"
    runs=$((runs + 1))
    status=0
    case $kind in
    grid2x | grid3x)
        cp "$body" "$work/run/exemple-$step.cmd"
        (cd "$work/run" && printf 'E\nexemple-%s.cmd\nF\n' "$step" |
            timeout 900 "$build/$kind" >"$out" 2>&1) || status=$?
        rm -f "$work/run/exemple-$step.cmd"
        ;;
    plotmx)
        (cd "$work/run" && timeout 900 "$build/plotmx" <"$body" >"$out" 2>&1) || status=$?
        ;;
    sh)
        (cd "$work/run" && PATH="$build:$PATH" timeout 900 bash -e "$body" >"$out" 2>&1) ||
            status=$?
        ;;
    esac
    if grep -Eq 'Sanitizer|runtime error:' "$out"; then fail "the $kind run reported a fault"; fi
    if [ "$arg" = "fails" ]; then
        [ "$status" -ne 0 ] || fail "the $kind run marked 'fails' ended with status 0"
    else
        [ "$status" -eq 0 ] || fail "the $kind run ended with status $status"
        if grep -Eq '^( %%([^%]|$)|FATAL)' "$out"; then fail "the $kind run printed an error line"; fi
    fi
done <"$work/steps/list"
echo "$(basename "$guide"): $runs runs passed"
