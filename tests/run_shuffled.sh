#!/usr/bin/env bash
# Runs the unit suite in one process in a shuffled order, or one share of it.
# Usage: run_shuffled.sh QUORVEX_TESTS SEED_VARIABLE [SHARD SHARDS]
# The seed is the value of the named environment variable, or a new one when
# it is unset. With SHARD and SHARDS the process runs share SHARD (from 0) of
# SHARDS: gtest deals the tests out in their declared order, then shuffles
# each share with the seed. The seed is printed first, with the command that
# repeats the order.
set -euo pipefail
program=${1:?usage: run_shuffled.sh QUORVEX_TESTS SEED_VARIABLE [SHARD SHARDS]}
variable=${2:?usage: run_shuffled.sh QUORVEX_TESTS SEED_VARIABLE [SHARD SHARDS]}
seed=${!variable:-$((RANDOM % 99999 + 1))}
share=""
if (($# >= 4)); then
  export GTEST_SHARD_INDEX=$3 GTEST_TOTAL_SHARDS=$4
  share="GTEST_SHARD_INDEX=$3 GTEST_TOTAL_SHARDS=$4 "
fi
echo "$variable=$seed: $share$program --gtest_shuffle --gtest_random_seed=$seed"
exec "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
