#!/usr/bin/env bash
# Runs the input/output self-check in a fresh directory: it must end with its success line,
# exit with status 0 and leave nothing behind in the current directory.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
TMPDIR="$work" "$build/selfcheck" >out.txt
tail -n 1 out.txt | grep -qx ' SELFCHECK: EVERYTHING WRITTEN WAS READ BACK AS WRITTEN'
if grep -q 'DIFFERENT\|FAILED' out.txt; then exit 1; fi
test "$(ls -A "$work")" = "out.txt"
