#!/usr/bin/env bash
# Cross-builds the Qt-free layers (automation, util, textstats, engine, com) and their tests
# for 64-bit Windows with mingw-w64, then runs the tests under Wine in a private prefix,
# without a display. Installs its packages when they are missing.
# Usage: scripts/test-windows.sh   (build and Wine prefix in build-windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
jobs=$(nproc 2>/dev/null || echo 2)
toolchain=$root/cmake/toolchain-mingw64.cmake
# -O1 without debug information takes half the compile time of -O2 -g; enough for tests.
build_type=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG")

# The same packages as scripts/install-deps --windows.
packages=(cmake g++-mingw-w64-x86-64-posix wine wine64 googletest)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# GoogleTest from Debian's sources, built once for the target.
gtest=$out/googletest-install
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    "${build_type[@]}" -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$out/googletest" -j"$jobs" >/dev/null
  cmake --install "$out/googletest" >/dev/null
fi

cmake -S . -B "$out/plenwick" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPLENWICK_WINDOWS_PREFIX="$gtest" \
  "${build_type[@]}" -DPLENWICK_WERROR=ON -DPLENWICK_BUILD_GUI=OFF \
  -DPLENWICK_BUILD_BENCH=OFF "-DPLENWICK_LAYERS=automation;util;textstats;engine;com" >/dev/null
cmake --build "$out/plenwick" -j"$jobs"

# Wine: a prefix of our own, no display, quiet except for DLLs that cannot be loaded.
export WINEPREFIX=$out/wineprefix
export WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true  # whatever an interrupted run left in this prefix
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# The prefix is made or updated in a session of its own, which must end before the tests:
# COM in the session that booted the prefix has no running object table.
timeout 300 wine wineboot -i </dev/null >/dev/null 2>&1
timeout 120 wineserver -w || true
# Then a persistent server, and Wine's services started here with their output sent away
# so that they do not hold CTest's output open.
wineserver -p
timeout 120 wine wineboot </dev/null >/dev/null 2>&1

ctest --test-dir "$out/plenwick" --output-on-failure --timeout 300
