#!/usr/bin/env bash
# Installs the Debian packages Touchline needs to build, test, benchmark and fuzz; with `web`, also
# what the browser build and its tests need (Emscripten, Chromium, node and npm, and the browser
# tests' npm packages from their lock), which a desktop setup leaves out; with `net`, also what the
# online play's bad-network harness needs (network namespaces, vde2's delay, nftables' loss).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build g++ clang clang-tidy lld libclang-rt-14-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libtinygltf-dev libstb-dev
  fonts-roboto-unhinted fonts-bebas-neue
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  mono-mcs mono-runtime
  libsdl2-dev libx11-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev
  libwebsockets-dev
  sox xvfb xauth xdotool python3
)
if [ "${1:-}" = net ]; then
  packages+=(iproute2 vde2 nftables)
fi
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium nodejs)
  # Debian's npm, unless the node installed brings its own.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# The browser tests' packages, exactly as their lock pins them (playwright-core drives Debian's
# Chromium: no browser is downloaded).
installed_version() {
  node -p "require('./tests/web/node_modules/playwright-core/package.json').version" 2>/dev/null || true
}
pinned_version() {
  node -p "require('./tests/web/package-lock.json').packages['node_modules/playwright-core'].version"
}
if [ "${1:-}" = web ] && [ "$(installed_version)" != "$(pinned_version)" ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
