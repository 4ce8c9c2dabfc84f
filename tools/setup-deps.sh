#!/usr/bin/env bash
# Installs, from Debian's packages only, whatever the build, the game and the tests need and is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsqlite3-dev rapidjson-dev libtinyxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev zlib1g-dev libminizip-dev libcurl4-openssl-dev
  openjdk-17-jdk-headless
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libvorbis-dev libogg-dev libmpg123-dev libmp3lame-dev
  libjpeg62-turbo-dev
  fonts-dejavu-core fonts-droid-fallback
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
