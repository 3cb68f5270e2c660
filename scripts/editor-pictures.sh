#!/usr/bin/env bash
# Opens the plug-in's editor through the test host under a virtual display, on each page and
# collapsed, writes the screenshots into docs/screenshots/ and prints what the editor costs the
# message thread while audio with modulation plays. Pass --cost for the whole table of pages,
# views and scales.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/configure.sh
cmake --build build --target Zolt_VST3 ZoltTestHost --parallel "$(nproc)"

host=build/ZoltTestHost_artefacts/Release/ZoltTestHost
plugin=build/Zolt_artefacts/Release/VST3/Zolt.vst3

# A home of its own: the real settings and presets stay untouched. The editor renders in software
# (the settings file asks for CPU graphics), as it does on a machine without OpenGL.
home="$PWD/build/editor-home"
rm -rf "$home"
mkdir -p "$home/.config/Velmorinth/Zolt" "$home/user"
cat > "$home/.config/Velmorinth/Zolt/Zolt.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="useGL" val="0"/>
</PROPERTIES>
XML
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
export ZOLT_FACTORY_PRESET_DIR="$PWD/presets" ZOLT_USER_PRESET_DIR="$home/user"

# Modulation on every source, so the scopes, arcs and meters move.
modulation=(--set movement=100 --set modEnvDrive=60 --set modLfoTone=50 --set modSeqOut=40 --set modLfoFb=50)

run() {
    xvfb-run -a -s "-screen 0 2800x1400x24" "$host" editor --plugin "$plugin" "${modulation[@]}" "$@"
}

mkdir -p docs/screenshots
names=(modules shape mod)
for page in 0 1 2; do
    run --page "$page" --seconds 1 --screenshot "docs/screenshots/editor-${names[$page]}.png"
done
run --collapsed --seconds 1 --screenshot docs/screenshots/editor-collapsed.png

if [ "${1:-}" = "--cost" ]; then
    for scale in 1 2; do
        for page in 0 1 2; do
            run --page "$page" --scale "$scale" --seconds 10 | tail -n 1
        done
        run --collapsed --scale "$scale" --seconds 10 | tail -n 1
    done
fi
