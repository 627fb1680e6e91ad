#!/usr/bin/env bash
# Checks the tree's format, whitespace, include rules and process-state resets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# The format is pinned to Debian 12's clang-format.
wanted_format_version=14
if ! command -v clang-format-$wanted_format_version >/dev/null &&
  ! command -v clang-format >/dev/null; then
  bash "$root/scripts/install-deps.sh" clang-format
fi
format=clang-format-$wanted_format_version
command -v "$format" >/dev/null || format=clang-format

failed=0
fail() {
  echo "stylecheck: $*" >&2
  failed=1
}

version="$("$format" --version | sed -nE 's/.*version ([0-9]+)\..*/\1/p')"
if [ "$version" != "$wanted_format_version" ]; then
  fail "clang-format $wanted_format_version is needed, found: $("$format" --version)"
fi

# The tree's files, committed or not, that are there; outside a checkout, all but the builds.
tree_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "$@" | while IFS= read -r f; do
      [ -f "$f" ] && echo "$f"
    done
  else
    local patterns=()
    for p in "$@"; do patterns+=(-o -path "./$p" -o -name "$p"); done
    [ $# -gt 0 ] || patterns=(-o -true)
    find . -path ./.git -prune -o -path './build*' -prune -o -type f \
      \( -false "${patterns[@]}" \) -print | sed 's|^\./||'
  fi
}
mapfile -t sources < <(tree_files '*.cpp' '*.h')
mapfile -t texts < <(tree_files | grep -v '^fuzz/corpus/')

if [ "$version" = "$wanted_format_version" ] &&
  ! "$format" --dry-run --Werror "${sources[@]}" 2>&1; then
  fail "run clang-format -i on the files above"
fi

# Only text files: grep -I passes over binary ones.
for check in $'\t:a tab' $'\r:a carriage return' ' $:a trailing space'; do
  pattern="${check%%:*}"
  what="${check#*:}"
  if found="$(grep -nIH -- "$pattern" "${texts[@]}")"; then
    echo "$found" >&2
    fail "$what in the lines above"
  fi
done

# src/state is the bottom: it includes only its own headers.
if found="$(grep -nH '^#include "' src/state/*.h src/state/*.cpp | grep -v '#include "state/')"; then
  echo "$found" >&2
  fail "src/state includes something above it"
fi

# Nothing in data or view includes a window, dialog or output header, or shows a box. The
# design-file reader is the exception: while reading it calls into the main window to make
# each document and its tab, and shows its messages.
exceptions=(
  "src/data/xml_sax_handler.cpp:app/prompt.h"
  "src/data/xml_sax_handler.cpp:app/win_main.h"
  "src/data/xml_sax_handler_elements.cpp:app/win_main.h"
)
mapfile -t lower < <(tree_files 'src/data/*' 'src/view/*')
while IFS= read -r hit; do
  file="${hit%%:*}"
  header="$(echo "$hit" | sed -nE 's/.*#include "([^"]+)".*/\1/p')"
  allowed=0
  for e in "${exceptions[@]}"; do
    [ "$e" = "$file:$header" ] && allowed=1
  done
  [ $allowed -eq 1 ] || fail "$file includes $header"
done < <(grep -H -E '^#include "(app|dialogs|outputs)/' "${lower[@]}" || true)
readers="src/data/xml_sax_handler.cpp src/data/xml_sax_handler_elements.cpp"
for file in "${lower[@]}"; do
  case " $readers " in *" $file "*) continue ;; esac
  if grep -qE '\bprompt_[a-z_]+\(|QMessageBox|QFileDialog|QInputDialog' "$file"; then
    fail "$file shows a box or a file dialog"
  fi
done

# Every process-wide variable of src/state is reset by a reset function of its module, and
# reset_process_state() calls every such function.
process_reset="$(sed -n '/^void reset_process_state()/,/^}/p' src/app/process_state.cpp)"
for header in src/state/*.h; do
  source="${header%.h}.cpp"
  bodies=""
  [ -f "$source" ] && bodies="$(sed -n '/^void reset_[a-z_]*()/,/^}/p' "$source")"
  for name in $(sed -nE 's/^extern [^;(]*[ *&]([A-Za-z_][A-Za-z0-9_]*)(\[[^]]*\])?;.*/\1/p' "$header"); do
    grep -qw "$name" <<<"$bodies" || fail "$name ($header) is not reset in $source"
  done
  for reset in $(sed -nE 's/^void (reset_[a-z_]+)\(\);.*/\1/p' "$header"); do
    grep -qE "\b$reset\(\);" <<<"$process_reset" || fail "reset_process_state() does not call $reset"
  done
done

[ $failed -eq 0 ] || exit 1
echo "stylecheck: clean"
