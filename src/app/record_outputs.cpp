/*
 * Gathers what a run read and showed into one RunRecord and queues the outputs drawn from that
 * record. options_in_force turns every option into a name, a text and a kind, defaults included.
 * build_run_record fills the summary's missing plain-format counts and computes the metrics when
 * they are asked for. It then passes the rest to fill_run_record and adds the reference ids.
 * record_content decides how much of the record is worth computing, and add_record_outputs appends
 * deferred writers that capture the record and network by reference, so both must outlive
 * write_outputs.
 */
#include "app/record_outputs.hpp"

#include <charconv>

#include "export/clusters_file.hpp"
#include "export/complex_table.hpp"
#include "export/graphml.hpp"
#include "export/json_document.hpp"
#include "evaluation/metrics.hpp"
#include "stats/run_record.hpp"

namespace ppi {

namespace {

// The shortest decimal that reads back as the same double, as typed.
std::string shortest(double value) {
    // Thirty-two characters hold the shortest form of any double, so the result of to_chars is not
    // checked for errors.
    char digits[32];
    // Without a format or precision, to_chars writes the shortest round-trip form: 0.1 gives
    // "0.1", not seventeen digits. ptr marks where the characters end, and no terminator is
    // written.
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// Joins with bare commas: {"a","b"} gives "a,b", and an empty list gives "", the same as an option
// not given.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ',';
        text += word;
    }
    return text;
}

// detect breaks out to the empty return below, so a format told by the content shows as "", like
// any unset word option.
std::string ppi_format_word(NetworkFormat format) {
    switch (format) {
        case NetworkFormat::pairs: return "pairs";
        case NetworkFormat::biogrid: return "biogrid";
        case NetworkFormat::mitab: return "mitab";
        case NetworkFormat::string: return "string";
        case NetworkFormat::detect: break;
    }
    return {};  // told by the content
}

}  // namespace

// Every option that changes what was read, computed or written; a word
// option not given (the format told by the content, ...) is "".
std::vector<OptionValue> options_in_force(const RunOptions& options) {
    using Kind = OptionValue::Kind;
    // Booleans become the words "true" and "false" and are typed Kind::flag.
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    auto text = [](const std::string& path) { return path; };
    // Each aspect letter is separated by a comma, so "PF" becomes "P,F".
    std::string aspects;
    for (char aspect : options.aspects) {
        if (!aspects.empty()) aspects += ',';
        aspects += aspect;
    }
    const NetworkReadOptions& network = options.network;
    // The two exponents share one text entry, "modularity,overlap". no-warnings holds the negation
    // of options.warnings, so a default run shows false.
    return {
        {"ppi", text(options.ppi_path), Kind::text},
        {"go", text(options.go_path), Kind::text},
        {"reference", text(options.reference_path), Kind::text},
        {"output", text(options.output_path), Kind::text},
        {"tsv", text(options.tsv_path), Kind::text},
        {"metrics", text(options.metrics_path), Kind::text},
        {"json", text(options.json_path), Kind::text},
        {"graphml", text(options.graphml_path), Kind::text},
        {"clusters", text(options.clusters_path), Kind::text},
        {"go-names", text(options.go_names_path), Kind::text},
        {"report", text(options.report_path), Kind::text},
        {"write-network", text(options.write_network_path), Kind::text},
        {"na-threshold", shortest(options.metrics.na_threshold), Kind::number},
        {"min-size", std::to_string(options.metrics.min_size), Kind::number},
        {"reference-in-network", flag(options.metrics.reference_in_network), Kind::flag},
        {"unique-annotations", flag(options.unique_annotations), Kind::flag},
        {"keep-gaf-repeats", flag(options.keep_gaf_repeats), Kind::flag},
        {"split-pieces", flag(options.split_pieces), Kind::flag},
        {"min-degree", std::to_string(options.detection.min_degree), Kind::number},
        {"exponents", shortest(options.detection.exponents.modularity) + "," +
                          shortest(options.detection.exponents.overlap), Kind::text},
        {"weights", flag(options.detection.weights), Kind::flag},
        {"max-input-size", std::to_string(options.input_limits.max_decompressed_bytes), Kind::number},
        {"ppi-format", ppi_format_word(network.format), Kind::text},
        {"go-format", text(options.go_format), Kind::text},
        {"reference-format", text(options.reference_format), Kind::text},
        {"reference-id", text(options.reference_id), Kind::text},
        {"taxon", text(options.taxon), Kind::text},
        {"aliases", text(options.aliases_path), Kind::text},
        {"alias-source", joined(options.alias_sources), Kind::text},
        {"evidence-exclude", joined(options.evidence_exclude), Kind::text},
        {"aspect", aspects, Kind::text},
        {"id", std::string(biogrid_id_word(network.biogrid_id)), Kind::text},
        {"id-namespace", text(network.id_namespace), Kind::text},
        {"all-interactions", flag(network.all_interactions), Kind::flag},
        {"no-expanded", flag(network.drop_expanded), Kind::flag},
        {"min-score", std::to_string(network.min_score), Kind::number},
        {"keep-taxon-prefix", flag(network.keep_taxon_prefix), Kind::flag},
        {"quiet", flag(options.quiet), Kind::flag},
        {"no-warnings", flag(!options.warnings), Kind::flag},
    };
}

namespace {

// The plain formats' reader counts, for inputs whose reader gave none.
void add_plain_counts(RunSummary& summary, const RunInputs& inputs) {
    // Only inputs whose reader gave no counts are touched, and only for ppi, go and reference
    // roles. Other roles keep empty counts.
    for (InputSummary& input : summary.inputs) {
        if (!input.counts.empty()) continue;
        // An empty format also counts as plain, and is set explicitly below so the record names
        // the format used.
        const bool plain = input.format.empty() || input.format == "pairs" || input.format == "lines";
        if (!plain) continue;
        if (input.role == "ppi") {
            input.format = "pairs";
            // The ppi counts come from the loaded network's own pair tallies.
            input.counts = {{"pairs", inputs.network.pair_count},
                            {"repeated_pairs", inputs.network.repeated_pairs},
                            {"self_pairs", inputs.network.self_pairs}};
        } else if (input.role == "go") {
            input.format = "pairs";
            // foreign_rows are the annotation rows whose protein is not in the network.
            input.counts = {{"pairs", inputs.go.rows},
                            {"pairs_outside_network", inputs.go.foreign_rows},
                            {"repeated_pairs", inputs.go.repeated_rows}};
        } else if (input.role == "reference") {
            input.format = "lines";
            // A plain reference file reports one count: the number of complexes read.
            input.counts = {{"complexes", inputs.references.size()}};
        }
    }
}

}  // namespace

// --metrics and --write-network are not listed: they are written without a record. --report is
// listed because the page is built from the record.
bool record_wanted(const RunOptions& options) {
    return !options.tsv_path.empty() || !options.json_path.empty() || !options.graphml_path.empty() ||
           !options.clusters_path.empty() || !options.report_path.empty();
}

std::vector<std::string> reference_names(const ReferenceSet& references) {
    std::vector<std::string> names;
    names.reserve(references.size());
    for (const ReferenceLabel& label : references.labels) {
        if (!label.name.empty()) {
            names.push_back(label.name);
        } else if (!label.id.empty()) {
            names.push_back(label.id);
        } else {
            names.push_back(std::to_string(label.line));
        }
    }
    return names;
}

RecordContent record_content(const RunOptions& options) {
    // Only the outputs that show them pay for the statistics and the metrics:
    // the GraphML and the clusters file need the complexes' members alone.
    const bool whole_run_shown = !options.json_path.empty() || !options.report_path.empty();
    // statistics serve --tsv, --json and --report, and metrics only --json and --report. A run
    // with only --graphml gets {false, false}.
    return {whole_run_shown || !options.tsv_path.empty(), whole_run_shown};
}

RunRecord build_run_record(const RunOptions& options, RunSummary summary, const RunInputs& inputs,
                           const ShownComplexes& shown) {
    // Chooses the content from the options and defers to the full overload.
    return build_run_record(options, std::move(summary), inputs, shown, record_content(options));
}

RunRecord build_run_record(const RunOptions& options, RunSummary summary, const RunInputs& inputs,
                           const ShownComplexes& shown, RecordContent content) {
    const std::vector<std::vector<ProteinId>>& final_complexes = shown.lists;
    RunRecord record;
    record.program_version = PPI_VERSION;
    record.options = options_in_force(options);
    // The plain counts are added before summary, taken by value, is moved into the record.
    add_plain_counts(summary, inputs);
    record.summary = std::move(summary);
    record.evaluation = shown.evaluation;
    record.references_read = inputs.reference_exists;
    record.reference_count = inputs.references.size();
    record.na_threshold = options.metrics.na_threshold;
    // Metrics are computed only when references were read. The returned text is discarded, and the
    // values reach the record through the pointer argument.
    if (content.metrics && inputs.references.size() != 0) {
        (void)metrics_tsv(inputs.references.members, final_complexes, inputs.network, options.metrics,
                          &record.metrics);
    }
    // The names are built in reference order, so a reference index in the record picks its display
    // name.
    const std::vector<std::string> names = reference_names(inputs.references);
    const RecordSources sources{inputs.network,
                                inputs.go,
                                shown.scores,
                                inputs.references.members,
                                names,
                                inputs.term_names,
                                options.metrics.na_threshold,
                                content.statistics,
                                shown.left_out};
    // fill_run_record runs before the loop below, which reads the complexes it places in the
    // record.
    fill_run_record(sources, record);
    // When several inputs have the reference role, the last one's format wins. With none,
    // reference_format keeps its default.
    for (const InputSummary& input : record.summary.inputs) {
        if (input.role == "reference") record.reference_format = input.format;
    }
    for (ComplexRecord& complex : record.complexes) {
        // An index past the labels is skipped and leaves best_reference_id unset, rather than
        // reading out of bounds.
        if (complex.best_reference && *complex.best_reference < inputs.references.labels.size()) {
            complex.best_reference_id = inputs.references.labels[*complex.best_reference].id;
        }
    }
    return record;
}

// Outputs are appended in a fixed order: GraphML, table, clusters, then JSON. Each carries an
// empty text, a 1 for standard output when its path is "-", and a writer that runs later.
void add_record_outputs(const RunOptions& options, const RecordOutputSources& sources, std::vector<OutputFile>& outputs) {
    // Each text is made while the writer goes through the list, so that the
    // large GraphML, first, goes to disk while the others are made.
    const RunRecord& record = sources.record;
    const Network& network = sources.network;
    if (!options.graphml_path.empty()) {
        // sources.go is bound by reference under the name go, since the lambda cannot capture a
        // member directly.
        outputs.push_back({options.graphml_path, {}, 1, [&record, &network, &go = sources.go](const OutputSink& put) {
                               write_graphml(record, network, go, put);
                           }});
    }
    if (!options.tsv_path.empty()) {
        outputs.push_back({options.tsv_path, {}, 1, [&record, &network](const OutputSink& put) {
                               put(complex_table_tsv(record, network));
                           }});
    }
    if (!options.clusters_path.empty()) {
        outputs.push_back({options.clusters_path, {}, 1, [&record, &network](const OutputSink& put) {
                               put(clusters_text(record, network));
                           }});
    }
    if (!options.json_path.empty()) {
        // When the report already built the JSON document, that text is reused rather than built
        // twice. The string it points to must outlive the writing.
        if (sources.json_text != nullptr) {
            outputs.push_back({options.json_path, *sources.json_text});
        } else {
            outputs.push_back({options.json_path, {}, 1, [&record, &network](const OutputSink& put) {
                                   write_json_document(record, network, put);
                               }});
        }
    }
}

}  // namespace ppi
