// Builds the run's record once detection is done: every final complex's
// statistics, best reference and GO enrichment, the protein statuses and the
// network counts. Only runs that write a record output pay for it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "detection/complexes.hpp"
#include "network/go_annotations.hpp"
#include "stats/complex_record.hpp"
#include "stats/go_term_names.hpp"

namespace ppi {

struct RecordSources {
    const Network& network;
    const GoAnnotations& go;
    const Complexes& complexes;
    // The reference complexes as read, and the name of each (its id, else its
    // 1-based line number as text); names.size() == references.size().
    const std::vector<std::vector<std::string_view>>& references;
    const std::vector<std::string>& reference_names;
    const GoTermNames* term_names;  // null without --go-names
    double na_threshold;
    // The per-complex statistics (interactions, density, cohesiveness,
    // p-value, best reference, GO enrichment); without them each complex
    // holds its index, members and the detection's figures, enough for the
    // GraphML and the clusters file.
    bool statistics = true;
    // Members of the complexes left out for their size (status left_out).
    std::span<const ProteinId> left_out = {};
};

// Fills complexes, final_outliers, complex_of, status, network and
// term_names_known; the caller sets the rest (options, inputs, evaluation, metrics).
void fill_run_record(const RecordSources& sources, RunRecord& record);

}  // namespace ppi
