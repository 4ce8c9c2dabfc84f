#!/usr/bin/env bash
# The two entry points of the project: "play" builds and runs the game, "test" builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 8)

build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
}

case "${1:-}" in
play)
    ./tools/setup-deps.sh
    build default
    shift
    exec ./build/default/desktop/tessarin "$@"
    ;;
test)
    ./tools/setup-deps.sh
    build default
    ctest --preset default -j "$jobs"
    # The same suite under AddressSanitizer + UndefinedBehaviorSanitizer. The JVM's own signal
    # handling and its allocations kept until exit do not mix with the sanitizers' runtime, so the tests
    # that start a JVM are left out here and the preset switches the Java part off for the rest.
    build asan
    ctest --preset asan -j "$jobs" -LE jvm
    ;;
*)
    echo "usage: $0 play [game options] | test" >&2
    exit 2
    ;;
esac
