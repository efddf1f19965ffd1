// The outputs built on the run's record (--tsv, --json, --graphml,
// --clusters, --report): whether any is asked for, the record they share, and writing
// them. A run that asks for none builds no record.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "detection/complexes.hpp"
#include "network/reference_set.hpp"
#include "network/go_annotations.hpp"
#include "output/atomic_file.hpp"
#include "stats/complex_record.hpp"
#include "stats/go_term_names.hpp"

namespace ppi {

bool record_wanted(const RunOptions& options);

// What the run read, for the record.
struct RunInputs {
    const Network& network;
    const GoAnnotations& go;
    const ReferenceSet& references;
    bool reference_exists;
    const GoTermNames* term_names;  // null without --go-names
};

// The complexes the outputs show: the detection's final complexes, or what
// --split-pieces and --min-size made of them.
struct ShownComplexes {
    const Complexes& scores;                               // scored as detection scores them
    const std::vector<std::vector<ProteinId>>& lists;      // the same member lists
    const Evaluation& evaluation;                          // the transcript's lenient rule on them
    std::span<const ProteinId> left_out;                   // members of complexes left out for their size
};

// `summary` holds every input as its reader described it, and the warnings;
// the counts of the plain formats are added where no reader gave them.
RunRecord build_run_record(const RunOptions& options, RunSummary summary, const RunInputs& inputs,
                           const ShownComplexes& shown);

// What a record holds beyond the complexes' members: the per-complex
// statistics (for --tsv, --json, --report) and the metrics (--json, --report).
struct RecordContent {
    bool statistics = true;
    bool metrics = true;
};
RecordContent record_content(const RunOptions& options);
RunRecord build_run_record(const RunOptions& options, RunSummary summary, const RunInputs& inputs,
                           const ShownComplexes& shown, RecordContent content);

// The options as the record lists them (every option, defaults included).
std::vector<OptionValue> options_in_force(const RunOptions& options);

// What the record's outputs are written from; all must outlive the writing.
struct RecordOutputSources {
    const RunRecord& record;
    const Network& network;
    const GoAnnotations& go;
    const std::string* json_text;  // the JSON document when already made (for the report), else null
};

// Adds the asked-for outputs (--graphml, --tsv, --clusters, --json) to the
// list the writer writes at once. Their texts are made as the writer reaches
// them, the GraphML piece by piece.
void add_record_outputs(const RunOptions& options, const RecordOutputSources& sources, std::vector<OutputFile>& outputs);

// The name of each reference for the record: the name the catalogue gives
// it, else its id, else its 1-based line number.
std::vector<std::string> reference_names(const ReferenceSet& references);

}  // namespace ppi
