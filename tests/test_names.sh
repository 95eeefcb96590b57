#!/usr/bin/env bash
# Every CTest name in BUILD_DIR is one that can be typed, looked up and kept:
# letters, digits and _ . : / + - only, and no case numbered instead of named
# (".../0", "<0>"), which happens when a table of cases has no name generator.
# Usage: test_names.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1 build=$2

names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[[ -n $names ]] || { echo "no tests listed in $build"; exit 1; }
bad=$(grep -Ev '^[A-Za-z0-9_.:/+-]+$' <<<"$names" || true)
numbered=$(grep -E '/[0-9]+$|<[0-9]+>' <<<"$names" || true)
[[ -z $bad && -z $numbered ]] || {
    [[ -z $bad ]] || printf 'names with other characters:\n%s\n' "$bad"
    [[ -z $numbered ]] || printf 'cases numbered instead of named:\n%s\n' "$numbered"
    exit 1
}
echo "$(wc -l <<<"$names") test names, each readable"
