#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs every test,
# then runs the tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# The tests run with a private TMPDIR that must be empty when they end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/check-format.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/tmp" "$scratch/runtime"
# Qt wants a private runtime folder; a bare account or a CI container has none.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch/runtime}

run_tests() {
    TMPDIR="$scratch/tmp" ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$jobs"
    if [ -n "$(ls -A "$scratch/tmp")" ]; then
        echo "The tests in $1 left these behind in their TMPDIR:" >&2
        (cd "$scratch/tmp" && find . -mindepth 1 | sort) >&2
        exit 1
    fi
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANT_TESTS=ON \
    -DLUMIVANT_BENCH=ON -DLUMIVANT_WERROR=ON
cmake --build build -j "$jobs"
run_tests build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMIVANT_SANITIZE=ON \
    -DLUMIVANT_BENCH=OFF -DLUMIVANT_WERROR=ON
cmake --build build-sanitize -j "$jobs"
run_tests build-sanitize
