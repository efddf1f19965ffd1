// Reading the inputs: name interning, word splitting, and the parsers of
// ppi.txt and go.txt on the bytes of real files (no file system in the loop).
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench_data.hpp"
#include "network/loader.hpp"
#include "network/name_index.hpp"
#include "io/text_file.hpp"
#include "network/go_annotations.hpp"

namespace {

using ppi::bench::Dataset;

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    ppi::WordReader reader(text);
    for (std::string_view word = reader.next(); !word.empty(); word = reader.next()) words.push_back(word);
    return words;
}

// Splitting ppi.txt into words alone: the part of parsing that interning and
// the adjacency come on top of.
void words_of_ppi(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const std::string_view text = data->ppi_text();
    std::size_t count = 0;
    for (auto _ : state) {
        ppi::WordReader reader(text);
        count = 0;
        while (!reader.next().empty()) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// Every name of ppi.txt, in file order, into a fresh index sized as the
// loader sizes it: one item is one name (most of them already known).
void intern_names(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const std::vector<std::string_view> words = words_of(data->ppi_text());
    for (auto _ : state) {
        ppi::NameIndex index;
        index.reserve(data->ppi_bytes.size() / 64 + 16);
        for (std::string_view word : words) benchmark::DoNotOptimize(index.intern(word));
        benchmark::DoNotOptimize(index.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(words.size()));
    state.counters["names"] = static_cast<double>(data->network.protein_count());
}

// Look-ups of the protein column of go.txt in the network's index, as the
// annotation parser does them (names outside the network included).
void find_names(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    const std::vector<std::string_view> tokens = words_of(data->go_text());
    std::vector<std::string_view> proteins;
    for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) proteins.push_back(tokens[i]);
    const ppi::NameIndex& index = data->network.proteins;
    for (auto _ : state) {
        for (std::string_view protein : proteins) benchmark::DoNotOptimize(index.find(protein));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(proteins.size()));
}

// The whole network build from the bytes of ppi.txt. The copy that hands the
// bytes over stays outside the timing.
void parse_ppi(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    for (auto _ : state) {
        state.PauseTiming();
        ppi::FileBytes bytes = data->ppi_bytes;
        state.ResumeTiming();
        ppi::Network network = ppi::parse_network(std::move(bytes), "ppi.txt");
        benchmark::DoNotOptimize(network.neighbours.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data->ppi_bytes.size()));
    state.counters["proteins"] = static_cast<double>(data->network.protein_count());
    state.counters["pairs"] = static_cast<double>(data->network.pair_count);
}

// The annotation index from the bytes of go.txt against the loaded network.
void parse_go(benchmark::State& state, const char* name) {
    const Dataset* data = ppi::bench::dataset_or_skip(state, name);
    if (data == nullptr) return;
    for (auto _ : state) {
        ppi::GoAnnotations go = ppi::parse_annotations(data->go_text(), data->network, "go.txt");
        benchmark::DoNotOptimize(go.terms.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data->go_bytes.size()));
    state.counters["rows"] = static_cast<double>(data->go.rows);
}

[[maybe_unused]] const bool registered = [] {
    using ppi::bench::register_per_dataset;
    const auto datasets = {"yeast-hq", "dip", "biogrid", "human-pips"};
    register_per_dataset("BM_WordsOfPpi", datasets, words_of_ppi, benchmark::kMicrosecond);
    register_per_dataset("BM_NameIndexIntern", datasets, intern_names, benchmark::kMicrosecond);
    register_per_dataset("BM_NameIndexFind", datasets, find_names, benchmark::kMicrosecond);
    register_per_dataset("BM_ParseNetwork", datasets, parse_ppi, benchmark::kMicrosecond);
    register_per_dataset("BM_ParseAnnotations", datasets, parse_go, benchmark::kMicrosecond);
    return true;
}();

}  // namespace
