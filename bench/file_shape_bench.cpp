// What recognising the shapes of input files adds to the reading of a plain
// file: the look at the first line of ppi.txt, the check that the network
// is no annotation file, the look for bare CR line ends, and the look at the
// first row of go.txt for a GAF without its version line. Compare with
// BM_ParseNetwork and BM_ParseAnnotations (loading_bench.cpp) on the same
// datasets.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "formats/annotation_shape.hpp"
#include "formats/pair_shape.hpp"
#include "io/line_ends.hpp"

namespace {

using ppi::bench::Dataset;

void plain_shape_checks(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    ppi::FileBytes ppi_bytes = data->ppi_bytes;
    ppi::FileBytes go_bytes = data->go_bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ppi::bare_cr_to_lf(ppi_bytes));
        benchmark::DoNotOptimize(ppi::bare_cr_to_lf(go_bytes));
        const ppi::ShapedPairs shaped = ppi::shape_of_pairs(data->ppi_text());
        benchmark::DoNotOptimize(shaped.header);
        benchmark::DoNotOptimize(ppi::go_annotations_as_network(data->network, "ppi.txt"));
        benchmark::DoNotOptimize(ppi::has_gaf_rows(data->go_text()));
    }
    state.counters["proteins"] = static_cast<double>(data->network.protein_count());
}

[[maybe_unused]] const bool registered = [] {
    using ppi::bench::register_per_dataset;
    const auto datasets = {"yeast-hq", "dip", "biogrid", "human-pips"};
    register_per_dataset("BM_PlainShapeChecks", datasets, plain_shape_checks, benchmark::kMicrosecond);
    return true;
}();

}  // namespace
