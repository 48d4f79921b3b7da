#!/usr/bin/env bash
# usage: bash scripts/install-deps.sh run|test
# Installs the Debian packages that building and running the program need (run), and for
# test also those of the tests, benchmarks and format check, and the decimal-comma locale
# (de_DE.UTF-8) the tests and a trial of the program use.
set -euo pipefail
mode=${1:?usage: install-deps.sh run|test}
# The program's layout relies on DejaVu (windows, splash) and Liberation Sans (the report).
packages=(g++ cmake ninja-build qt6-base-dev libgl1-mesa-dev fonts-dejavu-core fonts-liberation2)
need_locale=0
case "$mode" in
run) ;;
test)
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils python3 xvfb xauth
               locales clang-format)
    locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' || need_locale=1
    ;;
*)
    echo "usage: install-deps.sh run|test" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]} || need_locale)) || exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        again="bash scripts/$mode.sh"
        {
            echo "Some packages that $again needs are missing, and sudo is not available."
            echo "Run these lines as root (in a root shell from 'su -', or each as su -c '<line>'),"
            echo "then run $again again:"
            ((${#missing[@]})) && echo "  apt-get update && apt-get install -y ${missing[*]}"
            ((need_locale)) && echo "  echo \"de_DE.UTF-8 UTF-8\" >> /etc/locale.gen && locale-gen"
        } >&2
        exit 1
    fi
    sudo="sudo"
fi
if ((${#missing[@]})); then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if ((need_locale)); then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi
