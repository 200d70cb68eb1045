#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window program in the current folder.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/setup.sh"
cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$src/build" -j"$(nproc)"
exec "$src/build/kolom"
