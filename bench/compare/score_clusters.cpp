// Scores a clustering made by another program with the program's own
// measures (the --metrics table), so that other methods' figures in the
// README come from the same evaluation as the program's. A benchmark tool,
// not part of the program: bench/compare/mcl.sh runs it on MCL's output.
//
//   score_clusters CLUSTERS --ppi PPI --go GO --reference REF [--min-size N] ...
//
// CLUSTERS holds one cluster per line, names separated by tabs or spaces (as
// `mcl --abc` writes them); every name must be a protein of the network.
// The options are the program's and are read as a run reads them.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/inputs.hpp"
#include "app/network_input.hpp"
#include "app/options.hpp"
#include "io/input_file.hpp"
#include "io/input_error.hpp"
#include "evaluation/metrics.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: score_clusters CLUSTERS --ppi PPI --go GO --reference REF [program options]\n", stderr);
        return 2;
    }
    const std::string clusters_path = argv[1];
    ppi::CommandLine line =
        ppi::parse_command_line(std::span<const char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    if (line.action != ppi::CommandLine::Action::run) {
        std::fprintf(stderr, "score_clusters: %s\n", line.error.c_str());
        return 2;
    }
    const ppi::RunOptions& options = line.options;
    try {
        ppi::InputSummary summary;
        const ppi::NetworkInput input = ppi::load_network_input(options, summary);
        const ppi::Network& network = input.network;
        const ppi::ReferenceInput reference = ppi::read_reference_input(options, network, nullptr);
        const ppi::FileBytes bytes = ppi::read_file(clusters_path, options.input_limits);
        const std::string_view text(bytes.data(), bytes.size());
        std::vector<std::vector<ppi::ProteinId>> clusters;
        std::size_t line_number = 0;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view row = text.substr(start, end - start);
            start = end + 1;
            ++line_number;
            std::vector<ppi::ProteinId> members;
            for (std::size_t at = 0; at < row.size();) {
                const std::size_t word_end = std::min(row.find_first_of(" \t\r", at), row.size());
                const std::string_view name = row.substr(at, word_end - at);
                at = word_end + 1;
                if (name.empty()) continue;
                const std::int32_t id = network.proteins.find(name);
                if (id < 0) {
                    std::fprintf(stderr, "score_clusters: %s:%zu: '%.*s' is not a protein of the network\n",
                                 clusters_path.c_str(), line_number, static_cast<int>(name.size()), name.data());
                    return 1;
                }
                members.push_back(static_cast<ppi::ProteinId>(id));
            }
            if (!members.empty()) clusters.push_back(std::move(members));
        }
        std::fputs(ppi::metrics_tsv(reference.set.members, clusters, network, options.metrics).c_str(), stdout);
        return 0;
    } catch (const ppi::InputError& error) {
        std::fprintf(stderr, "score_clusters: %s\n", error.what());
        return 1;
    }
}
