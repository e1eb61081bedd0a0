#!/usr/bin/env bash
# Installs the distribution packages Wildclan builds with, if any are missing.
# Works as root, or as a user through sudo. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libbullet-dev librecast-dev libsdl2-dev libimgui-dev libglm-dev nlohmann-json3-dev libstb-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libopenal-dev
  xvfb xauth libgl1-mesa-dri libgl-dev fonts-dejavu-core
  x11-utils xdotool openbox
)
if [[ "${WC_WITH_FUZZ:-0}" == 1 ]]; then packages+=(clang libclang-rt-14-dev); fi
if [[ "${WC_WITH_XDOTOOL:-0}" == 1 ]]; then packages+=(xdotool); fi  # scripts/record-replays.sh
if [[ "${WC_WITH_FORMAT:-0}" == 1 ]]; then packages+=(clang-format-14); fi  # scripts/format-check.sh
# The browser build: the WebAssembly toolchain, what unpacks and configures the libraries' source
# packages, and a browser for its tests (node and npm come with the machine, or from here).
if [[ "${WC_WITH_WEB:-0}" == 1 ]]; then
  packages+=(emscripten dpkg-dev tcl chromium)
  command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
