#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the default data need.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-multimedia-dev
  libcurl4-openssl-dev libgtest-dev
  python3-aiosmtpd poppler-utils xvfb xauth witalian fonts-dejavu-core mythes-it
  hyphen-it libhyphen-dev xdotool imagemagick qt6-translations-l10n openssl
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
