/*
 * Reads PSI-MITAB interaction text into pairs of interactor ids, and lists which id namespaces
 * could name the interactors. Both jobs go through for_each_kept_row. It reads an optional header,
 * checks each row's width, and drops negative, colocalization, genetic and other-organism rows,
 * counting each drop in the reading's dropped list, before it hands the surviving cells to a
 * callback. mitab_candidates keeps, for every namespace seen in the four id columns, the rows
 * naming both interactors and their distinct ids. read_mitab takes the ids of one namespace and
 * uses the intact-miscore confidence as each pair's weight.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/mitab_cells.hpp"
#include "formats/readers.hpp"
#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"

namespace ppi {

namespace {

// PSI-MITAB fixes columns by position (producers name them differently);
// these are the names of the format's documentation, for messages.
constexpr std::array<std::string_view, 16> kColumnNames = {
    "ID(s) interactor A", "ID(s) interactor B", "Alt. ID(s) interactor A", "Alt. ID(s) interactor B",
    "Alias(es) interactor A", "Alias(es) interactor B", "Interaction detection method(s)",
    "Publication 1st author(s)", "Publication Identifier(s)", "Taxid interactor A", "Taxid interactor B",
    "Interaction type(s)", "Source database(s)", "Interaction identifier(s)", "Confidence value(s)",
    "Expansion method(s)"};
// Zero-based positions into a row's cells: kTaxonA = 9 is the tenth column, "Taxid interactor A"
// in kColumnNames.
constexpr std::size_t kIdA = 0, kIdB = 1, kAltA = 2, kAltB = 3, kAliasA = 4, kAliasB = 5, kTaxonA = 9, kTaxonB = 10, kType = 11;
// The confidence column, and the score type read from it as the weight:
// IntAct's MI score, a number from 0 to 1 (intact-miscore:0.56), the one
// confidence that major producers write on a common scale.
constexpr std::size_t kConfidence = 14;
constexpr std::string_view kScoreType = "intact-miscore";
// The expansion method; early 2.6/2.7 exports wrote it one column earlier,
// in place of the confidence values.
constexpr std::size_t kExpansion = 15, kEarlyExpansion = 14;
// Only rows of more than 35 cells have this column (36 and up, PSI-MITAB 2.6 on). The row filter
// checks the size before reading it.
constexpr std::size_t kNegative = 35;
// The database of the ids read when the options name none.
constexpr std::string_view kDefaultNamespace = "uniprotkb";
// Columns of PSI-MITAB 2.5, the least any version has.
constexpr std::size_t kLeastWidth = 15;

// Prefers the title the file's own header gives the column. Without one it uses the documented
// name, and any index of 16 or more falls back to "Negative".
std::string_view column_name(const TableHeader& header, std::size_t index) {
    if (!header.name(index).empty()) return header.name(index);
    return index < kColumnNames.size() ? kColumnNames[index] : std::string_view("Negative");
}

// Called with max(first width, 15), so a first line of 10 cells is still labelled 2.5, while one
// of 20 cells reads "PSI-MITAB (20 columns)".
std::string version_of(std::size_t columns) {
    switch (columns) {
    case 15: return "PSI-MITAB 2.5";
    case 36: return "PSI-MITAB 2.6";
    case 42: return "PSI-MITAB 2.7";
    case 46: return "PSI-MITAB 2.8";
    default: return "PSI-MITAB (" + std::to_string(columns) + " columns)";
    }
}

// A data row's first cell names an interactor as db:id, or is '-'; a header's
// ("ID interactor A", "unique_identifier_A", "uidA") has no colon.
bool is_header_line(std::string_view line) {
    // A '#' line is a header whatever its first cell holds.
    if (line.starts_with('#')) return true;
    // Without a tab, find gives npos and substr keeps the whole line as the first cell.
    const std::string_view first = trimmed(line.substr(0, line.find('\t')));
    // "uniprotkb:P12345" has a colon and is data, "-" is data, and "uidA" is a header.
    return first != "-" && first.find(':') == std::string_view::npos;
}

// The intact-miscore of a confidence cell, or NaN when it has none or the
// value is not a number of at least 0.
double confidence_of(std::string_view cell) noexcept {
    // `found` tells an intact-miscore entry that is absent from one whose value is empty; both
    // give NaN.
    bool found = false;
    const std::string_view value = trimmed(mitab_id_in(cell, kScoreType, found));
    double score = std::numeric_limits<double>::quiet_NaN();
    if (!found || value.empty()) return score;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The whole value must parse: "0.56x" stops short of the end, "-0.1" is negative and "inf" is
    // not finite, so each gives NaN. from_chars takes no leading '+', and values above 1 pass.
    if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(parsed) || parsed < 0.0) {
        return score;
    }
    return parsed;
}

}  // namespace

namespace {

// The header (if any) and the row filters every pass over a PSI-MITAB file
// shares; each row that passes goes to `each` with its cells and line number.
template <typename Each>
void for_each_kept_row(std::string_view text, std::string_view file_name, const NetworkReadOptions& options,
                       std::string_view taxon, PairReading& reading, TableHeader& header, Each&& each) {
    // The six reasons are replaced on every call in a fixed order, and callers address them by
    // position: read_mitab fills 4 (no id) and 5 (expanded) and sets phrase 4 only after this has
    // run. mitab_candidates passes a reading it throws away.
    reading.dropped = {{"dropped_negative", "negative (the interaction was shown not to happen)", 0},
                       {"dropped_colocalization", "colocalization", 0},
                       {"dropped_genetic", "genetic interaction", 0},
                       {"dropped_other_organism", "of another organism than " + std::string(taxon), 0},
                       {"dropped_no_id", "", 0},
                       {"dropped_expanded", "from spoke-expanded complexes", 0}};
    // These references stay valid only while nothing adds to or resizes reading.dropped during the
    // pass.
    RowCount& negative = reading.dropped[0];
    RowCount& colocalization = reading.dropped[1];
    RowCount& genetic = reading.dropped[2];
    RowCount& other_organism = reading.dropped[3];

    // Two cursors read the same text. `peek` finds the first non-empty line without moving
    // `lines`. `lines` steps past that line only when it is a header; otherwise the loop below
    // reads it again as the first data row.
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> cells;
    std::size_t first_width = 0;
    // The first line is a header or already a row.
    TabLines peek(text);
    std::string_view first_line;
    while (peek.next(first_line) && first_line.empty()) {
    }
    // `lines` skips the same blank lines `peek` skipped, so `line` here is the header line that
    // was peeked.
    if (!first_line.empty() && is_header_line(first_line)) {
        while (lines.next(line) && line.empty()) {
        }
        if (line.starts_with('#')) line.remove_prefix(1);
        split_tabs(line, cells);
        header = TableHeader(cells);
        first_width = header.width();
    } else if (!first_line.empty()) {
        split_tabs(first_line, cells);
        first_width = cells.size();
    }
    // Every row needs as many cells as the header has titles, and at least 15. A 42-title header
    // demands 42 cells; no header demands 15. This also keeps cells[14], read for confidence and
    // early expansion, in range.
    const std::size_t width = std::max(header.width(), kLeastWidth);
    reading.description = version_of(std::max(first_width, kLeastWidth));

    const bool by_taxon = !taxon.empty();
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, cells);
        // The error names the first missing column: a row of 12 cells is short of index 12,
        // "Interaction type(s)".
        if (cells.size() < width) {
            throw_short_row(file_name, lines.number(), cells.size(), width, column_name(header, cells.size()));
        }
        // Counts each well-formed non-empty row before any filter, so rows equals kept rows plus
        // all drop counts.
        ++reading.rows;
        // Trimmed and compared without case, so "TRUE" and " true" both mark a negative
        // interaction.
        if (cells.size() > kNegative && same_ignoring_case(trimmed(cells[kNegative]), "true")) {
            ++negative.rows;
            continue;
        }
        // With all_interactions, colocalization and genetic rows pass on to the taxon test.
        if (!options.all_interactions) {
            const MitabType type = mitab_interaction_type(cells[kType]);
            if (type == MitabType::colocalization) {
                ++colocalization.rows;
                continue;
            }
            if (type == MitabType::genetic) {
                ++genetic.rows;
                continue;
            }
        }
        // Both interactors must belong to the taxon. An empty taxon keeps every organism.
        if (by_taxon && !(mitab_names_taxon(cells[kTaxonA], taxon) && mitab_names_taxon(cells[kTaxonB], taxon))) {
            ++other_organism.rows;
            continue;
        }
        // `cells` is refilled for the next line, so a callback must not keep the vector itself
        // past its call.
        each(cells, lines.number());
    }
}

// Column 16 is read only when the row has it; column 15 is always in range because every row has
// at least 15 cells.
bool expanded_row(const std::vector<std::string_view>& cells) {
    return (cells.size() > kExpansion && mitab_expanded(cells[kExpansion])) || mitab_expanded(cells[kEarlyExpansion]);
}

}  // namespace

// Lists the namespaces a run could choose, each with its rows and names. A namespace found only in
// later rows gets no count, named or without, for the rows read before it first appeared: one
// first seen in row 5 counts from row 5 on.
std::vector<IdCandidate> mitab_candidates(std::string_view text, std::string_view file_name,
                                          const NetworkReadOptions& options, std::string_view taxon) {
    PairReading counts;
    TableHeader header;
    std::vector<IdCandidate> candidates;
    // seen[c] runs beside candidates[c] and lets add_distinct add each id to a candidate's names
    // once.
    std::vector<std::unordered_map<std::string_view, bool>> seen;
    std::unordered_map<std::string, std::size_t> index;  // namespace in lower case -> candidate
    // Folds ASCII case only, so "UniProtKB" and "uniprotkb" share one candidate. A repeated
    // namespace gets back the index emplace already stored.
    auto candidate_of = [&](std::string_view name_space) -> std::size_t {
        std::string key(name_space);
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        auto [it, added] = index.emplace(key, candidates.size());
        if (added) {
            IdCandidate& candidate = candidates.emplace_back();
            candidate.word = key;
            candidate.column = key + " ids of columns 1-4";
            seen.emplace_back();
        }
        return it->second;
    };
    // Registered before any row so that it is candidate 0, the one a reader left alone takes.
    candidate_of("uniprotkb");  // the default, first
    std::vector<std::string_view> spaces;
    for_each_kept_row(text, file_name, options, taxon, counts, header,
                      [&](const std::vector<std::string_view>& cells, std::size_t) {
        // Expansion is not among the shared filters, so it is applied here to match what
        // read_mitab would keep.
        if (options.drop_expanded && expanded_row(cells)) return;
        spaces.clear();
        for (std::size_t column : {kIdA, kIdB, kAltA, kAltB}) mitab_namespaces(cells[column], spaces);
        for (std::string_view name_space : spaces) candidate_of(name_space);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            bool found_a = false, found_b = false;
            const std::string_view name_space = candidates[c].word;
            // Main column first, then the alternative one, in the same order read_mitab uses, so
            // the counts match what reading with this namespace yields.
            std::string_view a = mitab_id_in(cells[kIdA], name_space, found_a);
            if (!found_a) a = mitab_id_in(cells[kAltA], name_space, found_a);
            std::string_view b = mitab_id_in(cells[kIdB], name_space, found_b);
            if (!found_b) b = mitab_id_in(cells[kAltB], name_space, found_b);
            // A namespace present but with an empty id counts as without here, where read_mitab
            // throws on such a row instead.
            if (!found_a || !found_b || a.empty() || b.empty()) {
                ++candidates[c].rows_without;
                continue;
            }
            ++candidates[c].rows_named;
            add_distinct(candidates[c].names, seen[c], a);
            add_distinct(candidates[c].names, seen[c], b);
        }
    });
    // uniprotkb stays only when some row has it.
    if (!candidates.empty() && candidates.front().rows_named == 0 && candidates.size() > 1) {
        candidates.erase(candidates.begin());
    }
    return candidates;
}

namespace {

// The kind of identifier a namespace holds, as producers spell it.
IdKind namespace_kind(std::string_view name_space) noexcept {
    // Names are compared without case; any other namespace gives unknown.
    if (same_ignoring_case(name_space, "uniprotkb") || same_ignoring_case(name_space, "uniprot")) {
        return IdKind::uniprot;
    }
    if (same_ignoring_case(name_space, "entrez gene/locuslink") || same_ignoring_case(name_space, "entrezgene") ||
        same_ignoring_case(name_space, "entrez") || same_ignoring_case(name_space, "ncbigene")) {
        return IdKind::ncbi_gene;
    }
    if (same_ignoring_case(name_space, "ensembl")) return IdKind::ensembl;
    if (same_ignoring_case(name_space, "sgd")) return IdKind::sgd;
    return IdKind::unknown;
}

}  // namespace

PairReading read_mitab(std::string_view text, std::string_view file_name, const NetworkReadOptions& options,
                       std::string_view taxon) {
    PairReading reading;
    reading.format = NetworkFormat::mitab;
    reading.format_name = "mitab";
    // With no --id-namespace, uniprotkb ids are read.
    const std::string name_space = options.id_namespace.empty() ? std::string(kDefaultNamespace) : options.id_namespace;
    reading.names_kind = namespace_kind(name_space);
    reading.noted = {{"kept_expanded", "from spoke-expanded complexes", 0}};
    RowCount& expanded_kept = reading.noted[0];
    reading.weight_source = std::string(kScoreType) + " confidence";
    TableHeader header;
    std::size_t line_number = 0;
    // Set by the row callback before it calls `interactor`, which reads the row's cells through
    // it.
    std::vector<std::string_view> const* row = nullptr;
    // An empty main cell throws, while an empty alternative cell only leaves `found` false. An id
    // found but empty throws and names the column it came from. With the namespace in neither
    // column it returns with `found` false and the row is dropped.
    auto interactor = [&](std::size_t main, std::size_t alternative, bool& found) -> std::string_view {
        const std::vector<std::string_view>& cells = *row;
        const std::string_view cell = trimmed(cells[main]);
        if (cell.empty()) throw_empty_cell(file_name, line_number, main, column_name(header, main));
        std::string_view id = mitab_id_in(cell, name_space, found);
        std::size_t used = main;
        if (!found) {
            id = mitab_id_in(cells[alternative], name_space, found);
            used = alternative;
        }
        if (found && id.empty()) throw_empty_cell(file_name, line_number, used, column_name(header, used));
        return id;
    };

    for_each_kept_row(text, file_name, options, taxon, reading, header,
                      [&](const std::vector<std::string_view>& cells, std::size_t number) {
        row = &cells;
        line_number = number;
        bool found_a = false;
        bool found_b = false;
        // A is read before B, so an empty column 1 throws before column 2 is looked at.
        const std::string_view a = interactor(kIdA, kAltA, found_a);
        const std::string_view b = interactor(kIdB, kAltB, found_b);
        if (!found_a || !found_b) {
            ++reading.dropped[4].rows;
            return;
        }
        // Tested after the ids, so an expanded row lacking an id counts as having no id, not as
        // expanded.
        if (expanded_row(cells)) {
            if (options.drop_expanded) {
                ++reading.dropped[5].rows;
                return;
            }
            ++expanded_kept.rows;
        }
        // Pairs, labels and weights grow together, so index k of each belongs to the same row.
        reading.pairs.push_back({a, b});
        reading.labels.push_back({mitab_gene_name(cells[kAliasA]), mitab_gene_name(cells[kAliasB])});
        const double weight = confidence_of(cells[kConfidence]);
        reading.weights.push_back(weight);
        // The postfix ++ yields the old count, so only the first NaN row records its line and
        // cell, while every NaN row is counted.
        if (std::isnan(weight) && reading.unweighted_rows++ == 0) {
            reading.first_unweighted_line = number;
            reading.first_unweighted_cell = std::string(trimmed(cells[kConfidence]));
        }
    });
    // Set here because for_each_kept_row replaces the whole dropped list when it starts.
    reading.dropped[4].phrase = "without a " + name_space + " id";
    // When no kept row has a weight, including when none was kept (0 == 0), weights is emptied and
    // the reading is unweighted; otherwise NaN marks the rows without one.
    if (reading.unweighted_rows == reading.pairs.size()) reading.weights.clear();
    return reading;
}

}  // namespace ppi
