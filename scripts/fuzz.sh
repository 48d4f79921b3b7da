#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given seconds (default 120),
# starting from seeds made of the sample files. Prints each target's coverage at the
# start and at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"; $sudo apt-get install -y -qq clang; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMIVANT_TESTS=OFF -DLUMIVANT_BENCH=OFF
targets=(fuzz_price_loader fuzz_parcel_loader fuzz_settings_file)
cmake --build build-fuzz --target "${targets[@]}"

# Little-endian 16-bit value as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }

seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/fuzz_price_loader "$seeds"/fuzz_parcel_loader "$seeds"/fuzz_settings_file
# Price lists: the version-4 sample, and a version-3 image of the right size made from it.
cp examples/sample-2026-11.plf "$seeds"/fuzz_price_loader/v4.plf
head -c 27302 examples/sample-2026-11.plf > "$seeds"/fuzz_price_loader/v3.plf
printf "$(le16 3)" | dd of="$seeds"/fuzz_price_loader/v3.plf bs=1 seek=8 conv=notrunc status=none
# Parcels: the version-5 sample, and a version-4 file of two old 30-byte lines.
cp examples/sample-parcel.lvx "$seeds"/fuzz_parcel_loader/v5.lvx
{
    printf "LVX$(le16 4)$(le16 2)"
    head -c 203 /dev/zero
    for detail in 0 65535; do
        # weight 1.5, 1 stone, average 1.5, codes 1 2 1, 100 $/ct, no override, single stone
        printf '\x00\x00\xc0\x3f'"$(le16 1)"'\x00\x00\xc0\x3f'"$(le16 1)$(le16 2)$(le16 1)"
        printf '\x00\x00\xc8\x42'"$(le16 0)"'\x00\x00\x00\x00'"$(le16 0)$(le16 $detail)"
    done
} > "$seeds"/fuzz_parcel_loader/v4.lvx
printf '[a]\nx=1\ny="two"\n[b]\nx=3,5\ny=old\n' > "$seeds"/fuzz_settings_file/keys.ini

# Longer than the largest valid price list (65,496 bytes), so every size check is passed.
max_len=70000
# An input slower than this is reported as a hang instead of waiting libFuzzer's default 20 minutes.
timeout=5
# The parcel target loads and saves through files: in memory where the machine has a tmpfs.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus-$target"
    mkdir -p "$corpus"
    log="build-fuzz/$target.log"
    "./build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=$max_len -timeout=$timeout -print_final_stats=1 \
        "$corpus" "$seeds/$target" 2>&1 | tee "$log" | grep -E "INITED|DONE|ERROR|SUMMARY" || true
    echo "$target: start $(grep -m1 -o 'INITED cov: [0-9]*' "$log" || echo '?'); end $(grep -o 'DONE *cov: [0-9]*' "$log" | tail -1 || echo '?')"
    if grep -q "ERROR: libFuzzer\|SUMMARY: .*Sanitizer" "$log"; then
        echo "$target found a crash or a slow input" >&2
        exit 1
    fi
done
