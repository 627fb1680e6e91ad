#!/usr/bin/env bash
# Installs what is missing, builds the program, lays out its runtime folder and starts it there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVIMARO_TESTS=OFF -DVIMARO_BENCH=OFF
cmake --build "$build" --target vimaro runtime_folder
cd "$build/runtime"
exec "$build/vimaro" "$@"
