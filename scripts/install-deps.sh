#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
          libssl-dev libzip-dev libzint-dev libpng-dev zlib1g-dev unzip
          libzxing-dev poppler-utils qpdf fonts-urw-base35 zint
          clang libclang-rt-dev clang-format git python3
          # printing on a named printer; the tests run a cupsd of their own
          libcups2-dev cups cups-client)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
