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

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup-deps: these packages are missing and sudo is not installed; run this once as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
# Through env, because sudo resets the environment: apt must never stop to ask a question.
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
