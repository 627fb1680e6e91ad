#!/usr/bin/env bash
# Regenerates the README's pictures in docs/ from the journey test: the sheet, the board half
# routed, the filled ground plane and gerbv's picture of the top copper.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVIMARO_SANITIZE=ON -DVIMARO_WERROR=ON
cmake --build "$build" --target test_journey runtime_folder
(cd "$build" && ctest -R '^test_journey$' --output-on-failure)
mkdir -p "$root/docs"
cp "$build/journey_sheet.png" "$root/docs/sheet.png"
cp "$build/journey_board_routing.png" "$root/docs/board.png"
cp "$build/journey_plane.png" "$root/docs/plane.png"
cp "$build/journey_gerbv_top.png" "$root/docs/gerber-top.png"
