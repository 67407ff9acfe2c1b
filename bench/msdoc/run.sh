#!/usr/bin/env bash
# Count-only runs over copies of the corpus's Word 97-2003 documents: plenwick-batch with
# the built-in reader against the LibreOffice provider (bench/office's office_bench), in
# documents per second and peak memory. Word 6.0/95 files, which the reader hands to
# LibreOffice, are left out of both so that both runs see the same documents.
# Usage: bench/msdoc/run.sh [BUILD_DIR] [READER_ROUNDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-20}"
cmake --build "$build" --target plenwick-batch doc_counts office_bench >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/docs"
cp "$root/../shared/corpus/doc/"*.doc "$work/docs/"
chmod u+w "$work/docs"/*
# Files the reader does not read are for LibreOffice alone.
{ "$build/bench/msdoc/doc_counts" "$work/docs"/*.doc || true; } | awk -F'\t' 'NR > 1 && $8 != "" {print $1}' |
  while read -r f; do rm -f "$f"; done
count=$(ls "$work/docs" | wc -l)
echo "documents: $count"

tasks=(--task '{"kind":"tkWordCount","IncludeNotes":true}' --task '{"kind":"tkLetterCount"}')
# The reader: the whole program, all rounds in one go (a round is one process).
start=$(date +%s.%N)
for ((i = 0; i < rounds; ++i)); do
  /usr/bin/time -f "%M" -o "$work/rss.$i" "$build/plenwick-batch" "${tasks[@]}" "$work/docs" >/dev/null
done
end=$(date +%s.%N)
peak=$(sort -n "$work"/rss.* | tail -1)
awk -v n="$count" -v r="$rounds" -v s="$start" -v e="$end" -v p="$peak" 'BEGIN {
  printf "reader: %d rounds of %d documents in %.2f s: %.1f documents/s (program start included); peak memory %.1f MiB\n",
         r, n, e - s, n * r / (e - s), p / 1024 }'

# LibreOffice, as every .doc was counted before the reader.
# (The peak /usr/bin/time gives covers the office too: office_bench waits for it.)
/usr/bin/time -f "office_bench peak memory %M KiB" \
  "$build/bench/office/office_bench" "$work/docs" 1 tkWordCount,tkLetterCount
