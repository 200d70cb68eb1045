#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/setup.sh"
cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLOM_WERROR=ON
cmake --build "$src/build" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$src/build" --output-on-failure -j"$(nproc)"
