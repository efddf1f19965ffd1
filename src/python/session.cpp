/*
 * Turns files or in-memory names into shared network, annotation and reference sources, then runs
 * detection on them and writes the results. File sources are parsed once when read, so a malformed
 * file fails early; their bytes are kept and matched again against each run's network.
 * find_complexes fixes the run's options, matches the inputs to the network, gathers summaries and
 * warnings, runs detection and applies any size selection. Every RunResult output except the plain
 * results text and the metrics goes through one RunRecord, built lazily under record_mutex_; write
 * checks all outputs before writing any of them.
 */
#include "python/session.hpp"

#include <cstdlib>
#include <utility>

#include "app/complex_selection.hpp"
#include "app/input_warnings.hpp"
#include "app/network_input.hpp"
#include "app/options.hpp"
#include "app/record_outputs.hpp"
#include "app/report_page.hpp"
#include "export/clusters_file.hpp"
#include "export/complex_table.hpp"
#include "export/json_document.hpp"
#include "io/input_file.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "output/atomic_file.hpp"
#include "export/final_report.hpp"
#include "io/transcript.hpp"

namespace ppi::python {

namespace {

// Shared by metrics_text and write, both of which refuse metrics when the run had no reference
// complexes.
constexpr const char* kNoReferences = "the metrics need the reference complexes: give find_complexes references";

// A name a pair file could carry: one word, not empty. The readers split
// words at these bytes.
bool one_word(std::string_view name) noexcept {
    // The empty name fails first; otherwise any space or byte from tab through carriage return
    // ('\t' to '\r') fails, so "YAL001C" passes and "A B" does not.
    if (name.empty()) return false;
    for (char c : name) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) return false;
    }
    return true;
}

// The message gives label, kind and zero-based row: label "g", what "edge", row 3 gives "g: edge
// 3: empty name ...".
void check_name(std::string_view name, const std::string& label, std::string_view what, std::size_t row) {
    if (one_word(name)) return;
    const std::string where = label + ": " + std::string(what) + " " + std::to_string(row) + ": ";
    if (name.empty()) throw InputError(where + "empty name (every protein needs one)");
    throw InputError(where + "name '" + std::string(name) +
                     "' holds white space (a name is one word, as the program's files hold it)");
}

InputSummary summary_of(std::string role, const std::string& path) {
    InputSummary summary;
    summary.role = std::move(role);
    summary.path = path;
    return summary;
}

// A file source is parsed again against this network with the run's unique setting. A pair source
// looks each name up in the network, and a name it lacks is added as a foreign row, not a pair.
// proteins[i] and terms[i] line up because annotations_from_pairs checked that the sizes match.
AnnotationInput annotations_for(const AnnotationSource& source, const Network& network, bool unique_pairs) {
    // A copy, so the shared source keeps its own options while this run's unique_annotations takes
    // effect.
    RunOptions options = source.options;
    options.unique_annotations = unique_pairs;
    if (source.from_file) return annotation_input(options, network, nullptr, source.bytes, source.summary);
    AnnotationInput input;
    input.summary = source.summary;
    AnnotationPairs pairs;
    pairs.rows.reserve(source.proteins.size());
    for (std::size_t i = 0; i < source.proteins.size(); ++i) {
        const ProteinId p = network.proteins.find(source.proteins[i]);
        if (p == NameIndex::kAbsent) {
            pairs.add_foreign();
        } else {
            pairs.add(p, source.terms[i]);
        }
    }
    GoOptions go_options;
    go_options.unique_pairs = unique_pairs;
    input.go = build_annotations(std::move(pairs), network.protein_count(), go_options);
    input.summary.counts = {{"pairs", input.go.rows}, {"pairs_outside_network", input.go.foreign_rows}};
    return input;
}

}  // namespace

RunOptions parse_options(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    argv.reserve(args.size());
    // The pointers borrow from args, which outlives argv because both live only for this call.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    CommandLine line = parse_command_line(argv);
    if (line.action == CommandLine::Action::usage_error) throw InputError(line.error);
    // Help and version only print, so a session cannot run with them and they are refused here.
    if (line.action != CommandLine::Action::run) throw InputError("--help and --version are the command line's");
    return std::move(line.options);
}

std::shared_ptr<NetworkSource> read_network(const std::string& path, const std::vector<std::string>& args) {
    RunOptions options = parse_options(args);
    options.ppi_path = path;
    auto source = std::make_shared<NetworkSource>();
    source->summary = summary_of("ppi", path);
    NetworkInput input = load_network_input(options, source->summary);
    source->network = std::move(input.network);
    source->report = std::move(input.report);
    // The path doubles as the label, and from_file makes find_complexes list it under --ppi for
    // write()'s clash check.
    source->label = path;
    source->from_file = true;
    return source;
}

std::shared_ptr<NetworkSource> network_from_edges(const std::vector<std::string_view>& sources,
                                                  const std::vector<std::string_view>& targets,
                                                  const std::vector<std::string_view>& order, const std::string& label) {
    // With 3 sources and 2 targets the message reads "label: 3 sources but 2 targets (every edge
    // needs both)".
    if (sources.size() != targets.size()) {
        throw InputError(label + ": " + std::to_string(sources.size()) + " sources but " +
                         std::to_string(targets.size()) + " targets (every edge needs both)");
    }
    std::vector<NamePair> pairs;
    pairs.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        check_name(sources[i], label, "edge", i);
        check_name(targets[i], label, "edge", i);
        // The pairs hold views of the caller's strings, used only while the network is built
        // below.
        pairs.push_back({sources[i], targets[i]});
    }
    auto source = std::make_shared<NetworkSource>();
    source->network = network_from_pairs(pairs, order);
    Network& network = source->network;
    // Any protein of degree zero is rejected, so each name given in `order` must also appear in
    // some pair.
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        if (network.degree(p) == 0) {
            throw InputError(label + ": node '" + std::string(network.name(p)) + "' stands in no edge");
        }
    }
    source->label = label;
    source->summary = summary_of("ppi", label);
    source->summary.format = "pairs";
    // Nothing was read from a file, so from_file stays false and write() never treats this label
    // as an input path.
    source->summary.counts = {{"pairs", network.pair_count},
                              {"proteins", static_cast<std::uint64_t>(network.protein_count())}};
    return source;
}

std::shared_ptr<AnnotationSource> read_annotations(const std::string& path, const std::vector<std::string>& args) {
    auto source = std::make_shared<AnnotationSource>();
    source->options = parse_options(args);
    source->options.go_path = path;
    source->summary = summary_of("go", path);
    // The bytes are kept so each run can match them against its own network in annotations_for.
    source->bytes = read_file(path, source->options.input_limits, &source->summary);
    source->from_file = true;
    // Read once against no network, so that a malformed file fails here.
    (void)annotation_input(source->options, Network{}, nullptr, source->bytes, source->summary);
    return source;
}

std::shared_ptr<AnnotationSource> annotations_from_pairs(std::vector<std::string> proteins,
                                                               std::vector<std::string> terms,
                                                               const std::string& label) {
    if (proteins.size() != terms.size()) {
        throw InputError(label + ": " + std::to_string(proteins.size()) + " proteins but " +
                         std::to_string(terms.size()) + " terms (every annotation needs both)");
    }
    // Rows are zero-based, so the first pair is reported as row 0.
    for (std::size_t i = 0; i < proteins.size(); ++i) {
        check_name(proteins[i], label, "annotation", i);
        check_name(terms[i], label, "annotation", i);
    }
    auto source = std::make_shared<AnnotationSource>();
    // Only the label is set; the other options stay default, and from_file false sends
    // annotations_for down the pairs branch.
    source->options.go_path = label;
    source->summary = summary_of("go", label);
    source->summary.format = "pairs";
    source->proteins = std::move(proteins);
    source->terms = std::move(terms);
    return source;
}

std::shared_ptr<ReferenceSource> read_references(const std::string& path, const std::vector<std::string>& args) {
    auto source = std::make_shared<ReferenceSource>();
    source->options = parse_options(args);
    source->options.reference_path = path;
    source->summary = summary_of("reference", path);
    // The bytes are kept because find_complexes parses them again against the run's network.
    source->bytes = read_file(path, source->options.input_limits, &source->summary);
    source->from_file = true;
    // Read once against no network, so that a malformed file fails here.
    (void)reference_input(source->options, Network{}, nullptr, source->bytes, source->summary);
    return source;
}

// Turns the lists into text, one complex per line with members separated by spaces, and marks it
// "lines" so it goes through the same reader as a file. For {{"A","B"},{"C"}} the text is "A
// B\nC\n".
std::shared_ptr<ReferenceSource> references_from_lists(const std::vector<std::vector<std::string>>& complexes,
                                                             const std::string& label) {
    auto source = std::make_shared<ReferenceSource>();
    std::string text;
    for (std::size_t i = 0; i < complexes.size(); ++i) {
        // An empty complex would become a blank line, so it is refused with its zero-based index.
        if (complexes[i].empty()) throw InputError(label + ": complex " + std::to_string(i) + " has no members");
        for (std::size_t k = 0; k < complexes[i].size(); ++k) {
            // The reported row is the complex's index, not the member's; rejecting white space
            // keeps each name a single word of the text.
            check_name(complexes[i][k], label, "complex", i);
            if (k != 0) text += ' ';
            text += complexes[i][k];
        }
        text += '\n';
    }
    source->bytes.assign(text.begin(), text.end());
    source->options.reference_path = label;
    source->options.reference_format = "lines";
    source->summary = summary_of("reference", label);
    return source;
}

std::shared_ptr<RunResult> find_complexes(std::shared_ptr<NetworkSource> network,
                                          const AnnotationSource& annotations, const ReferenceSource* references,
                                          const std::vector<std::string>& args, bool keep_transcript) {
    auto result = std::make_shared<RunResult>();
    RunResult& run = *result;
    run.started = std::chrono::steady_clock::now();
    // The options come from args, and then the three input paths are replaced by the sources'
    // labels, so the record and report name the inputs this run used.
    run.options = parse_options(args);
    RunOptions& options = run.options;
    options.ppi_path = network->label;
    options.go_path = annotations.options.go_path;
    options.reference_path = references ? references->options.reference_path : std::string();
    // After the move the `network` parameter is empty, and `net` refers into the result's own
    // source.
    run.source = std::move(network);
    const Network& net = run.source->network;
    // Only inputs that came from files enter files_read, the list write() checks output paths
    // against.
    if (run.source->from_file) run.files_read.inputs.push_back({"--ppi", options.ppi_path});
    if (annotations.from_file) run.files_read.inputs.push_back({"--go", options.go_path});
    if (references && references->from_file) run.files_read.inputs.push_back({"--reference", options.reference_path});

    run.summary.inputs.push_back(run.source->summary);
    // Annotations are matched against this network now, since the source was read without one.
    run.annotations = annotations_for(annotations, net, options.unique_annotations);
    if (references) {
        // References are parsed again against this network; without a source, run.references keeps
        // its default state.
        run.references = reference_input(references->options, net, nullptr, references->bytes, references->summary);
    }
    run.summary.inputs.push_back(run.annotations.summary);
    // Summaries are pushed in a fixed order: ppi, go, then reference when present, then go-names
    // when given.
    if (run.references.exists) run.summary.inputs.push_back(run.references.summary);
    if (!options.go_names_path.empty()) {
        InputSummary& names_input = run.summary.inputs.emplace_back(summary_of("go-names", options.go_names_path));
        // Only --go-names is read from disk during the run; its term count is the number of
        // stanzas parsed.
        const FileBytes names_bytes = read_file(options.go_names_path, options.input_limits, &names_input);
        run.term_names = parse_obo_terms(std::string_view(names_bytes.data(), names_bytes.size()), options.go_names_path);
        names_input.format = "obo";
        names_input.counts = {{"terms", run.term_names->stanzas}};
        run.files_read.inputs.push_back({"--go-names", options.go_names_path});
    }
    // The readers' report lines are gathered in network, annotation, reference order, and empty
    // ones are skipped.
    for (const std::string& report : {run.source->report, run.annotations.report, run.references.report}) {
        if (!report.empty()) run.reports.push_back(report);
    }
    // The raw pairs text goes to the warnings only when the annotations were in pairs format;
    // otherwise an empty view is passed.
    const std::string_view pairs_text = run.annotations.pairs_format ? run.annotations.text() : std::string_view();
    run.summary.warnings = input_warnings(options, net, pairs_text, run.annotations.go,
                                          run.references.exists ? &run.references.set.members : nullptr,
                                          AliasRecovery{}, run.annotations.mismatch);

    Transcript transcript(nullptr, keep_transcript);
    // When kept, detection writes to a separate Transcript whose text is stored; otherwise it
    // writes to the one built from nullptr.
    if (keep_transcript) {
        Transcript kept;
        run.outcome = run_detection(net, run.annotations.go, run.references.set.members, options.detection, kept);
        run.transcript = kept.str();
    } else {
        run.outcome =
            run_detection(net, run.annotations.go, run.references.set.members, options.detection, transcript);
    }
    // Saved before selection may replace outcome.evaluation, so the transcript's numbers stay the
    // detection's own.
    run.transcript_evaluation = run.outcome.evaluation;
    // The complexes shown (every output, metrics included): the detection's,
    // or what --split-pieces and --min-size make of them, as in the program.
    if (selection_wanted(options)) {
        ShownSelection shown = select_shown(options, run.outcome, net, run.references.set.members);
        run.selection = selection_counts(options, shown.selection);
        // Rescoring reads shown.selection.complexes and the detection's complexes, so it must run
        // before the move below empties the selection.
        run.outcome.complexes = score_selection(shown.selection.complexes, run.outcome.complexes, net,
                                                run.annotations.go, options.detection.exponents);
        run.outcome.final_complexes = std::move(shown.selection.complexes);
        run.outcome.evaluation = shown.evaluation;
        run.left_out = std::move(shown.selection.left_out);
    }
    return result;
}

// The views point into the network's names, so they stay valid only while this result, and the
// source it holds, lives.
std::vector<std::vector<std::string_view>> RunResult::complexes() const {
    std::vector<std::vector<std::string_view>> names;
    names.reserve(outcome.final_complexes.size());
    for (const std::vector<ProteinId>& members : outcome.final_complexes) {
        std::vector<std::string_view>& complex = names.emplace_back();
        complex.reserve(members.size());
        for (ProteinId p : members) complex.push_back(network().name(p));
    }
    return names;
}

std::string RunResult::metrics_text(std::vector<MetricValue>* values) const {
    if (!references.exists) {
        throw InputError(kNoReferences);
    }
    return metrics_tsv(references.set.members, outcome.final_complexes, network(), options.metrics, values);
}

// Built once: the first caller builds it under the lock, later callers get the cached record, and
// the current selection counts are copied into it.
const RunRecord& RunResult::record() {
    std::lock_guard<std::mutex> lock(record_mutex_);
    if (!record_) {
        const RunInputs inputs{network(), annotations.go, references.set, references.exists,
                               term_names ? &*term_names : nullptr};
        const ShownComplexes shown{outcome.complexes, outcome.final_complexes, outcome.evaluation, left_out};
        record_ = build_run_record(options, summary, inputs, shown, RecordContent{true, true});
        record_->selection = selection;
    }
    return *record_;
}

// record() takes and releases the lock itself, so the table is built outside it.
std::string RunResult::table_tsv() { return complex_table_tsv(record(), network()); }

std::string RunResult::clusters() { return clusters_text(record(), network()); }

std::string RunResult::json() {
    const RunRecord& shown = record();
    // The lock is taken only after record() returns, because record() locks the same non-recursive
    // mutex; it keeps write() from changing the record's options while the JSON is built.
    std::lock_guard<std::mutex> lock(record_mutex_);
    return json_document(shown, network());
}

void RunResult::write(const OutputPaths& paths, const std::vector<std::string>& command_line) {
    // A copy, so the run's own options stay as they are; each call brings its own paths, command
    // line and SOURCE_DATE_EPOCH when that is set.
    RunOptions chosen = options;
    chosen.output_path = paths.output;
    chosen.tsv_path = paths.tsv;
    chosen.metrics_path = paths.metrics;
    chosen.json_path = paths.json;
    chosen.graphml_path = paths.graphml;
    chosen.clusters_path = paths.clusters;
    chosen.report_path = paths.report;
    chosen.command_line = command_line;
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) chosen.source_date_epoch = epoch;

    // Starts from the inputs read, so file_clash can catch an output path that names one of them.
    RunFiles files = files_read;
    for (const NamedFile& output : run_files(chosen).outputs) {
        if (output.path.empty()) continue;
        if (output.path == kStandardInputName) {
            throw InputError(output.option + " '-': write() takes file names (standard output is the command line's)");
        }
        files.outputs.push_back(output);
    }
    // With nothing named, the call returns before any check, and the record is not built.
    if (files.outputs.empty()) return;
    if (const std::optional<std::string> clash = file_clash(files, true)) throw InputError(*clash);
    // Every output is checked for writability before anything is written.
    for (const NamedFile& output : files.outputs) check_writable(output.path);
    std::optional<long long> epoch;
    if (!chosen.report_path.empty()) epoch = report_epoch(chosen);
    // Checked here, before any file is written, rather than where metrics_text would throw.
    if (!chosen.metrics_path.empty() && !references.exists) {
        throw InputError(kNoReferences);
    }

    // The record only for the outputs that show it, as in the program's run;
    // it lists the options of this writing.
    if (record_wanted(chosen)) (void)record();
    std::lock_guard<std::mutex> lock(record_mutex_);
    std::vector<OutputFile> outputs;
    std::string results;
    if (!chosen.output_path.empty()) {
        results = results_text(outcome.final_complexes, network());
        outputs.push_back({chosen.output_path, results});
    }
    std::string json_text;
    std::string page;
    if (record_) {
        RunRecord& shown = *record_;
        // The record's options are replaced by this writing's options and stay so, so a later
        // json() shows those of the last write.
        shown.options = options_in_force(chosen);
        const bool report_wanted = !chosen.report_path.empty();
        // The JSON is made first because the report page embeds it and the record outputs receive
        // a pointer to it.
        if (report_wanted) json_text = json_document(shown, network());
        const RecordOutputSources sources{shown, network(), annotations.go, report_wanted ? &json_text : nullptr};
        add_record_outputs(chosen, sources, outputs);
        if (report_wanted) {
            const ReportRun report{chosen, network(), annotations.go, references.set.members, started, epoch};
            page = report_page(shown, report, json_text);
            outputs.push_back({chosen.report_path, page});
        }
    }
    std::string metrics;
    if (!chosen.metrics_path.empty()) {
        metrics = metrics_text();
        outputs.push_back({chosen.metrics_path, metrics});
    }
    // The texts are held in locals declared at function scope, so they last until write_outputs
    // returns.
    write_outputs(outputs);
}

}  // namespace ppi::python
