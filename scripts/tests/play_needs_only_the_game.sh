#!/usr/bin/env bash
# scripts/play installs only what the game needs, so its preset must configure
# without the companions' and the tests' packages: each is made unfindable, and
# a lookup of any of them would fail the configuration.
# Usage: play_needs_only_the_game.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
unfindable=()
for package in GTest CLI11 nlohmann_json X11; do
    unfindable+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON")
done
cmake -S "$source" --preset play -B "$work/build" "${unfindable[@]}" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; echo "the play preset needs more than the game's packages"; exit 1; }
echo "the play preset configures without GTest, CLI11, nlohmann_json and X11"
