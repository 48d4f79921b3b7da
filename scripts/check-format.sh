#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/ or fuzz/ differs from what clang-format
# makes of it with the repository's .clang-format, and names those files.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    exit 0
fi
mapfile -t drifting < <(grep -o '^[^:]*\.\(cpp\|h\):[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u)
if ((${#drifting[@]} == 0)); then
    echo "$report" >&2
    exit 1
fi
echo "These files are not formatted; format them with clang-format -i:" >&2
printf '  %s\n' "${drifting[@]}" >&2
exit 1
