#!/usr/bin/env bash
# Whole-run benchmark: builds the release program and the kernel benchmarks,
# times complete quiet runs on the shared datasets and on generated networks,
# times the reading of gzipped inputs against `gzip -dc FILE | wc -w`, then
# runs the kernel benchmarks.
#
# Environment:
#   BUILD            build directory (default: build)
#   JOBS             parallel build jobs (default: 2)
#   BENCH_RUNS       timed runs per dataset (default: 5)
#   BENCH_HUGE=1     also time the huge generated network (slow to make and run)
#   BENCH_MIN_TIME   --benchmark_min_time of the kernel benchmarks (default: 0.05)
#   PPI_SHARED_DATA  folder of the shared datasets (default: ../shared/data)
#
# Wall times are medians over the runs; a run counts only if it exits with 0,
# and every run of a dataset must write the same results.txt.
set -euo pipefail
export LC_ALL=C  # byte-wise wc, and a '.' in EPOCHREALTIME

cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build}
jobs=${JOBS:-2}
runs=${BENCH_RUNS:-5}
huge=${BENCH_HUGE:-0}
min_time=${BENCH_MIN_TIME:-0.05}
shared=${PPI_SHARED_DATA:-$root/../shared/data}
case $build in /*) ;; *) build=$root/$build ;; esac

if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
    echo "run_bench: BENCH_RUNS must be a whole number of at least 1, not '$runs'" >&2
    exit 2
fi
if [ ! -x /usr/bin/time ]; then
    echo "run_bench: /usr/bin/time is missing (Debian package 'time')" >&2
    exit 1
fi

# ---- build

bench_programs=()
for source in bench/*.cpp; do
    name=${source##*/}
    bench_programs+=("${name%.cpp}")
done
echo "== building the release program and ${#bench_programs[@]} benchmark programs in $build"
cmake -S . -B "$build" --log-level=WARNING -DCMAKE_BUILD_TYPE=Release -DPPI_BUILD_BENCH=ON
if grep -q '^PPI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "run_bench: warning: $build is a sanitizer build; its timings say little" >&2
fi
# Not a sub-make of `make bench`: no jobserver hand-off, no directory chatter.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL cmake --build "$build" -j"$jobs" --target ppi-complexes "${bench_programs[@]}"
program=$build/ppi-complexes

# ---- inputs: the shared datasets, then generated networks (made once)

names=()
dirs=()
notes=()
for name in yeast-hq krogan-core dip biogrid human-pips; do
    if [ -f "$shared/$name/ppi.txt" ] && [ -f "$shared/$name/go.txt" ]; then
        names+=("$name")
        dirs+=("$shared/$name")
    else
        notes+=("$name: not found in $shared (set PPI_SHARED_DATA)")
    fi
done

presets=(yeast human)
if [ "$huge" = 1 ]; then presets+=(huge); fi
for preset in "${presets[@]}"; do
    out=$build/bench-data/$preset
    if [ ! -f "$out/ppi.txt" ] || [ ! -f "$out/go.txt" ] || [ ! -f "$out/truecomplex.txt" ]; then
        if ! command -v python3 >/dev/null; then
            notes+=("generated $preset: skipped, python3 is needed to make it")
            continue
        fi
        echo "== generating the $preset network into $out (once; later runs reuse it)"
        rm -rf "$out.partial"
        python3 bench/make_network.py --preset "$preset" "$out.partial"
        rm -rf "$out"
        mv "$out.partial" "$out"
    fi
    names+=("generated $preset")
    dirs+=("$out")
done
if [ "$huge" != 1 ]; then notes+=("generated huge: skipped (BENCH_HUGE=1 adds it)"); fi

# Every dataset runs plain ('-q'); biogrid and the generated human network
# run again with the HTML report (rows "NAME --report", beside biogrid's
# plain row for the report's cost; SOURCE_DATE_EPOCH set, so that every run
# must write the same page too).
run_args=()
for i in "${!names[@]}"; do run_args+=(""); done
for i in "${!names[@]}"; do
    case ${names[$i]} in
    biogrid | "generated human")
        names+=("${names[$i]} --report")
        dirs+=("${dirs[$i]}")
        run_args+=("--report report.html")
        ;;
    esac
done

# One reference of 1,000,000 names (every protein of the generated yeast
# network, then names outside it) is every complex's best reference: the
# report marks each complex's members found in it, and must cost about what
# the table does (rows "1e6-name reference --tsv" and "... --report").
yeast=$build/bench-data/yeast
big=$build/bench-data/big-reference
if [ -f "$yeast/ppi.txt" ]; then
    if [ ! -f "$big/truecomplex.txt" ]; then
        rm -rf "$big.partial"
        mkdir -p "$big.partial"
        cp "$yeast/ppi.txt" "$yeast/go.txt" "$big.partial/"
        awk 'BEGIN { RS = "[ \t\n\r\v\f]+" }
             length($0) && !($0 in seen) { seen[$0]; printf "%s%s", (n++ ? " " : ""), $0 }
             END { for (k = n; k < 1000000; k++) printf " outside%07d", k; printf "\n" }' \
            "$yeast/ppi.txt" > "$big.partial/truecomplex.txt"
        rm -rf "$big"
        mv "$big.partial" "$big"
    fi
    names+=("1e6-name reference --tsv" "1e6-name reference --report")
    dirs+=("$big" "$big")
    run_args+=("--tsv table.tsv" "--report report.html")
fi

# ---- timing helpers

work=$(mktemp -d "${TMPDIR:-/tmp}/ppi-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

now_us() {
    if [ -n "${EPOCHREALTIME:-}" ]; then
        local t=$EPOCHREALTIME
        echo "${t/./}"
    else
        date +%s%6N
    fi
}

# median of the numbers given, as milliseconds from microseconds
median_ms() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'
}

# Runs a command under /usr/bin/time -v in the current directory; sets
# last_us (wall time), last_kb (peak RSS) and last_status. Standard output
# is dropped, standard error kept in $work/stderr.
timed() {
    local start end
    start=$(now_us)
    if /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr"; then
        last_status=0
    else
        last_status=$?
    fi
    end=$(now_us)
    last_us=$((end - start))
    last_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
}

# proteins (distinct names) and interactions (pairs as listed) of ppi.txt,
# with white space as the program sees it
network_counts() {
    awk 'BEGIN { RS = "[ \t\n\r\v\f]+" }
         length($0) { words++; if (!($0 in seen)) { seen[$0]; names++ } }
         END { printf "%d %d\n", names, words / 2 }' "$1"
}

# ---- whole runs

echo
echo "== whole runs: '$program -q' (and '-q --report report.html'), $runs runs each; load average $(cut -d' ' -f1-3 /proc/loadavg)"
row() { printf '%-26s %9s %12s %10s %12s %9s %7s  %s\n' "$@"; }
row dataset proteins interactions "median ms" "peak RSS MB" "wc -w ms" ratio check
failed=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    dir=${dirs[$i]}
    run_dir=$work/run
    rm -rf "$run_dir"
    mkdir -p "$run_dir"
    files=(ppi.txt go.txt)
    if [ -f "$dir/truecomplex.txt" ]; then files+=(truecomplex.txt); fi
    for f in "${files[@]}"; do cp "$dir/$f" "$run_dir/"; done
    read -r proteins interactions < <(network_counts "$run_dir/ppi.txt")

    program_us=()
    floor_us=()
    peak_kb=0
    check=ok
    first_sum=
    cd "$run_dir"
    read -r -a extra <<< "${run_args[$i]}"
    with_report=0
    case " ${run_args[$i]} " in *" --report "*) with_report=1 ;; esac
    for ((r = 1; r <= runs; r++)); do
        rm -f results.txt report.html table.tsv
        SOURCE_DATE_EPOCH=1765584000 timed "$program" -q "${extra[@]}"
        if [ "$last_status" -ne 0 ]; then
            check="exit $last_status"
            sed 's/^/    /' "$work/stderr" >&2
            break
        fi
        if [ ! -f results.txt ]; then
            check="no results.txt"
            break
        fi
        program_us+=("$last_us")
        if ((last_kb > peak_kb)); then peak_kb=$last_kb; fi
        sum=$(cksum < results.txt)
        if [ "$with_report" = 1 ]; then
            if [ ! -f report.html ]; then
                check="no report.html"
                break
            fi
            sum="$sum $(cksum < report.html)"
        fi
        if [ -z "$first_sum" ]; then
            first_sum=$sum
        elif [ "$sum" != "$first_sum" ]; then
            check="results.txt or report.html differs in run $r"
        fi
        timed wc -w "${files[@]}"
        floor_us+=("$last_us")
    done
    cd "$root"

    if [ "$check" != ok ]; then
        failed=1
    fi
    if [ ${#program_us[@]} -eq 0 ]; then
        row "$name" "$proteins" "$interactions" - - - - "$check"
        continue
    fi
    program_ms=$(median_ms "${program_us[@]}")
    floor_ms=$(median_ms "${floor_us[@]}")
    ratio=$(awk -v p="$program_ms" -v f="$floor_ms" 'BEGIN { if (f > 0) printf "%.1f", p / f; else print "-" }')
    rss_mb=$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f", kb / 1024 }')
    if [ "$check" = ok ] && [ "$with_report" = 1 ]; then
        check="ok, report $(awk -v b="$(stat -c %s "$run_dir/report.html")" 'BEGIN { printf "%.2f MB", b / 1e6 }')"
    fi
    row "$name" "$proteins" "$interactions" "$program_ms" "$rss_mb" "$floor_ms" "$ratio" "$check"
done
for note in "${notes[@]}"; do echo "  ($note)"; done

# ---- the record's outputs: a run with --tsv --json --graphml --clusters
# against the same run without them, alternating, on biogrid and the
# generated human network. The limits the outputs must stay within: 1.5x on
# biogrid, 2x on the generated human network.

echo
echo "== record outputs: '-q --tsv --json --graphml --clusters' against '-q', $runs runs each, alternating"
recrow() { printf '%-18s %12s %15s %7s %7s  %s\n' "$@"; }
recrow dataset "plain ms" "with outputs ms" ratio limit check
for i in "${!names[@]}"; do
    case ${names[$i]} in biogrid) limit=1.5 ;; "generated human") limit=2.0 ;; *) continue ;; esac
    dir=${dirs[$i]}
    run_dir=$work/record
    rm -rf "$run_dir"
    mkdir -p "$run_dir"
    for f in ppi.txt go.txt truecomplex.txt; do if [ -f "$dir/$f" ]; then cp "$dir/$f" "$run_dir/"; fi; done
    plain_us=()
    with_us=()
    check=ok
    cd "$run_dir"
    for ((r = 1; r <= runs; r++)); do
        timed "$program" -q
        if [ "$last_status" -ne 0 ]; then check="exit $last_status"; break; fi
        plain_us+=("$last_us")
        timed "$program" -q --tsv t.tsv --json r.json --graphml n.graphml --clusters c.txt
        if [ "$last_status" -ne 0 ]; then check="exit $last_status"; sed 's/^/    /' "$work/stderr" >&2; break; fi
        with_us+=("$last_us")
    done
    cd "$root"
    if [ ${#with_us[@]} -eq 0 ]; then
        failed=1
        recrow "${names[$i]}" - - - "$limit" "$check"
        continue
    fi
    plain_ms=$(median_ms "${plain_us[@]}")
    with_ms=$(median_ms "${with_us[@]}")
    ratio=$(awk -v p="$with_ms" -v f="$plain_ms" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "-" }')
    if [ "$check" = ok ] && awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r > l) }'; then check="over the limit"; fi
    recrow "${names[$i]}" "$plain_ms" "$with_ms" "$ratio" "$limit" "$check"
done

# ---- interaction weights: the generated human network as a weighted edge
# list (weights 0.150 to 0.999, as STRING's scores divided by 1000), run with
# '--weights' against the same file without it, alternating. The limit: 1.2.

echo
echo "== weights: '-q --weights' against '-q' on a weighted edge list, $runs runs each, alternating; limit 1.2"
recrow dataset "plain ms" "weights ms" ratio limit check
for i in "${!names[@]}"; do
    [ "${names[$i]}" = "generated human" ] || continue
    dir=${dirs[$i]}
    run_dir=$work/weights
    rm -rf "$run_dir"
    mkdir -p "$run_dir"
    cp "$dir/go.txt" "$dir/truecomplex.txt" "$run_dir/"
    awk 'BEGIN { RS = "[ \t\n\r\v\f]+" }
         length($0) { if (n++ % 2) printf " %s %.3f\n", $0, (150 + (n * 7919) % 850) / 1000; else printf "%s", $0 }' \
        "$dir/ppi.txt" > "$run_dir/ppi.txt"
    plain_us=()
    with_us=()
    check=ok
    cd "$run_dir"
    for ((r = 1; r <= runs; r++)); do
        timed "$program" -q
        if [ "$last_status" -ne 0 ]; then check="exit $last_status"; break; fi
        plain_us+=("$last_us")
        timed "$program" -q --weights
        if [ "$last_status" -ne 0 ]; then check="exit $last_status"; sed 's/^/    /' "$work/stderr" >&2; break; fi
        with_us+=("$last_us")
    done
    cd "$root"
    if [ ${#with_us[@]} -eq 0 ]; then
        failed=1
        recrow "generated human" - - - 1.2 "$check"
        continue
    fi
    plain_ms=$(median_ms "${plain_us[@]}")
    with_ms=$(median_ms "${with_us[@]}")
    ratio=$(awk -v p="$with_ms" -v f="$plain_ms" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "-" }')
    if [ "$check" = ok ] && awk -v r="$ratio" 'BEGIN { exit !(r > 1.2) }'; then check="over the limit"; failed=1; fi
    recrow "generated human" "$plain_ms" "$with_ms" "$ratio" 1.2 "$check"
done

# ---- the Python module: on biogrid, the network from an in-memory pandas
# DataFrame, annotations and references from their files, the run and
# results.txt written, in one Python process (bench/python_bench.py), against
# the program's whole run on the same files. The limit: 1.3x the program.

echo
echo "== Python module: DataFrame network + find_complexes + results.txt against '-q', $runs runs each; limit 1.3"
pyrow() { printf '%-18s %12s %14s %12s %7s %7s  %s\n' "$@"; }
pyrow dataset "program ms" "module ms" "find ms" ratio limit check
python=${PPI_PYTHON_EXECUTABLE:-/usr/bin/python3}
if ! env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL cmake --build "$build" -j"$jobs" --target python_module >/dev/null 2>&1; then
    echo "  (skipped: the module is not configured in $build; run 'make python' first)"
else
    for i in "${!names[@]}"; do
        [ "${names[$i]}" = biogrid ] || continue
        dir=${dirs[$i]}
        run_dir=$work/python
        rm -rf "$run_dir"
        mkdir -p "$run_dir/module"
        for f in ppi.txt go.txt truecomplex.txt; do cp "$dir/$f" "$run_dir/"; done
        cd "$run_dir"
        program_us=()
        check=ok
        for ((r = 1; r <= runs; r++)); do
            timed "$program" -q
            if [ "$last_status" -ne 0 ]; then check="exit $last_status"; break; fi
            program_us+=("$last_us")
        done
        cd "$root"
        if [ "$check" = ok ] && figures=$(PYTHONPATH="$build/python" "$python" bench/python_bench.py "$run_dir" "$runs" \
            "$run_dir/module" "$run_dir/results.txt" 2>"$work/stderr"); then
            read -r module_ms find_ms <<< "$figures"
            program_ms=$(median_ms "${program_us[@]}")
            ratio=$(awk -v p="$module_ms" -v f="$program_ms" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "-" }')
            if awk -v r="$ratio" 'BEGIN { exit !(r > 1.3) }'; then check="over the limit"; failed=1; fi
            pyrow biogrid "$program_ms" "$module_ms" "$find_ms" "$ratio" 1.3 "$check"
        else
            [ "$check" = ok ] && check="python_bench failed: $(head -1 "$work/stderr")"
            failed=1
            pyrow biogrid - - - - 1.3 "$check"
        fi
    done
fi

# ---- compressed inputs: reading a gzipped file as the program reads any
# input (input_reading_bench --read: unpack, decode, walk the words) against
# `gzip -dc FILE | wc -w` on the same file; both are whole processes, and the
# word count must agree with a plain one. The generated networks are gzipped once beside
# their plain files; the real samples are the downloads in $shared/raw.

echo
echo "== reading gzipped inputs: 'input_reading_bench --read FILE' against 'gzip -dc FILE | wc -w', $runs runs each"
gzrow() { printf '%-52s %9s %11s %10s %14s %7s  %s\n' "$@"; }
gzrow input "gzip MB" "unpacked MB" "median ms" "gzip|wc -w ms" ratio check
gz_inputs=()
for i in "${!names[@]}"; do
    case ${names[$i]} in generated\ *) ;; *) continue ;; esac
    for f in ppi.txt go.txt; do
        if [ ! -f "${dirs[$i]}/$f.gz" ]; then gzip -c "${dirs[$i]}/$f" > "${dirs[$i]}/$f.gz.partial" && mv "${dirs[$i]}/$f.gz.partial" "${dirs[$i]}/$f.gz"; fi
        gz_inputs+=("${dirs[$i]}/$f.gz")
    done
done
if [ -d "$shared/raw" ]; then
    while IFS= read -r f; do gz_inputs+=("$f"); done < <(find "$shared/raw/" -name '*.gz' -type f | sort)
else
    echo "  (real samples: $shared/raw not found)"
fi
reader=$build/input_reading_bench
for f in "${gz_inputs[@]}"; do
    shown=${f#"$build/bench-data/"}
    shown=${shown#"$shared/"}
    program_us=()
    floor_us=()
    check=ok
    for ((r = 1; r <= runs; r++)); do
        timed "$reader" --read "$f"
        if [ "$last_status" -ne 0 ]; then check="exit $last_status"; sed 's/^/    /' "$work/stderr" >&2; break; fi
        program_us+=("$last_us")
        timed sh -c 'gzip -dc "$1" | wc -w' sh "$f"
        floor_us+=("$last_us")
    done
    if [ ${#program_us[@]} -eq 0 ]; then
        failed=1
        gzrow "$shown" - - - - - "$check"
        continue
    fi
    # The words counted independently: wc -w in the C locale leaves out words of
    # bytes above 0x7F alone (Complex Portal's lone dashes), awk does not.
    words_read=$("$reader" --read "$f")
    words_plain=$(gzip -dc "$f" | awk 'BEGIN { RS = "[ \t\n\r\v\f]+" } length($0) { n++ } END { print n + 0 }')
    if [ "$words_read" != "$words_plain" ]; then check="words $words_read, awk $words_plain"; failed=1; fi
    stored_mb=$(awk -v b="$(stat -c %s "$f")" 'BEGIN { printf "%.1f", b / 1048576 }')
    unpacked_mb=$(gzip -dc "$f" | wc -c | awk '{ printf "%.1f", $1 / 1048576 }')
    program_ms=$(median_ms "${program_us[@]}")
    floor_ms=$(median_ms "${floor_us[@]}")
    ratio=$(awk -v p="$program_ms" -v f="$floor_ms" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "-" }')
    gzrow "$shown" "$stored_mb" "$unpacked_mb" "$program_ms" "$floor_ms" "$ratio" "$check"
done

# ---- reading downloaded networks

# A generated STRING links file of 1,000,000 rows ('.detailed' columns, both
# orders of every pair), plain and gzipped: reading it into the network, as a
# run does, against `wc -w` (or `gzip -dc | wc -w`) on the same file.
string_dir=$build/bench-data/string
string_file=$string_dir/string.links.txt
if [ ! -f "$string_file" ] || [ ! -f "$string_file.gz" ]; then
    if command -v python3 >/dev/null && command -v gzip >/dev/null; then
        echo
        echo "== generating 1,000,000 STRING rows into $string_dir (once; later runs reuse them)"
        rm -rf "$string_dir.partial"
        python3 bench/make_network.py --proteins 6500 --interactions 500000 --string-links "$string_dir.partial"
        gzip -6 -c "$string_dir.partial/string.links.txt" > "$string_dir.partial/string.links.txt.gz"
        rm -rf "$string_dir"
        mv "$string_dir.partial" "$string_dir"
    fi
fi
if [ -f "$string_file" ] && [ -f "$string_file.gz" ]; then
    echo
    echo "== reading downloaded networks: median of $runs runs; limit: 1.5 x the word count"
    netrow() { printf '%-22s %9s %10s %14s %7s  %s\n' "$@"; }
    netrow file MB "read ms" "word count ms" ratio check
    csv=$work/network_reading.csv
    PPI_BENCH_NETWORK_FILES="$string_file:$string_file.gz" "$build/network_reading_bench" \
        --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv \
        > "$csv" 2>/dev/null || failed=1
    for file in "$string_file" "$string_file.gz"; do
        read_ms=$(awk -F, -v name="\"BM_ReadNetworkFile/${file}/real_time_median\"" '$1 == name { printf "%.1f", $3 }' "$csv")
        floor_us=()
        for ((r = 1; r <= runs; r++)); do
            case $file in
            *.gz) timed sh -c 'gzip -dc "$1" | wc -w' sh "$file" ;;
            *) timed wc -w "$file" ;;
            esac
            floor_us+=("$last_us")
        done
        floor_ms=$(median_ms "${floor_us[@]}")
        ratio=$(awk -v p="${read_ms:-0}" -v f="$floor_ms" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "-" }')
        check=$(awk -v r="$ratio" 'BEGIN { print (r != "-" && r <= 1.5) ? "ok" : "over the limit" }')
        [ -n "$read_ms" ] || check="no figure from network_reading_bench"
        [ "$check" = ok ] || failed=1
        mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
        netrow "${file##*/}" "$mb" "${read_ms:--}" "$floor_ms" "$ratio" "$check"
    done
else
    echo "  (reading downloaded networks: skipped, python3 and gzip are needed to make the file)"
fi

# ---- tuning

# 'tune' with its default grid (180 settings, 5 folds) on biogrid, on every
# core; limit 30 s. One run: it is the whole grid many times over.
if [ -f "$shared/biogrid/ppi.txt" ] && [ -f "$shared/biogrid/truecomplex.txt" ]; then
    echo
    echo "== tune on biogrid, default grid, -j$(nproc): limit 30 s"
    mkdir -p "$work/tune"
    (
        cd "$work/tune"
        timed "$program" tune --no-warnings --ppi "$shared/biogrid/ppi.txt" --go "$shared/biogrid/go.txt" \
            --reference "$shared/biogrid/truecomplex.txt"
        tune_s=$(awk -v us="$last_us" 'BEGIN { printf "%.1f", us / 1e6 }')
        check=ok
        [ "$last_status" = 0 ] || check="exit $last_status"
        awk -v s="$tune_s" 'BEGIN { exit !(s > 30) }' && check="over the limit"
        printf '  %-12s %8s s   %s\n' biogrid "$tune_s" "$check"
        [ "$check" = ok ]
    ) || failed=1
fi

# ---- kernels

echo
echo "== kernel benchmarks (--benchmark_min_time=$min_time)"
for bench in "${bench_programs[@]}"; do
    # Timed above, on the generated STRING file.
    [ "$bench" = network_reading_bench ] && continue
    echo
    echo "-- $bench"
    if ! "$build/$bench" --benchmark_min_time="$min_time"; then
        echo "run_bench: $bench failed" >&2
        failed=1
    fi
done

exit "$failed"
