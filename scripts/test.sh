#!/usr/bin/env bash
# Builds and runs every test: the formatting check, a normal build, one under AddressSanitizer
# and UndefinedBehaviorSanitizer, one with Debian's default build flags, the Debian package of the
# normal and the Debian build, an ARM64 build whose tests run under qemu's user-mode emulator (its
# end-to-end tests driven by the normal build's), a short run of every fuzz target, and the
# Windows build's suites under Wine.
#
# Each stage says in one line that it passed, its whole output kept in build/test-logs/STAGE.log;
# a stage that fails shows its messages (without the build's progress lines and the tests that
# passed) and ends the run. The last line says which stages passed and how long it all took.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
passed=()

minutes() {
    local seconds=$1
    if [ "$seconds" -ge 60 ]; then
        echo "$((seconds / 60)) min $((seconds % 60)) s"
    else
        echo "$seconds s"
    fi
}

# The tests a stage's log tells of, as "passed failed skipped" (nothing for a stage without tests):
# the last CTest tally in it, and the tests it lists as skipped.
tally() {
    local log=$1 line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$log" | tail -n 1)
    [ -n "$line" ] || return 0
    local failed total skipped
    failed=$(echo "$line" | sed 's/^.*passed, \([0-9]*\) tests failed.*$/\1/')
    total=$(echo "$line" | sed 's/^.*out of \([0-9]*\)$/\1/')
    skipped=$(grep -Ec '^\s+[0-9]+ - .*\(Skipped\)$' "$log" || true)
    echo "$((total - failed - skipped)) $failed $skipped"
}

# What a passing stage's log says in brief: the tests run and skipped, the fuzz targets' runs,
# the packages' sizes.
summary() {
    local log=$1 counts
    counts=$(tally "$log")
    if [ -n "$counts" ]; then
        read -r passedHere _ skippedHere <<<"$counts"
        echo "$passedHere tests passed$([ "$skippedHere" -eq 0 ] || echo ", $skippedHere skipped")"
    elif grep -q '^== fuzz_.*: clean' "$log"; then
        sed -n 's/^== fuzz_.*: clean, \([0-9]*\) runs.*$/\1/p' "$log" |
            awk '{ runs += $1; targets++ } END { printf "%d targets, %d runs, no finding\n", targets, runs }'
    elif grep -q '^== package: ' "$log"; then
        sed -n 's/^== package: vqrinfo_[^,]*, \([0-9]*\) KiB.*$/\1 KiB/p' "$log" |
            awk '{ sizes = sizes (NR > 1 ? ", " : "") $0 } END { print NR " packages: " sizes }'
    fi
}

# Every stage's tests added up, for the closing line.
testsPassed=0
testsFailed=0
testsSkipped=0
countTests() {
    local counts passedNow failedNow skippedNow
    counts=$(tally "$1")
    [ -n "$counts" ] || return 0
    read -r passedNow failedNow skippedNow <<<"$counts"
    testsPassed=$((testsPassed + passedNow))
    testsFailed=$((testsFailed + failedNow))
    testsSkipped=$((testsSkipped + skippedNow))
}

# The messages of a failed stage: its log without ninja's progress lines and CTest's lines of
# tests started, passed and skipped, the last 300 lines of it at most.
failureExcerpt() {
    grep -Ev '^\[[0-9]+/[0-9]+\] |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(Passed|\*\*\*Skipped) +[0-9.]+ sec$|^\s+[0-9]+ - .*\((Skipped|Disabled)\)$' \
        "$1" | tail -n 300 || true
}

# Runs one stage, its output into its log. It runs in the background so that `set -e` holds
# inside it (a function tested by `if` would run without it).
stage() {
    local name=$1
    shift
    local begun=$SECONDS
    "$@" >"$logs/$name.log" 2>&1 &
    if wait $!; then
        countTests "$logs/$name.log"
        passed+=("$name")
        printf '%-9s passed in %-10s %s\n' "$name" "$(minutes $((SECONDS - begun)))" \
            "$(summary "$logs/$name.log")"
    else
        echo "$name FAILED after $(minutes $((SECONDS - begun))) (whole output: $logs/$name.log):"
        failureExcerpt "$logs/$name.log"
        countTests "$logs/$name.log"
        echo "tests: $testsPassed passed, $testsFailed failed, $testsSkipped skipped"
        echo "test.sh: $name FAILED; passed: ${passed[*]:-none} ($(minutes "$SECONDS"))"
        exit 1
    fi
}

# Configures, builds and tests build/NAME with the given CMake options.
buildAndTest() {
    local name=$1
    shift
    cmake -S . -B "build/$name" -G Ninja "$@"
    cmake --build "build/$name" -j "$jobs"
    ctest --test-dir "build/$name" --output-on-failure -j "$jobs" --timeout 300
}

# A packager's build: Debian's default flags, every option at its default (linked dynamically,
# warnings not errors).
debianBuild() {
    buildAndTest debian -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
}

# The Debian package of the release and of the Debian build, checked, installed and run.
packages() {
    scripts/package-check.sh build/release
    scripts/package-check.sh build/debian
}

stage deps scripts/install-deps.sh test
stage format scripts/check-format.sh
stage release buildAndTest release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQR_STATIC=ON -DVQR_WERROR=ON
stage sanitize buildAndTest sanitize -DCMAKE_BUILD_TYPE=Debug -DVQR_SANITIZE=ON -DVQR_STATIC=ON \
    -DVQR_WERROR=ON
stage debian debianBuild
stage packages packages
stage arm64 buildAndTest arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQR_WERROR=ON \
    --toolchain cmake/toolchains/aarch64-linux-gnu.cmake -DVQR_NATIVE_BUILD="$PWD/build/release"
stage fuzz scripts/fuzz.sh 30
# The Windows build: cross-compiled with mingw-w64, its suites run under Wine.
stage windows scripts/test-windows.sh

echo "tests: $testsPassed passed, $testsFailed failed, $testsSkipped skipped"
echo "test.sh: all passed (${passed[*]}) in $(minutes "$SECONDS")"
