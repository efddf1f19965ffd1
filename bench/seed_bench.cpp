// The seed phase: the best pair of the largest degree group, by the fast
// selection and by the plain visit of every ordered pair, and the pair
// objective that the plain visit pays for each pair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bench_data.hpp"
#include "detection/seed_pairs.hpp"
#include "network/degree_groups.hpp"
#include "objective/objective.hpp"
#include "io/transcript.hpp"

namespace {

using ppi::ProteinId;
using ppi::bench::Dataset;

const std::vector<ProteinId>& largest_group(const Dataset& data) {
    const ppi::DegreeGroups& groups = ppi::bench::detection_of(data).groups;
    return *std::max_element(groups.complexes.begin(), groups.complexes.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

void seed_fast(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const std::vector<ProteinId>& group = largest_group(*data);
    for (auto _ : state) {
        std::vector<ProteinId> seed = ppi::seed_of_group(group, data->network, data->go, ppi::Exponents{});
        benchmark::DoNotOptimize(seed.data());
    }
    state.counters["members"] = static_cast<double>(group.size());
}

void seed_plain(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const std::vector<ProteinId>& group = largest_group(*data);
    for (auto _ : state) {
        std::vector<ProteinId> seed = ppi::seed_of_group_plain(group, data->network, data->go, ppi::Exponents{});
        benchmark::DoNotOptimize(seed.data());
    }
    state.counters["members"] = static_cast<double>(group.size());
}

// One obj_func call on a two-member list per iteration, over the ordered
// pairs of the largest group in the order the plain visit takes them.
void pair_objective(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const std::vector<ProteinId>& group = largest_group(*data);
    std::vector<std::array<ProteinId, 2>> pairs;
    constexpr std::size_t kPairs = 1 << 14;
    for (std::size_t a = 0; a < group.size() && pairs.size() < kPairs; ++a) {
        for (std::size_t b = 0; b < group.size() && pairs.size() < kPairs; ++b) {
            if (a != b) pairs.push_back({group[a], group[b]});
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ppi::obj_func(pairs[next], data->network, data->go, ppi::Exponents{}));
        next = next + 1 == pairs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The whole phase: the seeds of every group (no transcript).
void seed_phase(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const ppi::DegreeGroups& groups = ppi::bench::detection_of(*data).groups;
    for (auto _ : state) {
        ppi::Transcript quiet(nullptr, false);
        auto seeds = ppi::form_initial_complexes(groups, data->network, data->go, ppi::Exponents{}, quiet);
        benchmark::DoNotOptimize(seeds.data());
    }
    state.counters["groups"] = static_cast<double>(groups.group_count());
}

[[maybe_unused]] const bool registered = [] {
    using ppi::bench::register_per_dataset;
    const auto datasets = {"dip", "biogrid"};
    register_per_dataset("BM_SeedOfLargestGroup", datasets, seed_fast, benchmark::kMicrosecond);
    register_per_dataset("BM_SeedOfLargestGroupPlain", datasets, seed_plain, benchmark::kMillisecond);
    register_per_dataset("BM_PairObjFunc", datasets, pair_objective);
    register_per_dataset("BM_SeedPhase", datasets, seed_phase, benchmark::kMicrosecond);
    return true;
}();

}  // namespace
