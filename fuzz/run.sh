#!/bin/sh
# Builds the design-file reader's fuzzer with clang, outside the program's build, and runs
# it on a working copy of the seed corpus.
#   fuzz/run.sh [seconds] [extra libFuzzer options]   (600 seconds when not given)
# fuzz/run.sh seeds rewrites fuzz/corpus with the program's own writer.
# fuzz/run.sh check runs 2000 inputs from the seed corpus with a fixed seed, as the tests do;
# what it finds goes to a scratch folder, not into the corpus.
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${VIMARO_FUZZ_BUILD:-$here/../build-fuzz}
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "$1" = seeds ]; then
  rm -rf "$here/corpus"
  "$build/make_seeds" "$here/corpus"
  exit 0
fi
if [ "$1" = check ]; then
  found=$(mktemp -d)
  trap 'rm -rf "$found"' EXIT
  mkdir -p "$build/artifacts"
  cd "$build"
  ./fuzz_reader -runs=2000 -seed=1 -dict="$here/reader.dict" -max_len=65536 \
    -artifact_prefix="$build/artifacts/" "$found" "$here/corpus"
  exit 0
fi
seconds=${1:-600}
[ $# -gt 0 ] && shift
mkdir -p "$build/corpus" "$build/artifacts"
cp "$here"/corpus/* "$build/corpus/"
cd "$build"
exec ./fuzz_reader -max_total_time="$seconds" -dict="$here/reader.dict" -max_len=65536 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" "$build/corpus"
