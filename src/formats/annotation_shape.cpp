/*
 * Recognises annotation files whose shape would mislead the protein-term pair reading.
 * has_gaf_rows checks up to five data rows for GAF column counts and a GO id. swapped_columns
 * makes one pass over the words to find pair files written term first. gaf_taxa tallies the taxon
 * column of a GAF to report which taxa it holds. The three functions share no state and can be
 * called in any order.
 */
#include "formats/annotation_shape.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "formats/pair_shape.hpp"
#include "formats/tab_lines.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

// Column indices are zero-based, so kGafTerm is the fifth column and kGafTaxon the thirteenth.
constexpr std::size_t kGafFewestColumns = 15;
constexpr std::size_t kGafMostColumns = 17;
constexpr std::size_t kGafTerm = 4;
constexpr std::size_t kGafTaxon = 12;
constexpr std::size_t kRowsLooked = 5;

}  // namespace

bool has_gaf_rows(std::string_view text) {
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    std::size_t rows = 0;
    while (rows < kRowsLooked && lines.next(line)) {
        // '!' lines are skipped only before the first data row; a later one is checked as a row
        // and fails the column test.
        if (rows == 0 && !line.empty() && line.front() == '!') continue;
        // Blank lines are skipped anywhere and are not counted among the rows looked at.
        if (line.empty()) continue;
        split_tabs(line, fields);
        if (fields.size() < kGafFewestColumns || fields.size() > kGafMostColumns || !is_go_id(fields[kGafTerm])) {
            return false;
        }
        ++rows;
    }
    // A text of only '!' and blank lines has no rows, so it is not taken as GAF.
    return rows != 0;
}

std::optional<std::string> swapped_columns(std::string_view text, const Network& network, std::string_view file_name) {
    std::size_t pairs = 0;
    std::size_t term_first = 0;
    std::size_t protein_second = 0;
    std::string_view example_term, example_name;
    WordReader words(text);
    for (;;) {
        const std::string_view first = words.next();
        const std::string_view second = words.next();
        // A trailing odd word has no partner and ends the scan uncounted.
        if (second.empty()) break;
        ++pairs;
        // Only lines with a GO id first and a non-GO second word count as term-first; every pair
        // still counts toward the total.
        if (!is_go_id(first) || is_go_id(second)) continue;
        // The post-increment keeps the first term-first line as the example shown in the message.
        if (term_first++ == 0) {
            example_term = first;
            example_name = second;
        }
        if (network.proteins.find(second) != NameIndex::kAbsent) ++protein_second;
    }
    // The columns are reported as swapped when at least half the lines are term-first. Example: 5
    // of 10 gives 10 ≥ 10, reported; 4 of 10 gives 8 < 10, nothing.
    if (pairs == 0 || term_first * 2 < pairs) return std::nullopt;
    return std::string(file_name) + ": column 1 holds GO ids and column 2 protein names (" +
           std::to_string(term_first) + " of " + counted(pairs, "line", "lines") + ", such as '" +
           printable_name(example_term) + " " + printable_name(example_name) + "'; " +
           std::to_string(protein_second) + " of them name a protein of the network): the columns are swapped; "
           "write each line as protein, then term (awk '{print $2, $1}' swaps them)";
}

std::string gaf_taxa(std::string_view text) {
    std::vector<std::pair<std::string_view, std::size_t>> taxa;
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    while (lines.next(line)) {
        if (line.empty() || line.front() == '!') continue;
        split_tabs(line, fields);
        // Rows too short to hold a taxon column are left out of the tally.
        if (fields.size() <= kGafTaxon) continue;
        std::string_view taxon = fields[kGafTaxon];
        const auto found = std::find_if(taxa.begin(), taxa.end(), [&](const auto& t) { return t.first == taxon; });
        if (found != taxa.end()) {
            ++found->second;
        } else if (taxa.size() < 100) {
            taxa.emplace_back(taxon, 1);
        }
    }
    // The sort is stable, so taxa with equal counts stay in the order they were first seen.
    std::stable_sort(taxa.begin(), taxa.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text_out;
    for (std::size_t i = 0; i < taxa.size() && i < 3; ++i) {
        std::string shown;
        // A cell may hold several '|'-separated taxa; each loses its "taxon:" prefix and they are
        // joined back with '|'.
        for_each_item(taxa[i].first, '|', [&](std::string_view item) {
            if (item.starts_with("taxon:")) item.remove_prefix(6);
            if (!shown.empty()) shown += '|';
            shown += printable_name(item);
        });
        text_out += (i == 0 ? "" : ", ") + shown + " (" + counted(taxa[i].second, "row", "rows") + ")";
    }
    if (taxa.size() > 3) text_out += ", ...";
    return text_out;
}

}  // namespace ppi
