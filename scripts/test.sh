#!/usr/bin/env bash
# Runs every test: a Release build (with the plug-in in JUCE's hosting, jalv, Ardour and
# lv2_validate, and the standalone app's window under xvfb-run), then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the tests that cross threads under
# ThreadSanitizer.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# Compiler cache hits across clones of the repository in other folders.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G

bash scripts/setup.sh

jobs="$(nproc)"

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
# VST3 only: JUCE's prebuilt juce_lv2_helper cannot load an instrumented library to write the
# LV2 bundle's TTL files. morvane-host-tests loads the instrumented VST3 bundle.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMORVANE_SANITIZE=address,undefined,float-cast-overflow -DMORVANE_BUILD_TOOLS=OFF \
      -DMORVANE_PLUGIN_FORMATS=VST3
cmake --build build-asan --parallel "$jobs" --target morvane-tests morvane-host-tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

echo "== ThreadSanitizer (tests that cross threads)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMORVANE_SANITIZE=thread -DMORVANE_BUILD_TOOLS=OFF -DMORVANE_PLUGIN_FORMATS=
cmake --build build-tsan --parallel "$jobs" --target morvane-tests
TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" -L threads
