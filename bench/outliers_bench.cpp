// Outlier reassignment on the complexes that growth leaves on a real
// dataset: the gains of one outlier against every complex, by the
// incremental scores and by the plain ones, and the whole phase.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_data.hpp"
#include "detection/outliers.hpp"
#include "objective/complex_score.hpp"
#include "objective/objective.hpp"
#include "io/transcript.hpp"

namespace {

using ppi::ComplexScore;
using ppi::ProteinId;
using ppi::bench::Dataset;

void report_sizes(benchmark::State& state, const ppi::Complexes& complexes) {
    state.counters["complexes"] = static_cast<double>(complexes.new_complexes.size());
    state.counters["outliers"] = static_cast<double>(complexes.outlier.size());
}

// One outlier per iteration, in turn; one item is one (outlier, complex) gain.
void gains_fast(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const ppi::Complexes& complexes = ppi::bench::detection_of(*data).complexes;
    if (complexes.outlier.empty()) {
        state.SkipWithError("growth left no outlier");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const ProteinId x = complexes.outlier[next];
        for (const ComplexScore& complex : complexes.new_complexes) benchmark::DoNotOptimize(complex.gain(x));
        next = next + 1 == complexes.outlier.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(complexes.new_complexes.size()));
    report_sizes(state, complexes);
}

void gains_direct(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const ppi::Complexes& complexes = ppi::bench::detection_of(*data).complexes;
    if (complexes.outlier.empty()) {
        state.SkipWithError("growth left no outlier");
        return;
    }
    const std::vector<std::vector<ProteinId>> lists = complexes.member_lists();
    std::size_t next = 0;
    for (auto _ : state) {
        const ProteinId x = complexes.outlier[next];
        for (const std::vector<ProteinId>& list : lists) {
            benchmark::DoNotOptimize(ppi::add_gain(list, x, data->network, data->go, ppi::Exponents{}));
        }
        next = next + 1 == complexes.outlier.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(lists.size()));
    report_sizes(state, complexes);
}

// The phase itself; each iteration regrows the complexes outside the timing,
// since reassignment changes them.
void reassign_phase(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    for (auto _ : state) {
        state.PauseTiming();
        ppi::bench::Detection detection = ppi::bench::detect(*data);
        ppi::Transcript quiet(nullptr, false);
        state.ResumeTiming();
        ppi::reassign_outliers(detection.complexes, data->network, data->go, ppi::Exponents{}, quiet);
        benchmark::DoNotOptimize(detection.complexes.outlier1.data());
    }
    report_sizes(state, ppi::bench::detection_of(*data).complexes);
}

[[maybe_unused]] const bool registered = [] {
    using ppi::bench::register_per_dataset;
    const auto datasets = {"dip", "biogrid"};
    register_per_dataset("BM_OutlierGainsFast", datasets, gains_fast, benchmark::kMicrosecond);
    register_per_dataset("BM_OutlierGainsDirect", datasets, gains_direct, benchmark::kMicrosecond);
    register_per_dataset("BM_ReassignOutliers", datasets, reassign_phase, benchmark::kMicrosecond);
    return true;
}();

}  // namespace
