// Real inputs for the kernel benchmarks: the shared datasets, loaded once per
// program, and the complexes that detection grows from them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "detection/complexes.hpp"
#include "detection/settings.hpp"
#include "detection/growth.hpp"
#include "detection/seed_pairs.hpp"
#include "network/degree_groups.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "io/text_file.hpp"
#include "network/go_annotations.hpp"
#include "io/transcript.hpp"

namespace ppi::bench {

// PPI_SHARED_DATA when set, otherwise shared/data beside the repository
// (found from this header's own path, which the build gives in full).
inline std::filesystem::path shared_data_dir() {
    if (const char* dir = std::getenv("PPI_SHARED_DATA"); dir != nullptr && *dir != '\0') return dir;
    const std::filesystem::path repository = std::filesystem::path(__FILE__).parent_path().parent_path();
    return repository / ".." / "shared" / "data";
}

// One dataset folder, parsed as a run parses it (go.txt with its repeats).
struct Dataset {
    std::string name;
    FileBytes ppi_bytes;  // ppi.txt as read, for the loader benchmarks
    FileBytes go_bytes;
    Network network;
    GoAnnotations go;

    std::string_view ppi_text() const noexcept { return {ppi_bytes.data(), ppi_bytes.size()}; }
    std::string_view go_text() const noexcept { return {go_bytes.data(), go_bytes.size()}; }
};

// The dataset, read on first use and kept (at a fixed address: scores hold
// references into it); nullptr with the reason in `why` when it cannot be read.
inline const Dataset* dataset(const std::string& name, std::string& why) {
    static std::map<std::string, std::unique_ptr<Dataset>> loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
    const std::filesystem::path dir = shared_data_dir() / name;
    try {
        auto data = std::make_unique<Dataset>();
        data->name = name;
        data->ppi_bytes = read_file((dir / "ppi.txt").string());
        data->go_bytes = read_file((dir / "go.txt").string());
        data->network = parse_network(data->ppi_bytes, "ppi.txt");
        data->go = parse_annotations(data->go_text(), data->network, "go.txt");
        return loaded.emplace(name, std::move(data)).first->second.get();
    } catch (const InputError& error) {
        why = std::string(error.what()) + " (set PPI_SHARED_DATA to the folder of the datasets)";
        return nullptr;
    }
}

// The dataset, or nullptr after marking the benchmark skipped.
inline const Dataset* dataset_or_skip(benchmark::State& state, const std::string& name) {
    std::string why;
    const Dataset* data = dataset(name, why);
    if (data == nullptr) state.SkipWithError(why.c_str());
    return data;
}

// Detection up to the end of growth, as a run does it, with the transcript
// kept in memory.
struct Detection {
    DegreeGroups groups;
    std::vector<std::vector<ProteinId>> seeds;
    Complexes complexes;
};

inline Detection detect(const Dataset& data) {
    Transcript transcript;
    Detection detection;
    detection.groups = build_degree_groups(data.network, ppi::DetectionSettings{}.min_degree, transcript);
    detection.seeds = form_initial_complexes(detection.groups, data.network, data.go, ppi::Exponents{}, transcript);
    detection.complexes = grow_complexes(detection.groups, detection.seeds, data.network, data.go, ppi::Exponents{}, transcript);
    return detection;
}

// The grown detection of a dataset, computed once per program.
inline const Detection& detection_of(const Dataset& data) {
    static std::map<std::string, std::unique_ptr<Detection>> grown;
    auto it = grown.find(data.name);
    if (it == grown.end()) it = grown.emplace(data.name, std::make_unique<Detection>(detect(data))).first;
    return *it->second;
}

// Registers `body(state, dataset name)` once per dataset, as NAME/dataset.
template <class Body>
void register_per_dataset(const std::string& name, std::initializer_list<const char*> datasets, Body body,
                          benchmark::TimeUnit unit = benchmark::kNanosecond) {
    for (const char* data : datasets) {
        benchmark::RegisterBenchmark((name + "/" + data).c_str(),
                                     [body, data](benchmark::State& state) { body(state, data); })
            ->Unit(unit);
    }
}

}  // namespace ppi::bench
