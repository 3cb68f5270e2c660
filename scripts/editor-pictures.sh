#!/usr/bin/env bash
# Opens the plug-in's editor through the test host under a virtual display, on each page and
# collapsed, writes the screenshots into docs/screenshots/ and prints what the editor costs the
# message thread while audio with modulation plays. Pass --cost for the whole table of pages,
# views and scales, playing and at rest, each case its cheapest of three runs; --cost REV adds the
# same figures for the plug-in of the commit REV (built from its sources in build/cost-REV), each
# run of a case right after the other build's, so both come from one run on the same machine.
set -euo pipefail
cd "$(dirname "$0")/.."

cost=""
against=""
if [ "${1:-}" = "--cost" ]; then
    cost=yes
    against="${2:-}"
fi

bash scripts/install-deps.sh
bash scripts/configure.sh
cmake --build build --target Zolt_VST3 ZoltTestHost --parallel "$(nproc)"

host=build/ZoltTestHost_artefacts/Release/ZoltTestHost
plugin=build/Zolt_artefacts/Release/VST3/Zolt.vst3

# The other commit's plug-in, from a copy of its sources; the test host stays this one, which
# measures any build of the plug-in the same way.
if [ -n "$against" ]; then
    rev=$(git rev-parse --short "$against^{commit}")
    base="$PWD/build/cost-$rev"
    if [ ! -d "$base/build/Zolt_artefacts/Release/VST3/Zolt.vst3" ]; then
        rm -rf "$base"
        mkdir -p "$base/src"
        git archive "$rev" | tar -x -C "$base/src"
        cmake -S "$base/src" -B "$base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLT_BUILD_TESTS=OFF -DZOLT_BUILD_TOOLS=OFF
        cmake --build "$base/build" --target Zolt_VST3 --parallel "$(nproc)"
    fi
    against_plugin="$base/build/Zolt_artefacts/Release/VST3/Zolt.vst3"
fi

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

if [ -z "$cost" ]; then
    exit 0
fi

# "CPU (frames a second)" of one 10-second opening with the given plug-in; at rest only the CPU,
# since the window then shows no frames.
measure() {
    local with=$1
    shift
    local out cpu fps
    out=$(plugin="$with" run --seconds 10 "$@")
    echo "$out" | tail -n 1 >&2
    cpu=$(echo "$out" | sed -n 's/.*: editor \([0-9.]*\) % of one core.*/\1/p')
    fps=$(echo "$out" | sed -n 's/the window showed \([0-9.]*\) frames a second/\1/p')
    case " $* " in
        *" --stopped "*) echo "$cpu" ;;
        *) echo "$cpu${fps:+ ($(printf '%.0f' "$fps"))}" ;;
    esac
}

# Of two measurements, the one that cost less CPU: the machine's other work only ever adds.
cheaper() {
    if [ -z "$1" ] || awk "BEGIN { exit !(${2%% *} < ${1%% *}) }"; then echo "$2"; else echo "$1"; fi
}

# Every case three times, the two builds one after the other each time; a cell is its case's
# cheapest run.
runs=3
views=("--page 0" "--page 1" "--page 2" "--collapsed")
labels=("Modules page" "Shape page" "Mod page" "collapsed")
declare -A cell
for scale in 1 2; do
    for v in 0 1 2 3; do
        for mode in playing stopped; do
            args=(${views[$v]} --scale "$scale")
            [ "$mode" = stopped ] && args+=(--stopped)
            before="" now=""
            for ((r = 0; r < runs; ++r)); do
                [ -n "$against" ] && before=$(cheaper "$before" "$(measure "$against_plugin" "${args[@]}")")
                now=$(cheaper "$now" "$(measure "$plugin" "${args[@]}")")
            done
            cell[$v,$scale,$mode]="${before:+$before → }$now"
        done
    done
done

echo
[ -n "$against" ] && echo "Each cell: $rev → this build."
echo "| view | scale 1 playing | scale 1 at rest | scale 2 playing | scale 2 at rest |"
echo "|---|---|---|---|---|"
for v in 0 1 2 3; do
    echo "| ${labels[$v]} | ${cell[$v,1,playing]} | ${cell[$v,1,stopped]} | ${cell[$v,2,playing]} | ${cell[$v,2,stopped]} |"
done
