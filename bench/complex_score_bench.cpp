// The incremental scorer's queries on the largest complex that growth leaves
// on a yeast-scale network, beside the plain scores of the same lists: the
// gain of a candidate, its measurement, the objective with a member replaced,
// and the whole admission test of growth (one measurement, one swap per member).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_data.hpp"
#include "objective/complex_score.hpp"
#include "objective/objective.hpp"

namespace {

using ppi::ComplexScore;
using ppi::ProteinId;
using ppi::bench::Dataset;

// The largest grown complex of one dataset with everything the timed loops read prepared
// beforehand; `data` stays nullptr when the dataset could not be read, and the other fields are
// then left empty.
struct Fixture {
    const Dataset* data = nullptr;
    const ComplexScore* complex = nullptr;
    std::vector<ProteinId> members;
    // Proteins of degree above 3 outside the complex, spread over the id range.
    std::vector<ProteinId> candidates;
    // measured[i] belongs to candidates[i], so the swap benchmarks can pair a measurement with its
    // candidate by index.
    std::vector<ppi::CandidateScore> measured;  // one per candidate
};

Fixture fixture_of(benchmark::State& state, const char* name) {
    Fixture fixture;
    fixture.data = ppi::bench::dataset_or_skip(state, name);
    if (fixture.data == nullptr) return fixture;
    // Detection runs once per dataset and is shared by every benchmark, so each fixture after the
    // first only picks from the cached complexes.
    const ppi::Complexes& complexes = ppi::bench::detection_of(*fixture.data).complexes;
    // Picks the complex with the most members; among equal sizes std::max_element keeps the first.
    fixture.complex = &*std::max_element(
        complexes.new_complexes.begin(), complexes.new_complexes.end(),
        [](const ComplexScore& a, const ComplexScore& b) { return a.members().size() < b.members().size(); });
    fixture.members.assign(fixture.complex->members().begin(), fixture.complex->members().end());

    const ppi::Network& network = fixture.data->network;
    std::vector<ProteinId> outside;
    // A protein is a candidate only when its degree is above 3 and its complex index differs from
    // the chosen complex's.
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        if (network.degree(p) > 3 &&
            complexes.membership->complex_of[static_cast<std::size_t>(p)] != fixture.complex->index()) {
            outside.push_back(p);
        }
    }
    constexpr std::size_t kCandidates = 512;
    // Integer division spreads the picks over the id range: with 3000 outside proteins, stride is
    // 5, so indices 0, 5, …, 2555 give 512 candidates; with fewer than 512, stride 1 takes every
    // one.
    const std::size_t stride = std::max<std::size_t>(1, outside.size() / kCandidates);
    for (std::size_t i = 0; i < outside.size() && fixture.candidates.size() < kCandidates; i += stride) {
        fixture.candidates.push_back(outside[i]);
    }
    fixture.measured.resize(fixture.candidates.size());
    // Measured outside the timing, so swap_fast times objective_swapped alone.
    for (std::size_t i = 0; i < fixture.candidates.size(); ++i) {
        fixture.complex->measure(fixture.candidates[i], fixture.measured[i]);
    }
    // Reports the complex size beside the timings, since every per-member loop scales with it.
    state.counters["members"] = static_cast<double>(fixture.members.size());
    return fixture;
}

// Steps round the list without a modulo: for size 3, 0→1→2→0.
std::size_t next_of(std::size_t i, std::size_t size) noexcept { return i + 1 == size ? 0 : i + 1; }

// ---- one query per iteration

void gain_fast(benchmark::State& state, const char* name) {
    // Built before the timed loop, so loading, detection and measuring stay outside the figures.
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.complex->gain(f.candidates[next]));
        next = next_of(next, f.candidates.size());
    }
}

void gain_direct(benchmark::State& state, const char* name) {
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    std::size_t next = 0;
    for (auto _ : state) {
        // The plain score of the same member list is the baseline for the incremental gain above.
        benchmark::DoNotOptimize(ppi::add_gain(f.members, f.candidates[next], f.data->network, f.data->go, ppi::Exponents{}));
        next = next_of(next, f.candidates.size());
    }
}

void measure_fast(benchmark::State& state, const char* name) {
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    ppi::CandidateScore candidate;
    std::size_t next = 0;
    for (auto _ : state) {
        f.complex->measure(f.candidates[next], candidate);
        benchmark::DoNotOptimize(candidate.objective_with);
        next = next_of(next, f.candidates.size());
    }
}

// Every (candidate, member) pair in turn, candidates measured beforehand.
void swap_fast(benchmark::State& state, const char* name) {
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    std::size_t candidate = 0;
    std::size_t member = 0;
    // The member index runs inner and the candidate outer: the candidate advances only after
    // members.size() iterations.
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.complex->objective_swapped(f.members[member], f.measured[candidate]));
        member = next_of(member, f.members.size());
        if (member == 0) candidate = next_of(candidate, f.candidates.size());
    }
}

void swap_direct(benchmark::State& state, const char* name) {
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    std::vector<ProteinId> swapped = f.members;
    std::size_t candidate = 0;
    std::size_t member = 0;
    for (auto _ : state) {
        // Replaces one member in place, scores the list, then restores it, so `swapped` again
        // equals `members` before the next iteration.
        swapped[member] = f.candidates[candidate];
        benchmark::DoNotOptimize(ppi::obj_func(swapped, f.data->network, f.data->go, ppi::Exponents{}));
        swapped[member] = f.members[member];
        member = next_of(member, f.members.size());
        if (member == 0) candidate = next_of(candidate, f.candidates.size());
    }
}

// ---- the admission test of growth for one candidate per iteration

void admission_fast(benchmark::State& state, const char* name) {
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    ppi::CandidateScore candidate;
    std::size_t next = 0;
    for (auto _ : state) {
        f.complex->measure(f.candidates[next], candidate);
        // Starting at zero keeps the result at or below zero; only a swap whose objective exceeds
        // objective_with can lower it.
        float lowest_swap_gain = 0.0f;
        for (ProteinId member : f.members) {
            lowest_swap_gain = std::min(lowest_swap_gain, candidate.objective_with -
                                                              f.complex->objective_swapped(member, candidate));
        }
        benchmark::DoNotOptimize(lowest_swap_gain);
        next = next_of(next, f.candidates.size());
    }
}

void admission_direct(benchmark::State& state, const char* name) {
    const Fixture f = fixture_of(state, name);
    if (f.data == nullptr) return;
    std::vector<ProteinId> swapped = f.members;
    std::size_t next = 0;
    for (auto _ : state) {
        const ProteinId x = f.candidates[next];
        // Push and pop score the complex with x added without copying the list.
        swapped.push_back(x);
        const float with_x = ppi::obj_func(swapped, f.data->network, f.data->go, ppi::Exponents{});
        swapped.pop_back();
        float lowest_swap_gain = 0.0f;
        // The loop uses swapped.size(), which equals members.size() again after the pop_back.
        for (std::size_t m = 0; m < swapped.size(); ++m) {
            swapped[m] = x;
            lowest_swap_gain = std::min(lowest_swap_gain, with_x - ppi::obj_func(swapped, f.data->network, f.data->go, ppi::Exponents{}));
            swapped[m] = f.members[m];
        }
        benchmark::DoNotOptimize(lowest_swap_gain);
        next = next_of(next, f.candidates.size());
    }
}

// Runs during static initialisation, so every benchmark is registered before the benchmark
// library's main looks for them; the bool exists only to force the call.
[[maybe_unused]] const bool registered = [] {
    using ppi::bench::register_per_dataset;
    const auto datasets = {"dip", "biogrid"};
    register_per_dataset("BM_GainFast", datasets, gain_fast);
    register_per_dataset("BM_GainDirect", datasets, gain_direct);
    register_per_dataset("BM_MeasureFast", datasets, measure_fast);
    register_per_dataset("BM_SwapFast", datasets, swap_fast);
    register_per_dataset("BM_SwapDirect", datasets, swap_direct);
    // The admission benchmarks report in microseconds because each iteration scores one swap per
    // member.
    register_per_dataset("BM_AdmissionFast", datasets, admission_fast, benchmark::kMicrosecond);
    register_per_dataset("BM_AdmissionDirect", datasets, admission_direct, benchmark::kMicrosecond);
    return true;
}();

}  // namespace
