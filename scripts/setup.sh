#!/usr/bin/env bash
# Installs the dependencies, then configures and builds one CMake preset (default: release). The
# `web` preset's extra dependencies (Emscripten, Chromium, node) are installed with it only.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/install-deps.sh "$([ "$preset" = web ] && echo web)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
