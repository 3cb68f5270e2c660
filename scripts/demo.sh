#!/usr/bin/env bash
# Builds Zolt.vst3, installs it (and the factory presets), then renders the demo signal through
# the installed plug-in with the project's test host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/configure.sh
cmake --build build --target Zolt_VST3 ZoltTestHost --parallel "$(nproc)"

vst3_dir="${HOME}/.vst3"
mkdir -p "$vst3_dir"
rm -rf "$vst3_dir/Zolt.vst3"
cp -r build/Zolt_artefacts/Release/VST3/Zolt.vst3 "$vst3_dir/"
echo "Installed $vst3_dir/Zolt.vst3"

if [ -d presets ]; then
    factory="/opt/Velmorinth/Zolt/Presets"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo mkdir -p "$factory"
    $sudo cp -r presets/. "$factory/"
    echo "Installed the factory presets into $factory"
fi

build/ZoltTestHost_artefacts/Release/ZoltTestHost render "$PWD/build/demo-out.wav" --plugin "$vst3_dir/Zolt.vst3"
echo "The demo output is build/demo-out.wav"
