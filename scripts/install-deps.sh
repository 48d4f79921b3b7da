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

# Absolute paths and no single quotes: every line also runs as su -c '<line>', whose PATH
# (/usr/local/bin:/usr/bin:/bin) has no sbin. The locale line uncomments the entry or adds
# it once, so running it again changes nothing.
install_line="apt-get update && apt-get install -y ${missing[*]}"
locale_line='sed -i "s/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/" /etc/locale.gen &&'
locale_line+=' { grep -q "^de_DE.UTF-8 UTF-8" /etc/locale.gen ||'
locale_line+=' echo "de_DE.UTF-8 UTF-8" >> /etc/locale.gen; } && /usr/sbin/locale-gen'

if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    again="bash scripts/$mode.sh"
    if ((${#missing[@]} && need_locale)); then
        what="Some packages and the de_DE.UTF-8 locale that $again needs are missing"
    elif ((${#missing[@]})); then
        what="Some packages that $again needs are missing"
    else
        what="The de_DE.UTF-8 locale that $again needs is missing"
    fi
    {
        echo "$what, and sudo is not available."
        echo "Run these lines as root (in a root shell from 'su -', or each as su -c '<line>'),"
        echo "then run $again again:"
        ((${#missing[@]})) && echo "  $install_line"
        ((need_locale)) && echo "  $locale_line"
    } >&2
    exit 1
fi
run_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        bash -c "$1"
    else
        sudo bash -c "$1"
    fi
}
if ((${#missing[@]})); then
    run_as_root "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${missing[*]}"
fi
if ((need_locale)); then
    run_as_root "$locale_line >/dev/null"
fi
