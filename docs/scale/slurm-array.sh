#!/usr/bin/env bash
# A Slurm job array: one array task per shard, each with the cores it asked for.
#   sbatch --export=ALL,TASKS=/share/tasks.json,DOCUMENTS=/share/docs,OUT=/share/out \
#          docs/scale/slurm-array.sh
# then, when every task has ended:
#   plenwick-batch --report-from-json /share/out/shard-*.journal --report /share/out/report.rtf
# A task that is preempted or requeued resumes from its journal.
#SBATCH --job-name=plenwick
#SBATCH --array=1-3
#SBATCH --cpus-per-task=4
#SBATCH --requeue
set -euo pipefail
: "${TASKS:?}" "${DOCUMENTS:?}" "${OUT:?}"
mkdir -p "$OUT"
status=0
plenwick-batch --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
  --tasks "$TASKS" --journal "$OUT/shard-$SLURM_ARRAY_TASK_ID.journal" \
  "$DOCUMENTS" > /dev/null || status=$?
# 1: some document failed (its journal line says why); anything else is the task's own failure.
[ "$status" -le 1 ]
