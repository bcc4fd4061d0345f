#!/usr/bin/env bash
# Runs every test: a Release build (with the plug-in in JUCE's hosting, jalv, Ardour and
# lv2_validate, and the standalone app's window under xvfb-run), then the tests of the core
# library under AddressSanitizer and UndefinedBehaviorSanitizer, then the tests that cross threads under
# ThreadSanitizer. Prints how long each step took.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# Compiler cache hits across clones of the repository in other folders.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G

jobs="$(nproc)"
timings=()

# step NAME COMMAND...: runs the command and notes how long it took.
step() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    "$@"
    local took=$((SECONDS - start))
    timings+=("$(printf '%-36s %3d min %02d s' "$name" $((took / 60)) $((took % 60)))")
    echo "== $name: $((took / 60)) min $((took % 60)) s"
}

# Printed however the run ends, so a slow or failing step shows in the log.
summary() {
    echo "== Time per step"
    printf '%s\n' "${timings[@]}"
    echo "== In all: $((SECONDS / 60)) min $((SECONDS % 60)) s"
}
trap summary EXIT

configure_and_build() {
    local folder="$1" targets="$2"
    shift 2
    cmake -S . -B "$folder" -G Ninja "$@"
    # shellcheck disable=SC2086 # the targets are one word each
    cmake --build "$folder" --parallel "$jobs" ${targets:+--target $targets}
}

sanitizer_build() {
    configure_and_build "$@" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_TOOLS=OFF
}

step "setup" bash scripts/setup.sh

step "Release build" configure_and_build build "" -DCMAKE_BUILD_TYPE=Release
step "Release tests" ctest --test-dir build --output-on-failure --parallel "$jobs"

# No plug-in format: the instrumented tests reach the same sources through the core library,
# and a plug-in would compile JUCE and every source a second time, which the budget for three
# builds from scratch has no room for (the Release build runs the plug-in in the hosts).
# clang builds this one several times faster than gcc (its runtimes come from
# libclang-rt-14-dev). ThreadSanitizer stays with gcc, whose shared runtime lets the
# allocation-counting tests replace operator new; clang's static one defines it itself.
step "AddressSanitizer build" sanitizer_build build-asan "morvane-tests morvane-threads-tests" \
    -DMORVANE_SANITIZE=address,undefined,float-cast-overflow -DMORVANE_PLUGIN_FORMATS= \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
step "AddressSanitizer tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

step "ThreadSanitizer build" sanitizer_build build-tsan morvane-threads-tests \
    -DMORVANE_SANITIZE=thread -DMORVANE_PLUGIN_FORMATS= -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
step "ThreadSanitizer tests" env TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" -L threads
