#!/usr/bin/env bash
# Builds the Debian package in a configured and built build folder (cpack -G DEB), checks it with
# lintian (any error or warning fails), installs it into a scratch root and checks it: its control
# fields, the installed files, the manual page, and the installed program's --version and
# plain-text report of the installed sample league.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
    echo "usage: scripts/package-check.sh <build-folder>" >&2
    exit 2
fi
build=$(cd "$1" && pwd)

fail() {
    echo "package check: $*" >&2
    exit 1
}

rm -f "$build"/vqrinfo_*.deb
cpackLog=$(cd "$build" && cpack -G DEB 2>&1) || fail "cpack failed:"$'\n'"$cpackLog"
packages=("$build"/vqrinfo_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no single vqrinfo .deb"
deb=${packages[0]}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vqrinfo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version-1" ] || fail "Version is '$(field Version)', not $version-1"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
field Description | grep -q "VANTALLY" || fail "the description does not say what the program is"
depends=$(field Depends)
# A statically linked program needs nothing; a dynamic one needs at least the C library.
if ! readelf --dynamic "$build/src/vqrinfo" | grep -q "(NEEDED)"; then
    [ -z "$depends" ] || fail "a static program depends on '$depends'"
else
    grep -q "libc6" <<<"$depends" || fail "Depends is '$depends', without libc6"
    # Unless the packager asked for the shared C++ runtime, the program carries its own: loading
    # the shared one would cost every run more than its report.
    if ! grep -q "^VQR_SHARED_RUNTIME:BOOL=ON$" "$build/CMakeCache.txt"; then
        ! readelf --dynamic "$build/src/vqrinfo" | grep -qE "\[(libstdc\+\+|libgcc_s)\.so" ||
            fail "the program needs the shared C++ runtime: $(readelf --dynamic "$build/src/vqrinfo" |
                grep "(NEEDED)" | sed 's/.*\[\(.*\)\]/\1/' | tr '\n' ' ')"
    fi
fi

# Debian's own checks, pedantic ones included; the package's overrides say why it differs where it
# does on purpose. Lintian ends with 2 when a hint of the levels given to --fail-on was found.
lintianStatus=0
lintianLog=$(lintian --display-info --display-experimental --pedantic --fail-on error,warning \
    "$deb" 2>&1) || lintianStatus=$?
lintianLog=$(grep -v "^running with root privileges is not recommended!$" <<<"$lintianLog" || true)
[ "$lintianStatus" -eq 0 ] ||
    fail "lintian found errors or warnings (status $lintianStatus):"$'\n'"$lintianLog"
# Lintian gives a missing hardening flag as a note only; the build is to have every one.
! grep -q "^.: vqrinfo: hardening-" <<<"$lintianLog" ||
    fail "the program lacks hardening flags:"$'\n'"$lintianLog"

# dpkg -i into a root of its own, with a database of its own: the machine's stays untouched. The
# libraries the package depends on are the machine's, so they are not looked for in that root.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vqr-package-check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-not-root --force-depends -i "$deb" \
    >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i failed:"$'\n'"$(cat "$scratch/dpkg.log")"
[ "$(dpkg --root="$root" -s vqrinfo | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "dpkg does not list vqrinfo as installed"
export PATH="$root/usr/bin:$PATH"

docs=$root/usr/share/doc/vqrinfo
for file in usr/bin/vqrinfo usr/share/man/man1/vqrinfo.1.gz usr/share/doc/vqrinfo/README.md \
    usr/share/doc/vqrinfo/changelog.gz usr/share/doc/vqrinfo/changelog.Debian.gz \
    usr/share/doc/vqrinfo/copyright usr/share/doc/vqrinfo/examples/sample-league.png \
    usr/share/doc/vqrinfo/vqrinfo-standings.schema.json usr/share/doc/vqrinfo/standings-data.md; do
    [ -f "$root/$file" ] || fail "the package holds no /$file"
done
[ "$(command -v vqrinfo)" = "$root/usr/bin/vqrinfo" ] || fail "vqrinfo is not found on PATH"

shown=$(vqrinfo --version)
[ "$shown" = "vqrinfo $version" ] || fail "--version says '$shown', not 'vqrinfo $version'"

if command -v man >/dev/null 2>&1; then
    page=$(MANWIDTH=80 man -P cat -l "$root/usr/share/man/man1/vqrinfo.1.gz" 2>&1)
    grep -q "^VQRINFO(1)" <<<"$page" || fail "man -l does not render the manual page: $page"
    grep -q "^vqrinfo $version " <<<"$page" || fail "the manual page is not of version $version"
fi

# The installed program on the installed sample league, as a user would run it from the package.
league=$docs/examples/league
for file in VANTALLY.DAT NETWORTH.LST REGIONS.LST SCORE.LST PERREALM.LST; do
    cmp -s "examples/league/$file" "$league/$file" || fail "the installed $file differs from ours"
done
before=$(ls "$league")
report=$(cd "$league" && vqrinfo </dev/null) ||
    fail "the installed program ended with status $? on the sample league"
for line in "VQR Statistics for: " "282 Drownwater                3,598,188" \
    "217!Wyrmhollow                  339,543" "Total for 45 Planets         77,653,350"; do
    grep -qF "$line" <<<"$report" || fail "the report holds no '$line':"$'\n'"$report"
done
[ "$(ls "$league")" = "$before" ] || fail "the run left the league folder changed: $(ls "$league")"

echo "== package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, depends on: ${depends:-nothing}"
[ -z "$lintianLog" ] || echo "lintian's notes:"$'\n'"$lintianLog"
