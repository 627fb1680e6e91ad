#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, if missing; or,
# with package names as arguments, those packages.
set -euo pipefail
# clang and its runtime libraries build the reader's fuzzer (fuzz/), which the tests run.
# libxml2's HTML parser reads info texts; libthai gives the toolkit's line breaking Thai words.
packages=(cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools zlib1g-dev libxml2-dev libthai0
  famfamfam-silk hershey-fonts-data fonts-dejavu-core gerbv poppler-utils clang libclang-rt-dev)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
