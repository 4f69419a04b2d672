#!/usr/bin/env bash
# With no display, the window cannot open: the program's own failure path runs on
# the terminal, reads exactly one key there and ends with status 1.
#   no_display_test.sh CASCADE
set -euo pipefail

cascade=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expected=$'Graphics error :Graphics hardware not detected\nPress any key to halt :'

run_without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$cascade" >"$work/out" 2>"$work/err"
}

# One key is read and no more: the rest of the input stays for whoever reads next.
printf 'xyz' >"$work/keys"
status=0
{
    run_without_display || status=$?
    rest=$(cat)
} <"$work/keys"
[ "$status" = 1 ] || { echo "FAIL: exit status $status, not 1" >&2; exit 1; }
[ "$(cat "$work/out")" = "$expected" ] || { echo "FAIL: printed: $(cat "$work/out")" >&2; exit 1; }
[ "$rest" = yz ] || { echo "FAIL: the program read '${rest}' too far" >&2; exit 1; }

# The end of the input counts as the key.
status=0
run_without_display </dev/null || status=$?
[ "$status" = 1 ] || { echo "FAIL: at end of input, exit status $status" >&2; exit 1; }
[ "$(cat "$work/out")" = "$expected" ] || { echo "FAIL: at end of input, printed: $(cat "$work/out")" >&2; exit 1; }

echo "no-display test passed"
