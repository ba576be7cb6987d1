#!/usr/bin/env bash
# The processor time vqrinfo.exe and Wine's console use while the report waits for a key: the
# sample league in an 80 x 50 tmux window under Wine, the first page's wait held for SECONDS
# (default 30). Needs a Windows build (scripts/build-windows.sh) and tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
program=$PWD/build/windows-release/vqrinfo.exe
[ -x "$program" ] || { echo "no $program: run scripts/build-windows.sh first" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vqrinfo-wait.XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all
socket=vqrinfo-wait-$$
finish() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT
cp -r examples/league "$scratch/league"
scripts/wine-run.sh "$WINEPREFIX" cmd /c exit </dev/null >/dev/null 2>&1
tmux -L "$socket" new-session -d -x 80 -y 50 -c "$scratch/league" "wine '$program'; sleep 600"
for _ in $(seq 50); do
    tmux -L "$socket" capture-pane -p | grep -q "VQR Statistics for" && break
    sleep 0.2
done
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The process of this run's Wine prefix among those named so (other Wine runs may be going on).
ours() {
    for pid in $(pgrep -f "$1"); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid" && return
    done
}
program_pid=$(ours 'vqrinfo.exe$')
console_pid=$(ours 'conhost.exe --unix')
before_program=$(ticks "$program_pid") before_console=$(ticks "$console_pid")
sleep "$seconds"
hz=$(getconf CLK_TCK)
echo "over $seconds s of waiting for a key:" \
    "vqrinfo.exe $(( ($(ticks "$program_pid") - before_program) * 1000 / hz )) ms," \
    "Wine's console $(( ($(ticks "$console_pid") - before_console) * 1000 / hz )) ms" \
    "(clock ticks of $(( 1000 / hz )) ms)"
