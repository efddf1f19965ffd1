// The id column of an interaction file that offers several (BioGRID,
// PSI-MITAB) when no option names one: the column whose names meet the
// run's annotation and reference files most. Decided before the network is
// built, from the bytes of all three files, which it hands on so that each
// is read once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/run.hpp"
#include "io/input_summary.hpp"

namespace ppi {

struct NetworkIdChoice {
    NetworkReadOptions network;  // the reading options, the column chosen
    std::string report;          // the stderr line of the choice; empty when there was none to make
    // The annotation and reference files when the choice had to read them
    // (with their summaries as read_file filled them), for the readers.
    bool read_inputs = false;
    FileBytes go;
    InputSummary go_summary;
    std::optional<FileBytes> reference;
    InputSummary reference_summary;
};

// `ppi_text` is the interaction file as read. Throws InputError for an
// input it cannot read.
NetworkIdChoice choose_network_id(const RunOptions& options, std::string_view ppi_text);

}  // namespace ppi
