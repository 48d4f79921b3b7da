#!/usr/bin/env bash
# Builds the loader fuzz targets with clang and runs each for the given seconds (default 120).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"; $sudo apt-get install -y -qq clang; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMIVANT_TESTS=OFF -DLUMIVANT_BENCH=OFF
cmake --build build-fuzz --target fuzz_price_loader fuzz_parcel_loader
for target in fuzz_price_loader fuzz_parcel_loader; do
    corpus="build-fuzz/corpus-$target"
    mkdir -p "$corpus"
    "./build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
