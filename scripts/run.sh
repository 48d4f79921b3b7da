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
# Over SSH or on a console Qt would only fail to reach a display; a chosen Qt platform
# (QT_QPA_PLATFORM) is left to Qt.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Built ./build/lumivant, but did not start it: the program needs a desktop session" >&2
    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run bash scripts/run.sh from a terminal" >&2
    echo "of the desktop, or ./build/lumivant with DISPLAY set." >&2
    exit 1
fi
exec ./build/lumivant
