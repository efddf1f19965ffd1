// CORUM (allComplexes.txt, coreComplexes.txt): one complex per row, the
// subunits ';'-separated, "None" for none, in three parallel columns:
// "subunits(UniProt IDs)" (the default), "subunits(Entrez IDs)" and
// "subunits(Gene name)". The lists are not always aligned, so a column is
// read on its own, never zipped with another.
#include <array>
#include <optional>
#include <unordered_map>

#include "formats/catalogues.hpp"
#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

// Pairs a CORUM organism word with its NCBI taxon id as text, so a lookup can be compared directly
// with the --taxon option.
struct OrganismTaxon {
    std::string_view organism;
    std::string_view taxon;
};

// CORUM names organisms in plain words; the scientific names are there for
// releases that use them. "Hamster" stands for two species (golden and
// Chinese hamster) and "Mammalia" for a class, so neither has one taxon.
constexpr std::array<OrganismTaxon, 16> kOrganisms{{
    {"Human", "9606"},
    {"Mouse", "10090"},
    {"Rat", "10116"},
    {"Bovine", "9913"},
    {"Dog", "9615"},
    {"Rabbit", "9986"},
    {"Pig", "9823"},
    {"MINK", "452646"},
    {"Homo sapiens", "9606"},
    {"Mus musculus", "10090"},
    {"Rattus norvegicus", "10116"},
    {"Bos taurus", "9913"},
    {"Canis lupus familiaris", "9615"},
    {"Oryctolagus cuniculus", "9986"},
    {"Sus scrofa", "9823"},
    {"Neovison vison", "452646"},
}};

std::size_t column(const std::vector<std::string_view>& header, std::string_view name, std::string_view file_name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    throw InputError(at_line(file_name, 1) + "no column '" + std::string(name) + "' in the CORUM header");
}

// Strips only spaces, not tabs or other whitespace: "  P12345 " becomes "P12345".
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

struct SubunitColumn {
    std::string_view word;  // the --reference-id word
    std::string_view name;  // the header name
};

// The first entry is the default when --reference-id is empty, and corum_candidates lists the
// columns in this order, so the default comes first.
constexpr std::array<SubunitColumn, 3> kSubunitColumns{{
    {"uniprot", "subunits(UniProt IDs)"},
    {"entrez", "subunits(Entrez IDs)"},
    {"gene-name", "subunits(Gene name)"},
}};

// Lookup for the optional subunit columns a release may lack: absence gives nullopt instead of an
// error.
std::optional<std::size_t> find_column(const std::vector<std::string_view>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    return std::nullopt;
}

// Matching is exact and case-sensitive, so "UniProt" is refused; an unknown word throws before any
// row is read.
std::string_view subunit_column_name(std::string_view word, std::string_view file_name) {
    if (word.empty()) return kSubunitColumns[0].name;
    for (const SubunitColumn& column : kSubunitColumns) {
        if (column.word == word) return column.name;
    }
    throw InputError(std::string(file_name) + ": --reference-id " + std::string(word) +
                     " names no CORUM column (uniprot, entrez or gene-name)");
}

// The subunits of one cell: trimmed, empty items and "None" counted apart.
template <typename Each>
void for_each_subunit(std::string_view cell, std::uint64_t& none_items, std::uint64_t& empty_items, Each&& each) {
    // Example: the cell "P1; None;;P2" splits into "P1", " None", "" and "P2", which passes P1 and
    // P2 to each and counts one None and one empty item.
    for_each_item(cell, ';', [&](std::string_view item) {
        item = trimmed(item);
        if (item.empty()) {
            ++empty_items;
        } else if (item == "None") {
            ++none_items;
        } else {
            each(item);
        }
    });
}

}  // namespace

// An exact, case-sensitive scan of the table, so "human" gives empty. An empty result never equals
// a non-empty --taxon, so rows of unlisted or ambiguous organisms are left out whenever a taxon is
// asked for.
std::string_view corum_taxon(std::string_view organism) {
    for (const OrganismTaxon& known : kOrganisms) {
        if (known.organism == organism) return known.taxon;
    }
    return {};
}

std::vector<IdCandidate> corum_candidates(std::string_view text, const CatalogueOptions& options,
                                          std::string_view file_name) {
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    // An empty file gives no candidates here, while read_corum throws for it.
    if (!lines.next(line)) return {};
    split_tabs(line, fields);
    // Organism is required even when no taxon is given, since this lookup throws without it.
    const std::size_t organism_column = column(fields, "Organism", file_name);
    struct Column {
        std::size_t index;
        IdCandidate candidate;
        // Names this column has already added, so that its names list holds each one once.
        std::unordered_map<std::string_view, bool> seen;
    };
    std::vector<Column> columns;
    for (const SubunitColumn& subunits : kSubunitColumns) {
        const std::optional<std::size_t> index = find_column(fields, subunits.name);
        if (!index) continue;
        Column& added = columns.emplace_back();
        added.index = *index;
        added.candidate.word = std::string(subunits.word);
        added.candidate.column = std::string(subunits.name);
    }
    // Candidates report neither None nor empty items, so both counters share this one discarded
    // variable.
    std::uint64_t ignored = 0;
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, fields);
        // A row too short to hold the organism is skipped here without a count.
        if (organism_column >= fields.size()) continue;  // the reading reports the short row
        if (!options.taxon.empty() && corum_taxon(fields[organism_column]) != options.taxon) continue;
        for (Column& column : columns) {
            // A row too short for this column counts as neither named nor without names.
            if (column.index >= fields.size()) continue;
            bool any = false;
            for_each_subunit(fields[column.index], ignored, ignored, [&](std::string_view item) {
                any = true;
                add_distinct(column.candidate.names, column.seen, item);
            });
            // A row counts as named if at least one real subunit appears; a cell of only "None"
            // counts as without.
            ++(any ? column.candidate.rows_named : column.candidate.rows_without);
        }
    }
    std::vector<IdCandidate> candidates;
    for (Column& column : columns) candidates.push_back(std::move(column.candidate));
    return candidates;
}

CatalogueReading read_corum(FileBytes text, const CatalogueOptions& options, std::string_view file_name) {
    CatalogueReading reading;
    reading.set.text = std::move(text);
    const std::string_view view(reading.set.text.data(), reading.set.text.size());
    TabLines lines(view);
    std::string_view line;
    std::vector<std::string_view> fields;

    // Unlike corum_candidates, an empty file is an error here.
    if (!lines.next(line)) throw InputError(std::string(file_name) + ": empty CORUM file");
    split_tabs(line, fields);
    const std::size_t id_column = column(fields, "ComplexID", file_name);
    const std::size_t name_column = column(fields, "ComplexName", file_name);
    const std::size_t organism_column = column(fields, "Organism", file_name);
    // The subunit column is settled from the header before any row is read, so a bad
    // --reference-id word or a missing column fails at once.
    const std::string_view subunit_name = subunit_column_name(options.id, file_name);
    const std::size_t subunit_column = column(fields, subunit_name, file_name);
    // One past the largest required index: indices 0, 1, 2 and 5 give 6, and any non-empty row
    // with fewer fields throws with its line number.
    const std::size_t needed = std::max({id_column, name_column, organism_column, subunit_column}) + 1;

    std::uint64_t rows = 0, other_taxon = 0, without_members = 0, members = 0, none_items = 0, empty_items = 0;
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, fields);
        if (fields.size() < needed) {
            throw InputError(at_line(file_name, lines.number()) + "CORUM row of " + std::to_string(fields.size()) +
                             " columns has no '" + std::string(subunit_name) + "' (column " +
                             std::to_string(subunit_column + 1) + ")");
        }
        // Counts every non-empty data row, including those dropped below, so rows equals
        // references plus other_taxon plus without_members.
        ++rows;
        if (!options.taxon.empty() && corum_taxon(fields[organism_column]) != options.taxon) {
            ++other_taxon;
            continue;
        }
        // The names are views into reading.set.text, which the set now owns, so they stay valid as
        // long as the set does.
        std::vector<std::string_view> names;
        for_each_subunit(fields[subunit_column], none_items, empty_items,
                         [&](std::string_view item) { names.push_back(item); });
        if (names.empty()) {
            ++without_members;
            continue;
        }
        members += names.size();
        reading.set.members.push_back(std::move(names));
        // Labels run parallel to members: entry i of each describes the same reference, with the
        // line number of its own row.
        reading.set.labels.push_back(
            {std::string(fields[id_column]), std::string(fields[name_column]), lines.number()});
    }

    const auto references = static_cast<std::uint64_t>(reading.set.size());
    reading.summary.format = "corum";
    reading.summary.counts = {{"rows", rows},
                              {"references", references},
                              {"members", members},
                              {"rows_of_other_organisms", other_taxon},
                              {"rows_without_subunits", without_members},
                              {"none_items", none_items},
                              {"empty_items", empty_items}};
    reading.report = std::string(file_name) + ": read as CORUM: " + counted(rows, "row", "rows") + ", " +
                     counted(references, "reference", "references") + " of " + counted(members, "subunit", "subunits");
    // The organism drop count appears only when a taxon filter was given; None and empty item
    // counts go only into the summary counts, never into this line.
    if (!options.taxon.empty()) {
        reading.report += ", " + counted(other_taxon, "row", "rows") + " of other organisms dropped (--taxon " +
                          options.taxon + ")";
    }
    if (without_members != 0) {
        reading.report += ", " + counted(without_members, "row", "rows") + " without subunits dropped";
    }
    return reading;
}

}  // namespace ppi
