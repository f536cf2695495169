#!/usr/bin/env bash
# Installs the Debian packages Touchline needs to build, test, benchmark and fuzz.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang lld libclang-rt-14-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libtinygltf-dev libstb-dev
  fonts-roboto-unhinted fonts-bebas-neue
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  mono-mcs mono-runtime
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev
  sox xvfb xauth xdotool python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
