#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/configure.sh
cmake --build build --parallel "$(nproc)"

# GUI tests render off-screen; a virtual display covers anything that still asks for one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a ctest --test-dir build --output-on-failure --parallel "$(nproc)"
else
    ctest --test-dir build --output-on-failure --parallel "$(nproc)"
fi
