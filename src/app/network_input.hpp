// The interaction file of a run, whatever its format: read, detected, turned
// into the network, and described for the stderr report and the summaries.
#pragma once

#include <string>

#include "app/run.hpp"
#include "io/input_file.hpp"
#include "io/input_summary.hpp"
#include "network/edge_list.hpp"
#include "network/network.hpp"

namespace ppi {

struct NetworkInput {
    Network network;
    // The line that says which downloaded format was read and what was kept,
    // without the program prefix; empty for a pair file.
    std::string report;
    // With --write-network: the distinct pairs in order of first appearance.
    std::vector<Edge> edges;
};

// Reads options.ppi_path: a pair file as always, or a BioGRID, PSI-MITAB or
// STRING file detected by its first line or named by --ppi-format. Fills
// `summary` with how the file was stored, its format and the reader's counts.
NetworkInput load_network_input(const RunOptions& options, InputSummary& summary);
// The same for the file's bytes already read (`summary` as read_file filled it).
NetworkInput network_input(const RunOptions& options, FileBytes bytes, InputSummary& summary);

}  // namespace ppi
