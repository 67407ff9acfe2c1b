#!/usr/bin/env bash
# Measures the LibreOffice provider on copies of the corpus's Word 97-2003 documents:
# documents per second, office start time and peak office memory.
# Usage: bench/office/run.sh [BUILD_DIR] [ROUNDS] [TASKS]   (TASKS: see office_bench.cpp)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-1}"
cmake --build "$build" --target office_bench >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/../shared/corpus/doc/"*.doc "$work/"
chmod u+w "$work"/*
"$build/bench/office/office_bench" "$work" "$rounds" ${3:+"$3"}
