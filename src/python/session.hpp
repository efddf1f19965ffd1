// The runs of the Python module: the program's readers, detection, record and
// writers, on inputs read from files or built from names held in memory.
// Plain C++ that throws InputError and OutputError as the program's run does;
// src/python/module.cpp only converts between Python and these types.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/detection_run.hpp"
#include "app/inputs.hpp"
#include "app/run.hpp"
#include "app/run_files.hpp"
#include "io/input_summary.hpp"
#include "network/network.hpp"
#include "evaluation/metrics.hpp"
#include "stats/complex_record.hpp"
#include "stats/go_term_names.hpp"

namespace ppi::python {

// The options of a run from arguments as the command line spells them
// ("--taxon", "559292", "--unique-annotations", ...), with the program's
// checks and messages. Throws InputError with the usage message.
RunOptions parse_options(const std::vector<std::string>& args);

// A network, read once and shared by every run on it (never changed after).
struct NetworkSource {
    Network network;
    InputSummary summary;  // role "ppi"
    std::string label;     // the path, or what the network was built from
    std::string report;    // a downloaded format's line (what was kept), else empty
    bool from_file = false;
};

// Reads the interaction file at `path` as `--ppi` reads it, with the
// reading options of `args` (--ppi-format, --taxon, --min-score, ...).
std::shared_ptr<NetworkSource> read_network(const std::string& path, const std::vector<std::string>& args);

// The network of the pairs sources[i]-targets[i], in that order, as a pair
// file of those lines gives it. The names of `order` come first, in that
// order (a graph's own order of nodes); each must stand in a pair. Throws
// InputError naming `label` and the row for an empty name or one holding
// white space (a pair file could not carry it).
std::shared_ptr<NetworkSource> network_from_edges(const std::vector<std::string_view>& sources,
                                                  const std::vector<std::string_view>& targets,
                                                  const std::vector<std::string_view>& order, const std::string& label);

// GO annotations, matched against a network when a run starts: the bytes of
// a file with the reading options of --go, or (protein, term) pairs.
struct AnnotationSource {
    RunOptions options;  // go_path (the label), go_format, evidence_exclude, aspects, taxon
    InputSummary summary;
    bool from_file = false;
    FileBytes bytes;                             // from a file
    std::vector<std::string> proteins, terms;    // from pairs: proteins[i] carries terms[i]
};

std::shared_ptr<AnnotationSource> read_annotations(const std::string& path, const std::vector<std::string>& args);
// Throws InputError for an empty name or term, or one holding white space.
std::shared_ptr<AnnotationSource> annotations_from_pairs(std::vector<std::string> proteins,
                                                               std::vector<std::string> terms,
                                                               const std::string& label);

// Reference complexes: the bytes of a catalogue in any format --reference
// reads, or lists of names (held as one-complex-per-line text).
struct ReferenceSource {
    RunOptions options;  // reference_path (the label), reference_format, taxon
    InputSummary summary;
    bool from_file = false;
    FileBytes bytes;
};

std::shared_ptr<ReferenceSource> read_references(const std::string& path, const std::vector<std::string>& args);
// Throws InputError for an empty complex, or a name that is empty or holds white space.
std::shared_ptr<ReferenceSource> references_from_lists(const std::vector<std::vector<std::string>>& complexes,
                                                             const std::string& label);

// Where write() puts each output; empty: not written.
struct OutputPaths {
    std::string output, tsv, metrics, json, graphml, clusters, report;
};

// One run and all it found. The detection is done on construction; the
// record (statistics, enrichment, metrics) is built the first time an
// output needs it, once, whichever thread asks.
class RunResult {
public:
    std::shared_ptr<const NetworkSource> source;
    RunOptions options;
    AnnotationInput annotations;
    ReferenceInput references;
    std::optional<GoTermNames> term_names;
    RunSummary summary;                // the inputs and the warnings
    std::vector<std::string> reports;  // the readers' lines (downloaded formats)
    // The complexes every output shows: after --split-pieces and --min-size
    // (outcome.complexes then holds their scores), else the detection's.
    DetectionOutcome outcome;
    std::vector<ProteinId> left_out;                   // members of complexes left out for their size
    std::optional<ComplexSelectionCounts> selection;   // set when the options selected
    Evaluation transcript_evaluation;                   // the detection's, as the transcript prints it
    std::string transcript;            // empty unless asked for
    std::chrono::steady_clock::time_point started;
    RunFiles files_read;  // the inputs read from files, for the check of write()'s outputs

    const Network& network() const noexcept { return source->network; }
    // The final complexes' member names, in the transcript's order.
    std::vector<std::vector<std::string_view>> complexes() const;
    // The --metrics table and its values; throws InputError without references.
    std::string metrics_text(std::vector<MetricValue>* values = nullptr) const;
    const RunRecord& record();
    std::string table_tsv();
    std::string clusters();
    std::string json();
    // Writes the outputs named, together, as the program writes them.
    void write(const OutputPaths& paths, const std::vector<std::string>& command_line);

private:
    std::mutex record_mutex_;
    std::optional<RunRecord> record_;
};

// Runs detection: `references` may be null (no reference complexes), `args`
// hold the detection options (--unique-annotations, --min-size, --go-names,
// ...). The transcript is kept when `keep_transcript`.
std::shared_ptr<RunResult> find_complexes(std::shared_ptr<NetworkSource> network,
                                          const AnnotationSource& annotations, const ReferenceSource* references,
                                          const std::vector<std::string>& args, bool keep_transcript);

}  // namespace ppi::python
