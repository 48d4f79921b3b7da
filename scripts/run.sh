#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# Configured once; later builds re-run the configuration themselves when a CMake file changed.
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANT_TESTS=OFF \
        -DLUMIVANT_BENCH=OFF
fi
cmake --build build --target lumivant | { grep --line-buffered -vx 'ninja: no work to do.' || true; }
exec ./build/lumivant
