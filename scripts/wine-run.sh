#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh DEFAULT-PREFIX PROGRAM [ARGUMENTS...].
# The prefix is WINEPREFIX when it is set, else DEFAULT-PREFIX. A prefix that is not ready yet is
# made first, once, also when several programs start at the same moment (parallel tests).
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-$1}"
shift
export WINEDEBUG=-all
ready="$WINEPREFIX/.vqrinfo-ready"
if [ ! -e "$ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -e "$ready" ]; then
            # Wine's notes on making the prefix (and on 32-bit Wine) are no program's output.
            wine wineboot --init >/dev/null 2>&1
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
