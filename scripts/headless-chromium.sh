#!/usr/bin/env bash
# Runs Debian's chromium in headless mode with the flags that the browser tests and the README's
# screenshot use: a fresh profile of its own, no network traffic of its own, and no sandbox when
# run as root (where chromium refuses to start with one). Its chatter on standard error is shown
# only when it fails.
# Usage: scripts/headless-chromium.sh --dump-dom file:///path/page.html
#        scripts/headless-chromium.sh --screenshot=out.png --window-size=W,H file:///path/page.html
set -euo pipefail
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
    echo "headless-chromium.sh: chromium is not installed (scripts/install-deps.sh test installs it)" >&2
    exit 127
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$profile/data")
if [ "$(id -u)" -eq 0 ]; then
    flags+=(--no-sandbox)
fi
if ! "$browser" "${flags[@]}" "$@" 2>"$profile/errors"; then
    cat "$profile/errors" >&2
    exit 1
fi
