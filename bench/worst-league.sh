# Sourced by the whole-run benchmarks: builds vqrinfo for them (Release, static, in build/app),
# sets `program` to it, writes the worst-case 255-planet league into a scratch folder that goes
# when the script ends, and makes that folder the current one.
scripts/install-deps.sh
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVQR_STATIC=ON \
    -DVQR_WERROR=ON >/dev/null
cmake --build build/app >/dev/null
program="$PWD/build/app/src/vqrinfo"
league=$(mktemp -d)
trap 'rm -rf "$league"' EXIT
python3 bench/make-worst-league.py "$league"
cd "$league"
