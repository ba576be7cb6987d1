#!/usr/bin/env bash
# Times whole runs of vqrinfo on the worst-case 255-planet league in each way of writing the
# report out, side by side, against the plain-text mode's whole run (no option, standard output
# redirected to a file): ansi, html, json and csv redirected the same way, and each of the five
# with --output, which also puts the file on the disk (fsync) before renaming it over the old
# one. The ten runs alternate, so that the machine's load falls on all of them alike; each is
# checked first to give a whole report.
# Usage: bench/format-runs.sh [runs] [repeats]   (default 200 runs of each, 3 times)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
repeats=${2:-3}
source bench/worst-league.sh

formats=(text ansi html json csv)
# Redirected, text is the plain-text mode itself: no option at all.
declare -A asOption=([text]= [ansi]=--format=ansi [html]=--format=html [json]=--format=json
    [csv]=--format=csv)
# Whether the file holds a whole report: its last row, its last figures, or a header and 255 rows.
whole() {
    case $1 in
        json) grep -q '"averagePerRealm"' "$2" ;;
        csv) [ "$(wc -l <"$2")" -eq 256 ] ;;
        *) grep -q "Average per Realm" "$2" ;;
    esac
}
for format in "${formats[@]}"; do
    "$program" ${asOption[$format]:+"${asOption[$format]}"} </dev/null >"$format.out"
    "$program" --format=$format --output="$format.file" </dev/null
    if ! whole "$format" "$format.out" || ! cmp -s "$format.out" "$format.file" ||
        compgen -G "*.TXT" >/dev/null; then
        echo "The worst-case league gives no whole report as $format." >&2
        exit 1
    fi
done
echo "Measured on: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), \
$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bytes: text $(wc -c <text.out), ansi $(wc -c <ansi.out), html $(wc -c <html.out)," \
    "json $(wc -c <json.out), csv $(wc -c <csv.out)"

for ((repeat = 1; repeat <= repeats; repeat++)); do
    declare -A redirected=([text]=0 [ansi]=0 [html]=0 [json]=0 [csv]=0)
    declare -A replaced=([text]=0 [ansi]=0 [html]=0 [json]=0 [csv]=0)
    for ((i = 0; i < runs; i++)); do
        for format in "${formats[@]}"; do
            # Bash's own clock in microseconds: reading it starts no process.
            t0=${EPOCHREALTIME/[.,]/}
            "$program" ${asOption[$format]:+"${asOption[$format]}"} </dev/null >"$format.out"
            t1=${EPOCHREALTIME/[.,]/}
            "$program" --format=$format --output="$format.file" </dev/null
            t2=${EPOCHREALTIME/[.,]/}
            redirected[$format]=$((redirected[$format] + t1 - t0))
            replaced[$format]=$((replaced[$format] + t2 - t1))
        done
    done
    # Every figure against the plain-text mode's whole run, redirected to a file.
    awk -v n="$runs" -v r="$repeat" -v t="${redirected[text]}" -v a="${redirected[ansi]}" \
        -v h="${redirected[html]}" -v j="${redirected[json]}" -v c="${redirected[csv]}" \
        -v ot="${replaced[text]}" -v oa="${replaced[ansi]}" -v oh="${replaced[html]}" \
        -v oj="${replaced[json]}" -v oc="${replaced[csv]}" \
        'function f(x) { return sprintf("%.3f ms (%.2f)", x / n / 1e3, x / t) }
        BEGIN {
            printf "repeat %d: plain text %.3f ms a run; ansi %s, html %s, json %s, csv %s;",
                r, t / n / 1e3, f(a), f(h), f(j), f(c)
            printf " with --output: text %s, ansi %s, html %s, json %s, csv %s\n",
                f(ot), f(oa), f(oh), f(oj), f(oc)
        }'
done
