# Sourced by the whole-run benchmarks: builds vqrinfo for them, sets `program` to it, writes the
# worst-case 255-planet league into a scratch folder that goes when the script ends, and makes that
# folder the current one. With `build` set to "default" the program is what a plain
# `cmake -S . -B build/default` builds (the README's install commands: no option at all, the
# program linked dynamically to the C library); else the static Release build in build/app.
scripts/install-deps.sh
if [ "${build:-static}" = default ]; then
    cmake -S . -B build/default >/dev/null
    cmake --build build/default --target vqrinfo -j "$(nproc)" >/dev/null
    program="$PWD/build/default/src/vqrinfo"
else
    cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVQR_STATIC=ON \
        -DVQR_WERROR=ON >/dev/null
    cmake --build build/app >/dev/null
    program="$PWD/build/app/src/vqrinfo"
fi
league=$(mktemp -d)
trap 'rm -rf "$league"' EXIT
python3 bench/make-worst-league.py "$league"
cd "$league"
