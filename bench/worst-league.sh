# Sourced by the whole-run benchmarks: builds vqrinfo for them and installs a copy, sets `program`
# to that copy, writes the worst-case 255-planet league into a scratch folder that goes
# when the script ends, and makes that folder the current one. With `build` set to "default" the
# program is what a plain `cmake -S . -B build/default` builds (the README's install commands: no
# option at all, the program linked dynamically to the C library); else the static Release build
# in build/app. The installed copy is what runs, as a user runs it: the same bytes run from the
# build tree, as the linker wrote them, start measurably slower (the kernel holds a file written in
# small pieces in small pages), which would count against the program what is the build's.
scripts/install-deps.sh
if [ "${build:-static}" = default ]; then
    cmake -S . -B build/default >/dev/null
    cmake --build build/default --target vqrinfo -j "$(nproc)" >/dev/null
    built=build/default
else
    cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVQR_STATIC=ON \
        -DVQR_WERROR=ON >/dev/null
    cmake --build build/app >/dev/null
    built=build/app
fi
league=$(mktemp -d)
trap 'rm -rf "$league"' EXIT
# Copied as an installation copies it.
install -D -m 755 "$built/src/vqrinfo" "$league/installed/bin/vqrinfo"
program="$league/installed/bin/vqrinfo"
python3 bench/make-worst-league.py "$league"
cd "$league"
