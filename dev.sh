#!/usr/bin/env bash
# Cascade's developer commands, from a clean clone on Debian 12:
#   ./dev.sh run [OPTION]...   install what is missing, build, open Cascade in a window
#   ./dev.sh test              install what is missing, build every configuration, run all tests
#   ./dev.sh build             install what is missing and build build/cascade
#   ./dev.sh web               install what is missing and build the browser page in build-web/dist
set -euo pipefail
cd "$(dirname "$0")"

configure_and_build() { # DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}
# Building and running need neither the tests nor GoogleTest; scripts/test-all.sh
# turns them on again in the same folder.
program_options=(-DCMAKE_BUILD_TYPE=Release -DCASCADE_TESTS=OFF)

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
build)
    scripts/install-deps.sh build
    configure_and_build build "${program_options[@]}"
    ;;
run)
    scripts/install-deps.sh build
    configure_and_build build "${program_options[@]}"
    exec build/cascade "$@"
    ;;
web)
    scripts/install-deps.sh web
    web/build.sh build-web
    echo "Serve it with: python3 -m http.server --bind 127.0.0.1 --directory build-web/dist 8000"
    ;;
test)
    scripts/install-deps.sh test
    exec scripts/test-all.sh
    ;;
*)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
