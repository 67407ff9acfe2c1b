#!/usr/bin/env bash
# Documents per second of plenwick-batch over copies of Word-saved corpus documents with
# four tasks (replace text, replace font size, word count, letter count), beside the
# native rezip floor and a python-docx script doing the same text replace.
# Usage: bench/speed/run.sh [COUNT]   (default 300)
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-300}
corpus=../shared/corpus
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPLENWICK_BUILD_TESTS=OFF \
  -DPLENWICK_BUILD_GUI=OFF >/dev/null
cmake --build build-release -j2 --target plenwick-batch rezip_floor >/dev/null

work=$(mktemp -d /tmp/plenwick-speed.XXXXXX)
trap 'rm -rf "$work"' EXIT
awk -F'\t' -v n="$count" 'NR==1{for(i=1;i<=NF;i++) if($i=="writer_guess") c=i}
            NR>1 && $c=="word-last-saved" && ++k <= n {print $1}' "$corpus/stats.tsv" > "$work/list"
for tool in engine floor python; do
  mkdir -p "$work/$tool"
  n=0
  while read -r f; do n=$((n + 1)); cp "$corpus/$f" "$work/$tool/$n-$(basename "$f")"; done < "$work/list"
done
docs=$(wc -l < "$work/list")
echo "documents: $docs"

start=$(date +%s.%N)
/usr/bin/time -f "plenwick-batch peak memory: %M KiB" build-release/plenwick-batch \
  --task '{"kind": "tkReplaceText", "FindText": "the", "ReplaceText": "THE"}' \
  --task '{"kind": "tkReplaceFontSize", "Size": 11, "NewSize": 12}' \
  --task '{"kind": "tkWordCount"}' --task '{"kind": "tkLetterCount"}' \
  --json "$work/engine" > "$work/engine.json" || true
end=$(date +%s.%N)
failed=$(grep -c '"status":"failed"' "$work/engine.json" || true)
awk -v s="$start" -v e="$end" -v n="$docs" -v f="$failed" \
  'BEGIN { printf "plenwick-batch: %d documents (%d failed) in %.2f s = %.1f documents/s\n", n, f, e - s, n / (e - s) }'

build-release/bench/speed/rezip_floor "$work"/floor/*
/usr/bin/python3 bench/speed/python_docx_replace.py the THE "$work"/python/*
