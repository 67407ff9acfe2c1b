#!/usr/bin/env bash
# Splits one run over the machines listed in HOSTS (one ssh login a line, GNU parallel's
# --sshloginfile format; ":" is this machine) with GNU parallel. Every machine sees the
# documents and OUT at the same place (a shared folder); each processes its shard with
# all its cores and keeps a journal, so that a shard that failed half-way is resumed by
# running this again. The merged report is printed and written to OUT/report.rtf.
# Usage: parallel-ssh.sh HOSTS TASKS.json DOCUMENTS OUT [SHARDS]
set -euo pipefail
hosts=$1 tasks=$2 documents=$3 out=$4
shards=${5:-$(grep -cv '^\s*$' "$hosts")}
mkdir -p "$out"
# One shard per job slot; --jobs 1: each machine runs one shard at a time, with all its
# cores (plenwick-batch's own default). Exit status 1 (a document failed) is no error of
# the shard: its journal says which.
parallel --sshloginfile "$hosts" --jobs 1 --halt never \
  "plenwick-batch --shard {}/$shards --tasks '$tasks' --journal '$out/shard-{}.journal' \
     '$documents' > /dev/null; test \$? -le 1" ::: $(seq 1 "$shards")
plenwick-batch --report-from-json "$out"/shard-*.journal --report "$out/report.rtf"
