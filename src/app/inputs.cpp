#include "app/inputs.hpp"

#include <algorithm>

#include "formats/annotation_pairs.hpp"
#include "formats/annotation_shape.hpp"
#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "formats/id_choice.hpp"
#include "formats/name_mismatch.hpp"
#include "formats/pair_shape.hpp"
#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

bool metrics_wanted(const RunOptions& options) { return !options.metrics_path.empty(); }

}  // namespace

// The default reference file is optional: when it does not exist the
// evaluation runs on no reference complexes. One that exists but cannot be
// read is an error, and so is a missing one that --reference names (a typo
// would otherwise give an empty evaluation without a word) or that metrics
// need: measures against no references would only look like results.
std::optional<FileBytes> read_reference_bytes(const RunOptions& options, InputSummary& summary) {
    if (!metrics_wanted(options) && !options.reference_named) {
        if (!file_exists(options.reference_path)) return std::nullopt;
        return read_file(options.reference_path, options.input_limits, &summary);
    }
    try {
        return read_file(options.reference_path, options.input_limits, &summary);
    } catch (const InputError& error) {
        if (metrics_wanted(options)) {
            throw InputError(std::string(error.what()) + " (--metrics needs the reference complexes)");
        }
        if (file_exists(options.reference_path)) throw;
        throw InputError(std::string(error.what()) +
                         " (--reference names a file that must exist; without --reference, a missing "
                         "truecomplex.txt means no references)");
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

bool annotation_gaf_by_rows(const RunOptions& options, std::string_view text) {
    const bool plain_only = options.go_format == "pairs";
    const bool versioned = options.go_format == "gaf" || (options.go_format.empty() && has_gaf_version(text));
    return !versioned && !plain_only && has_gaf_rows(text);
}

bool annotation_is_gaf(const RunOptions& options, std::string_view text) {
    const bool versioned = options.go_format == "gaf" || (options.go_format.empty() && has_gaf_version(text));
    return versioned || annotation_gaf_by_rows(options, text);
}

GafFilters gaf_filters(const RunOptions& options) {
    GafFilters filters;
    filters.evidence_exclude = options.evidence_exclude;
    filters.aspects = options.aspects;
    filters.taxon = options.taxon;
    return filters;
}

namespace {

InputSummary summary_of(std::string role, const std::string& path) {
    InputSummary summary;
    summary.role = std::move(role);
    summary.path = path;
    return summary;
}

}  // namespace

ReferenceIdChoice choose_reference_id(const std::vector<IdCandidate>& candidates, const Network& network,
                                      const AliasTable* aliases) {
    ReferenceIdChoice choice;
    for (std::size_t r = 0; r < candidates.size(); ++r) {
        std::size_t met = 0;
        for (std::string_view name : candidates[r].names) {
            if (match_name(name, network, aliases).protein != NameIndex::kAbsent) ++met;
        }
        choice.met.push_back(met);
        // Strictly more: on a tie the earlier column (the reader's default first) stays.
        if (met > choice.met[choice.chosen]) choice.chosen = r;
    }
    return choice;
}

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
                            {"aliases_ambiguous", table.ambiguous},
                            {"groups_in_conflict", table.groups_in_conflict}};
    return input;
}

namespace {

// "312 of 400 annotation rows name no protein of the network: CAUSE", or
// empty when the rows mostly match or no cause stands out.
std::string rows_missing(std::size_t missing, std::size_t rows, const std::string& cause) {
    if (cause.empty()) return {};
    return std::to_string(missing) + " of " + counted(rows, "annotation row names", "annotation rows name") +
           " no protein of the network: " + cause;
}

// The protein names of a pair file that name no protein of the network.
std::vector<std::string_view> unmatched_pair_names(std::string_view text, const Network& network,
                                                   const AliasTable* aliases) {
    std::vector<std::string_view> names;
    WordReader words(text);
    for (;;) {
        const std::string_view protein = words.next();
        if (words.next().empty()) break;
        if (match_name(protein, network, aliases).protein == NameIndex::kAbsent) names.push_back(protein);
    }
    return names;
}

// The names of the GAF rows that name no protein of the network: column 2
// for the kind of name, columns 2, 3 and 11 for names that differ in case.
void unmatched_gaf_names(std::string_view text, const Network& network, const AliasTable* aliases,
                         std::vector<std::string_view>& ids, std::vector<std::string_view>& any) {
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> candidates;
    while (lines.next(line)) {
        if (line.empty() || line.front() == '!') continue;
        split_tabs(line, fields);
        if (fields.size() < 11) continue;
        candidates = {fields[1], fields[2]};
        for_each_item(fields[10], '|', [&](std::string_view synonym) { candidates.push_back(synonym); });
        const bool matched = std::any_of(candidates.begin(), candidates.end(), [&](std::string_view name) {
            return !name.empty() && match_name(name, network, aliases).protein != NameIndex::kAbsent;
        });
        if (matched) continue;
        ids.push_back(fields[1]);
        for (std::string_view name : candidates) {
            if (!name.empty()) any.push_back(name);
        }
    }
}

}  // namespace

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

    // --go-format pairs reads every file as protein-term pairs, as always;
    // by default a GAF is also told by its rows when it has no version line.
    const bool plain_only = options.go_format == "pairs";
    const bool gaf_by_rows = annotation_gaf_by_rows(options, text);
    const bool gaf = annotation_is_gaf(options, text);
    input.pairs_format = !gaf;
    if (!gaf) {
        if (!options.evidence_exclude.empty() || !options.aspects.empty()) {
            throw InputError(options.go_path + ": --evidence-exclude and --aspect need a GAF file (this one was " +
                             "read as protein-term pairs; --go-format gaf reads a GAF file without a version line)");
        }
        input.summary.format = "pairs";
        try {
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
        } catch (const InputError& error) {
            throw InputError(with_hint(error.what(), pair_file_hint(text, false)));
        }
        input.summary.counts.insert(input.summary.counts.begin(),
                                    {{"pairs", input.go.rows}, {"pairs_outside_network", input.go.foreign_rows}});
        if (input.go.foreign_rows * 2 > input.go.rows) {
            if (!plain_only) {
                if (std::optional<std::string> swapped = swapped_columns(text, network, options.go_path)) {
                    throw InputError(*swapped);
                }
            }
            const std::vector<std::string_view> names = unmatched_pair_names(text, network, aliases);
            input.mismatch = rows_missing(input.go.foreign_rows, input.go.rows,
                                          mismatch_cause(names, names, network, "the GO file's", aliases != nullptr));
        }
        return input;
    }

    const GafFilters filters = gaf_filters(options);
    // A GAF gives one row per evidence line: repeated rows of a (protein,
    // term) pair are one annotation and count once, unless asked otherwise.
    go_options.unique_pairs = options.unique_annotations || !options.keep_gaf_repeats;
    GafReading reading = read_gaf(text, network, aliases, filters, options.go_path);
    const GafCounts& counts = reading.counts;
    input.recovered_proteins = counts.recovered_proteins;
    input.labels = std::move(reading.labels);
    input.report = describe_gaf(counts, options.go_path);
    if (gaf_by_rows) {
        input.report += "; told by its rows (15 to 17 tab-separated columns, a GO id in column 5) as it has no "
                        "!gaf-version line; --go-format pairs reads it as pairs";
    }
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
    const std::size_t kept = counts.by_id + counts.by_symbol + counts.by_synonym + counts.by_alias + counts.unmatched;
    if (kept == 0 && counts.by_taxon != 0) {
        input.mismatch = "the GAF's rows are taxon " + gaf_taxa(text) + "; --taxon " + options.taxon + " kept none";
    } else if (counts.unmatched * 2 > kept) {
        std::vector<std::string_view> ids, any;
        unmatched_gaf_names(text, network, aliases, ids, any);
        std::string cause = mismatch_cause(ids, any, network, "the GAF's", aliases != nullptr);
        // Without a cause in the names, the organism may be the cause.
        if (cause.empty()) cause = "its rows are taxon " + gaf_taxa(text) + ": a GAF of another organism?";
        input.mismatch = rows_missing(counts.unmatched, kept, cause);
    }
    input.go = build_annotations(std::move(reading.pairs), network.protein_count(), go_options);
    const std::size_t repeats = input.go.repeated_rows;
    input.summary.counts.emplace_back("repeated_rows", repeats);
    if (repeats != 0 && input.go.unique_pairs) {
        input.report += "; " + std::to_string(repeats) + (repeats == 1 ? " row repeats" : " rows repeat") +
                        " the (protein, term) pair of an earlier row and " + (repeats == 1 ? "was" : "were") +
                        " merged with it: each pair counts once" +
                        (options.unique_annotations ? "" : " (--keep-gaf-repeats counts every row)");
    }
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
    catalogue_options.id = options.reference_id;
    const std::string& path = options.reference_path;
    if (format == ReferenceFormat::lines && !catalogue_options.id.empty()) {
        throw InputError(path + ": --reference-id needs a CORUM, Complex Portal or CYC2008 file (this one was read " +
                         "as one complex per line)");
    }
    if (format != ReferenceFormat::lines && catalogue_options.id.empty()) {
        const std::string_view text(bytes->data(), bytes->size());
        std::vector<IdCandidate> candidates;
        try {
            candidates = catalogue_candidates(text, format, catalogue_options, path);
        } catch (const InputError&) {
            // The reading below names what is wrong with the file.
        }
        if (candidates.size() > 1) {
            ReferenceIdChoice choice = choose_reference_id(candidates, network, aliases);
            catalogue_options.id = candidates[choice.chosen].word;
            input.choice_report = path + ": members named by '" + candidates[choice.chosen].column +
                                  "' (--reference-id " + catalogue_options.id +
                                  "), whose names meet the network most; names in the network by each "
                                  "--reference-id: " + describe_reference_choice(candidates, choice.met);
        }
        input.chosen_id = catalogue_options.id;
    }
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
        case ReferenceFormat::cyc2008: reading = read_cyc2008(std::move(*bytes), catalogue_options, path); break;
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

std::optional<GoTermNames> read_term_names(const RunOptions& options, RunSummary& summary) {
    if (options.go_names_path.empty()) return std::nullopt;
    InputSummary& names_input = summary.inputs.emplace_back();
    names_input.role = "go-names";
    const FileBytes names_bytes = read_file(options.go_names_path, options.input_limits, &names_input);
    GoTermNames names = parse_obo_terms(std::string_view(names_bytes.data(), names_bytes.size()), options.go_names_path);
    names_input.format = "obo";
    names_input.counts = {{"terms", names.stanzas}};
    return names;
}

}  // namespace ppi
