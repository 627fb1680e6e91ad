#!/usr/bin/env bash
# Checks the style, installs what is missing, builds with the sanitizers and runs every test
# headless, then a short run of the reader's fuzzer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/stylecheck.sh"
bash "$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVIMARO_SANITIZE=ON -DVIMARO_WERROR=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# The reader's fuzzer, built with clang apart from the rest, so that it cannot rot unnoticed.
VIMARO_FUZZ_BUILD="$root/build/fuzz" sh "$root/fuzz/run.sh" check
