#!/usr/bin/env bash
# Runs the whole unit suite in one process in a shuffled order.
# Usage: run_shuffled.sh QUORVEX_TESTS SEED_VARIABLE
# The seed is the value of the named environment variable, or a new one when
# it is unset; it is printed first, with the command that repeats the order.
set -euo pipefail
program=${1:?usage: run_shuffled.sh QUORVEX_TESTS SEED_VARIABLE}
variable=${2:?usage: run_shuffled.sh QUORVEX_TESTS SEED_VARIABLE}
seed=${!variable:-$((RANDOM % 99999 + 1))}
echo "$variable=$seed: $program --gtest_shuffle --gtest_random_seed=$seed"
exec "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
