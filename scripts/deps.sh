#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Only what is missing is installed; sudo is used only when not root.
set -euo pipefail

PKGS=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  libqt6sql6-sqlite libqt6sql6-psql
  libsqlite3-dev libpq-dev libsodium-dev libxlsxwriter-dev libzint-dev libtiff-dev libgl-dev
  fonts-liberation2 fonts-dejavu-core
)
if [[ "${1:-}" == "--test" ]]; then
  PKGS+=(postgresql postgresql-contrib poppler-utils libtiff-tools unzip)
fi

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
