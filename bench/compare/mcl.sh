#!/usr/bin/env bash
# The README's comparison with MCL ("Choosing parameters"): runs MCL (Debian
# package 'mcl', not a dependency of the program) on the network each dataset
# reads as, at a few inflations, and scores its clusters against the same
# reference complexes with the program's own measures (score_clusters);
# times a full `tune` (default grid) on each dataset and prints its summary.
#
#   bash bench/compare/mcl.sh            # every dataset
#   DATASETS="dip biogrid" bash bench/compare/mcl.sh
#
# Environment: BUILD (default build), JOBS (default 2; also tune's -j),
# INFLATIONS (default "1.4 2 3 4 5"), PPI_SHARED_DATA (default ../shared/data).
# MCL's clusters of fewer than 3 members (mostly single proteins) are left out
# of the measures (--min-size 3), as the tuned settings leave out pieces
# under 3 members; the figures with every cluster are printed beside them.
set -euo pipefail
export LC_ALL=C

cd "$(dirname "$0")/../.."
root=$PWD
build=${BUILD:-build}
jobs=${JOBS:-2}
inflations=${INFLATIONS:-1.4 2 3 4 5}
shared=${PPI_SHARED_DATA:-$root/../shared/data}
datasets=${DATASETS:-dip biogrid krogan-core string}
case $build in /*) ;; *) build=$root/$build ;; esac

if ! command -v mcl > /dev/null; then
    echo "mcl.sh: mcl is missing (Debian package 'mcl': apt-get install mcl)" >&2
    exit 1
fi
cmake --build "$build" -j"$jobs" --target ppi-complexes score_clusters > /dev/null
program=$build/ppi-complexes
scorer=$build/score_clusters
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs of a dataset, as the program's options.
inputs() {
    case $1 in
        string)
            echo --ppi "$shared/raw/string/4932.protein.physical.links.detailed.v12.0.txt.gz" --min-score 700 \
                --go "$shared/biogrid/go.txt" --reference "$shared/biogrid/truecomplex.txt" ;;
        *)
            echo --ppi "$shared/$1/ppi.txt" --go "$shared/$1/go.txt" --reference "$shared/$1/truecomplex.txt" ;;
    esac
}

# One measure from a --metrics table.
measure() { awk -F'\t' -v key="$2" '$1 == key { print $2 }' "$1"; }

echo "mcl: $(mcl --version 2>&1 | head -n 1)"
for dataset in $datasets; do
    # shellcheck disable=SC2207
    args=($(inputs "$dataset"))
    folder=$work/$dataset
    mkdir -p "$folder"
    # The network exactly as the program reads it, as MCL's label pairs.
    "$program" "${args[@]}" --quiet --no-warnings --output "$folder/results.txt" --write-network "$folder/network.abc"
    echo
    echo "== $dataset: $(wc -l < "$folder/network.abc") interactions"
    printf '  %-10s %9s %9s %9s %9s   %s\n' inflation clusters na_f accuracy mmr "na_f (every cluster)"
    for inflation in $inflations; do
        out=$folder/mcl-$inflation.txt
        mcl "$folder/network.abc" --abc -I "$inflation" -te "$jobs" -V all -o "$out" 2> /dev/null
        "$scorer" "$out" "${args[@]}" --no-warnings --min-size 3 > "$folder/metrics.tsv"
        "$scorer" "$out" "${args[@]}" --no-warnings > "$folder/metrics-all.tsv"
        printf '  %-10s %9s %9.3f %9.3f %9.3f   %.3f\n' "$inflation" "$(awk 'NF >= 3' "$out" | wc -l)" \
            "$(measure "$folder/metrics.tsv" na_f_measure)" "$(measure "$folder/metrics.tsv" accuracy)" \
            "$(measure "$folder/metrics.tsv" mmr)" "$(measure "$folder/metrics-all.tsv" na_f_measure)"
    done
    echo "  tune (default grid, 5 folds, seed 1, -j$jobs):"
    (
        cd "$folder"
        /usr/bin/time -f '  tune: %e s wall, %U s user + %S s system' \
            "$program" tune "${args[@]}" --no-warnings -j"$jobs" 2>&1 | sed 's/^/    /'
    )
done
