#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and a
# decimal-comma locale (de_DE.UTF-8) to try the program and its tests in.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev libgl1-mesa-dev libgtest-dev libgmock-dev
          libbenchmark-dev poppler-utils python3 xauth xvfb fonts-liberation2 locales
          fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
need_locale=0
locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' || need_locale=1
((${#missing[@]} || need_locale)) || exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: some packages or the de_DE.UTF-8 locale are missing, and sudo is not available." >&2
        echo "Run these lines as root, then run this script again:" >&2
        ((${#missing[@]})) && echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        ((need_locale)) && echo "  echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen && locale-gen" >&2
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
