// Complex Portal ComplexTAB: one complex per row, the participants as
// "id(stoichiometry)" items, '|'-separated, in the column "Identifiers (and
// stoichiometry) of molecules in complex".
//
// Participants that are no protein are dropped and counted: small molecules
// (CHEBI:) and RNA (RNAcentral URS ids). A participant that is itself a
// complex (CPX-) is replaced by that complex's own participants when the
// complex is in the same file, recursively, so a reference lists the
// proteins it is made of; a nested complex missing from the file is dropped
// and counted. Repeated participants stay, as the evaluation has always
// counted a name listed twice.
//
// Participants are read as written ("identifiers", the default) or as their
// gene-level accessions ("accessions": "Q07817-1" and
// "P05067-PRO_0000000093" become "Q07817" and "P05067"), as networks and
// annotations name proteins by the canonical accession. Cross references of
// ComplexTAB name the complex, not its participants, so they offer no names.
#include <algorithm>
#include <unordered_map>

#include "formats/catalogues.hpp"
#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

struct Row {
    std::string_view ac;
    std::string_view name;
    std::string_view taxon;
    std::string_view participants;
    std::size_t line;
};

struct Counts {
    std::uint64_t chemicals = 0;
    std::uint64_t rnas = 0;
    std::uint64_t nested_expanded = 0;
    std::uint64_t nested_missing = 0;
    std::uint64_t empty_items = 0;
};

std::size_t column(const std::vector<std::string_view>& header, std::string_view name, std::string_view file_name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    throw InputError(at_line(file_name, 1) + "no column '" + std::string(name) + "' in the Complex Portal header");
}

// "P84022(1)" -> "P84022"; an id without a stoichiometry stays as it is.
std::string_view without_stoichiometry(std::string_view item) {
    if (item.empty() || item.back() != ')') return item;
    const std::size_t open = item.rfind('(');
    if (open == std::string_view::npos) return item;
    const std::string_view count = item.substr(open + 1, item.size() - open - 2);
    if (!std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) return item;
    return item.substr(0, open);
}

// "Q07817-1" -> "Q07817", "P05067-PRO_0000000093" -> "P05067".
std::string_view accession_of(std::string_view id) {
    const std::size_t dash = id.find('-');
    return dash == std::string_view::npos || dash == 0 ? id : id.substr(0, dash);
}

bool accessions_wanted(std::string_view word, std::string_view file_name) {
    if (word.empty() || word == "identifiers") return false;
    if (word == "accessions") return true;
    throw InputError(std::string(file_name) + ": --reference-id " + std::string(word) +
                     " names no Complex Portal form (identifiers or accessions)");
}

constexpr std::size_t kDeepestNesting = 100;

class Expander {
public:
    Expander(const std::vector<Row>& rows, std::size_t limit, std::string_view file_name, bool accessions)
        : rows_(rows), limit_(limit), file_name_(file_name), accessions_(accessions), open_(rows.size(), false) {
        for (std::size_t i = 0; i < rows.size(); ++i) index_.emplace(rows[i].ac, i);
    }

    std::vector<std::string_view> members_of(std::size_t row) {
        std::vector<std::string_view> members;
        expand(row, rows_[row].line, 0, members);
        return members;
    }

    Counts counts;

private:
    void expand(std::size_t row, std::size_t top_line, std::size_t depth, std::vector<std::string_view>& members) {
        // Real catalogues nest two levels deep; the limit keeps the stack small.
        if (depth > kDeepestNesting) {
            throw InputError(at_line(file_name_, top_line) + "complexes nested more than " +
                             std::to_string(kDeepestNesting) + " levels deep");
        }
        // A complex named by two rows is one complex: its first row.
        const std::size_t canonical = index_.at(rows_[row].ac);
        const bool was_open = open_[canonical];
        open_[canonical] = true;
        for_each_item(rows_[row].participants, '|', [&](std::string_view item) {
            const std::string_view id = without_stoichiometry(item);
            if (id.empty() || id == "-") {
                ++counts.empty_items;
            } else if (id.starts_with("CHEBI:")) {
                ++counts.chemicals;
            } else if (id.starts_with("URS")) {
                ++counts.rnas;
            } else if (id.starts_with("CPX-")) {
                auto nested = index_.find(id);
                // A complex that contains itself, however deep, is not expanded again.
                if (nested == index_.end() || open_[nested->second]) {
                    ++counts.nested_missing;
                } else {
                    ++counts.nested_expanded;
                    expand(nested->second, top_line, depth + 1, members);
                }
            } else {
                members.push_back(accessions_ ? accession_of(id) : id);
                // Nesting can double a list at every level; a list longer
                // than the file has bytes is no catalogue a person wrote.
                if (members.size() > limit_) {
                    throw InputError(at_line(file_name_, top_line) + "nested complexes expand to more than " +
                                     std::to_string(limit_) + " participants");
                }
            }
        });
        open_[canonical] = was_open;
    }

    const std::vector<Row>& rows_;
    std::size_t limit_;
    std::string_view file_name_;
    bool accessions_;
    std::vector<bool> open_;  // complexes being expanded, to stop at a cycle
    std::unordered_map<std::string_view, std::size_t> index_;
};

std::vector<Row> table_rows(std::string_view view, std::string_view file_name) {
    TabLines lines(view);
    std::string_view line;
    std::vector<std::string_view> fields;

    if (!lines.next(line)) throw InputError(std::string(file_name) + ": empty Complex Portal file");
    split_tabs(line, fields);
    const std::size_t ac_column = column(fields, "#Complex ac", file_name);
    const std::size_t name_column = column(fields, "Recommended name", file_name);
    const std::size_t taxon_column = column(fields, "Taxonomy identifier", file_name);
    const std::size_t participant_column =
        column(fields, "Identifiers (and stoichiometry) of molecules in complex", file_name);
    const std::size_t needed = std::max({ac_column, name_column, taxon_column, participant_column}) + 1;

    std::vector<Row> rows;
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, fields);
        if (fields.size() < needed) {
            throw InputError(at_line(file_name, lines.number()) + "Complex Portal row of " +
                             std::to_string(fields.size()) + " columns, the header names " +
                             std::to_string(needed) + " or more");
        }
        if (fields[ac_column].empty()) throw InputError(at_line(file_name, lines.number()) + "empty complex ac");
        rows.push_back({fields[ac_column], fields[name_column], fields[taxon_column], fields[participant_column],
                        lines.number()});
    }
    return rows;
}

}  // namespace

std::vector<IdCandidate> complex_portal_candidates(std::string_view text, const CatalogueOptions& options,
                                                   std::string_view file_name) {
    const std::vector<Row> rows = table_rows(text, file_name);
    std::vector<IdCandidate> candidates(2);
    candidates[0].word = "identifiers";
    candidates[0].column = "Identifiers (and stoichiometry) of molecules in complex";
    candidates[1].word = "accessions";
    candidates[1].column = "the same, isoform and chain suffixes removed";
    for (std::size_t form = 0; form < candidates.size(); ++form) {
        Expander expander(rows, std::max<std::size_t>(text.size(), 1), file_name, form == 1);
        std::unordered_map<std::string_view, bool> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!options.taxon.empty() && rows[i].taxon != options.taxon) continue;
            const std::vector<std::string_view> names = expander.members_of(i);
            ++(names.empty() ? candidates[form].rows_without : candidates[form].rows_named);
            for (std::string_view name : names) add_distinct(candidates[form].names, seen, name);
        }
    }
    return candidates;
}

CatalogueReading read_complex_portal(FileBytes text, const CatalogueOptions& options, std::string_view file_name) {
    CatalogueReading reading;
    reading.set.text = std::move(text);
    const std::string_view view(reading.set.text.data(), reading.set.text.size());
    const bool accessions = accessions_wanted(options.id, file_name);
    const std::vector<Row> rows = table_rows(view, file_name);

    Expander expander(rows, std::max<std::size_t>(view.size(), 1), file_name, accessions);
    std::uint64_t other_taxon = 0, without_proteins = 0, members = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!options.taxon.empty() && rows[i].taxon != options.taxon) {
            ++other_taxon;
            continue;
        }
        std::vector<std::string_view> names = expander.members_of(i);
        if (names.empty()) {
            ++without_proteins;
            continue;
        }
        members += names.size();
        reading.set.members.push_back(std::move(names));
        reading.set.labels.push_back({std::string(rows[i].ac), std::string(rows[i].name), rows[i].line});
    }

    const Counts& counts = expander.counts;
    const auto references = static_cast<std::uint64_t>(reading.set.size());
    reading.summary.format = "complexportal";
    reading.summary.counts = {{"rows", rows.size()},
                              {"references", references},
                              {"members", members},
                              {"rows_of_other_taxa", other_taxon},
                              {"rows_without_proteins", without_proteins},
                              {"chemicals_dropped", counts.chemicals},
                              {"rnas_dropped", counts.rnas},
                              {"nested_complexes_expanded", counts.nested_expanded},
                              {"nested_complexes_dropped", counts.nested_missing},
                              {"empty_items", counts.empty_items}};
    reading.report = std::string(file_name) + ": read as Complex Portal: " + counted(rows.size(), "row", "rows") +
                     ", " + counted(references, "reference", "references") + " of " +
                     counted(members, "protein participant", "protein participants") + "; dropped: " +
                     counted(counts.chemicals, "small molecule", "small molecules") + " (CHEBI:), " +
                     counted(counts.rnas, "RNA", "RNAs") + " (URS)";
    if (counts.nested_missing != 0) {
        reading.report += ", " + counted(counts.nested_missing, "nested complex", "nested complexes") + " not in the file";
    }
    if (counts.nested_expanded != 0) {
        reading.report += "; " + counted(counts.nested_expanded, "nested complex", "nested complexes") + " expanded";
    }
    if (!options.taxon.empty()) {
        reading.report += "; " + counted(other_taxon, "row", "rows") + " of other taxa dropped (--taxon " +
                          options.taxon + ")";
    }
    if (without_proteins != 0) {
        reading.report += "; " + counted(without_proteins, "row", "rows") + " without protein participants dropped";
    }
    return reading;
}

}  // namespace ppi
