#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/configure.sh
cmake --build build --parallel "$(nproc)"

# GUI tests render off-screen; a virtual display covers anything that still asks for one.
run_ctest()
{
    if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
        xvfb-run -a ctest --output-on-failure --parallel "$(nproc)" "$@"
    else
        ctest --output-on-failure --parallel "$(nproc)" "$@"
    fi
}

run_ctest --test-dir build

# The engine and state tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, in
# a build of their own. Without link-time optimisation there: it would double the link time of a
# build that only runs the tests.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLT_SANITIZE=ON
cmake --build build-sanitize --target ZoltTests --parallel "$(nproc)"
# The processor as a whole, its modulation, state and display feeds, and the input stage.
suites=$(grep -ho '^TEST[_FP]* *([A-Za-z0-9_]*' tests/engine/*.cpp tests/engine/modulation/*.cpp tests/engine/state/*.cpp \
    tests/engine/displays/*.cpp tests/engine/stages/InputStageTests.cpp | sed 's/.*(//' | sort -u | paste -sd '|')
run_ctest --test-dir build-sanitize -R "^($suites)\\."
