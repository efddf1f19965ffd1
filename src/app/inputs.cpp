#include "app/inputs.hpp"

#include "formats/annotation_pairs.hpp"
#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "network/input_error.hpp"
#include "network/text_file.hpp"

namespace ppi {

namespace {

bool metrics_wanted(const RunOptions& options) { return !options.metrics_path.empty(); }

// The reference file is optional: when it does not exist the evaluation runs
// on no reference complexes. One that exists but cannot be read is an error,
// and so is a missing one when metrics are asked for: measures against no
// references would only look like results.
std::optional<FileBytes> read_reference_bytes(const RunOptions& options, InputSummary& summary) {
    if (!metrics_wanted(options)) {
        if (!file_exists(options.reference_path)) return std::nullopt;
        return read_file(options.reference_path, options.input_limits, &summary);
    }
    try {
        return read_file(options.reference_path, options.input_limits, &summary);
    } catch (const InputError& error) {
        throw InputError(std::string(error.what()) + " (--metrics needs the reference complexes)");
    }
}

ReferenceFormat reference_format_of(const RunOptions& options, std::string_view text) {
    const std::string& word = options.reference_format;
    if (word == "lines") return ReferenceFormat::lines;
    if (word == "corum") return ReferenceFormat::corum;
    if (word == "complexportal") return ReferenceFormat::complex_portal;
    if (word == "cyc2008") return ReferenceFormat::cyc2008;
    return detect_reference_format(text);
}

InputSummary summary_of(std::string role, const std::string& path) {
    InputSummary summary;
    summary.role = std::move(role);
    summary.path = path;
    return summary;
}

}  // namespace

std::optional<AliasInput> read_alias_input(const RunOptions& options, const Network& network) {
    if (options.aliases_path.empty()) return std::nullopt;
    InputSummary summary = summary_of("aliases", options.aliases_path);
    FileBytes bytes = read_file(options.aliases_path, options.input_limits, &summary);
    AliasOptions alias_options;
    alias_options.sources = options.alias_sources;
    AliasInput input{read_aliases(std::move(bytes), network, alias_options, options.aliases_path), {},
                     std::move(summary)};
    const AliasTable& table = input.table;
    input.report = describe_aliases(table, options.aliases_path);
    input.summary.format = table.format;
    input.summary.counts = {{"rows", table.rows},
                            {"rows_of_other_sources", table.rows_other_source},
                            {"rows_outside_network", table.rows_outside},
                            {"aliases_used", table.usable},
                            {"aliases_ambiguous", table.ambiguous}};
    return input;
}

AnnotationInput read_annotation_input(const RunOptions& options, const Network& network, const AliasTable* aliases) {
    InputSummary summary = summary_of("go", options.go_path);
    FileBytes bytes = read_file(options.go_path, options.input_limits, &summary);
    return annotation_input(options, network, aliases, std::move(bytes), std::move(summary));
}

AnnotationInput annotation_input(const RunOptions& options, const Network& network, const AliasTable* aliases,
                                 FileBytes bytes, InputSummary summary) {
    AnnotationInput input;
    input.summary = std::move(summary);
    input.bytes = std::move(bytes);
    const std::string_view text = input.text();
    GoOptions go_options;
    go_options.unique_pairs = options.unique_annotations;

    const bool gaf = options.go_format == "gaf" || (options.go_format.empty() && has_gaf_version(text));
    input.pairs_format = !gaf;
    if (!gaf) {
        if (!options.evidence_exclude.empty() || !options.aspects.empty()) {
            throw InputError(options.go_path + ": --evidence-exclude and --aspect need a GAF file (this one was " +
                             "read as protein-term pairs; --go-format gaf reads a GAF file without a version line)");
        }
        input.summary.format = "pairs";
        if (!aliases) {
            input.go = parse_annotations(text, network, options.go_path, go_options);
        } else {
            AliasedPairs reading = read_pairs_with_aliases(text, network, *aliases, options.go_path);
            input.recovered_proteins = reading.recovered_proteins;
            input.report = options.go_path + ": " + std::to_string(reading.through_alias) +
                           " annotation pairs name their protein through an alias";
            input.summary.counts = {{"pairs_through_aliases", reading.through_alias}};
            input.go = build_annotations(std::move(reading.pairs), network.protein_count(), go_options);
        }
        input.summary.counts.insert(input.summary.counts.begin(),
                                    {{"pairs", input.go.rows}, {"pairs_outside_network", input.go.foreign_rows}});
        return input;
    }

    GafFilters filters;
    filters.evidence_exclude = options.evidence_exclude;
    filters.aspects = options.aspects;
    filters.taxon = options.taxon;
    GafReading reading = read_gaf(text, network, aliases, filters, options.go_path);
    const GafCounts& counts = reading.counts;
    input.recovered_proteins = counts.recovered_proteins;
    input.report = describe_gaf(counts, options.go_path);
    input.summary.format = "gaf " + counts.version;
    input.summary.counts = {{"rows", counts.rows},
                            {"not_rows_dropped", counts.negated},
                            {"dropped_by_evidence", counts.by_evidence},
                            {"dropped_by_aspect", counts.by_aspect},
                            {"dropped_by_taxon", counts.by_taxon},
                            {"matched_column_2", counts.by_id},
                            {"matched_column_3", counts.by_symbol},
                            {"matched_column_11", counts.by_synonym},
                            {"matched_through_aliases", counts.by_alias},
                            {"unmatched", counts.unmatched}};
    input.go = build_annotations(std::move(reading.pairs), network.protein_count(), go_options);
    return input;
}

ReferenceInput read_reference_input(const RunOptions& options, const Network& network, const AliasTable* aliases) {
    InputSummary summary = summary_of("reference", options.reference_path);
    std::optional<FileBytes> bytes = read_reference_bytes(options, summary);
    return reference_input(options, network, aliases, std::move(bytes), std::move(summary));
}

ReferenceInput reference_input(const RunOptions& options, const Network& network, const AliasTable* aliases,
                               std::optional<FileBytes> bytes, InputSummary summary) {
    ReferenceInput input;
    input.summary = std::move(summary);
    if (!bytes) return input;
    input.exists = true;
    const ReferenceFormat format = reference_format_of(options, std::string_view(bytes->data(), bytes->size()));
    CatalogueOptions catalogue_options;
    catalogue_options.taxon = options.taxon;
    const std::string& path = options.reference_path;
    CatalogueReading reading;
    switch (format) {
        case ReferenceFormat::lines:
            reading.set = reference_lines(std::move(*bytes));
            reading.summary.format = "lines";
            reading.summary.counts = {{"references", reading.set.size()}};
            break;
        case ReferenceFormat::corum: reading = read_corum(std::move(*bytes), catalogue_options, path); break;
        case ReferenceFormat::complex_portal:
            reading = read_complex_portal(std::move(*bytes), catalogue_options, path);
            break;
        case ReferenceFormat::cyc2008: reading = read_cyc2008(std::move(*bytes), path); break;
    }
    input.set = std::move(reading.set);
    input.report = std::move(reading.report);
    input.summary.format = reading.summary.format;
    input.summary.counts = std::move(reading.summary.counts);
    if (aliases) {
        input.recovered_names = map_members_through_aliases(input.set, network, *aliases);
        input.summary.counts.emplace_back("members_through_aliases", input.recovered_names);
    }
    return input;
}

}  // namespace ppi
