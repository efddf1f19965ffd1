// GO annotation files as distributed (GAF 1.0, 2.0, 2.1, 2.2): one
// annotation pair per data row, the protein found by name among columns 2,
// 3 and 11, the term from column 5, NOT rows and filtered rows counted.
#pragma once

#include <cstddef>
#include <span>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/aliases.hpp"
#include "network/network.hpp"
#include "network/go_annotations.hpp"

namespace ppi {

struct GafFilters {
    std::vector<std::string> evidence_exclude;  // evidence codes (column 7) whose rows are dropped
    std::string aspects;                        // letters of column 9 kept ("PFC" order free); empty: all
    std::string taxon;                          // NCBI taxon id of column 13; empty: all
};

struct GafCounts {
    std::string version;           // from "!gaf-version:"; "1.0" when the header has none
    std::size_t rows = 0;          // data rows
    std::size_t negated = 0;       // dropped: NOT among the qualifiers (column 4)
    std::size_t by_evidence = 0;   // dropped: --evidence-exclude
    std::size_t by_aspect = 0;     // dropped: --aspect
    std::size_t by_taxon = 0;      // dropped: --taxon
    std::size_t by_id = 0;         // kept rows whose protein is column 2
    std::size_t by_symbol = 0;     // ... column 3
    std::size_t by_synonym = 0;    // ... an entry of column 11
    std::size_t by_alias = 0;      // ... one of those through the alias table
    std::size_t unmatched = 0;     // kept rows that name no protein of the network
    std::size_t recovered_proteins = 0;  // proteins annotated only through aliases
};

struct GafReading {
    AnnotationPairs pairs;
    GafCounts counts;
    // Column 3 (the symbol) of the first kept row of each protein, as its label.
    ProteinLabels labels;
};

// Whether the leading '!' lines of text hold a "!gaf-version:" line.
bool has_gaf_version(std::string_view text);

// Reads a GAF file. Rows of 15 to 17 tab-separated columns; a shorter or
// longer row, or an empty column 2 or 5, is an InputError naming the file
// and line. `aliases` may be null.
GafReading read_gaf(std::string_view text, const Network& network, const AliasTable* aliases,
                    const GafFilters& filters, std::string_view file_name);

// Calls `each` with the names of every row the filters keep, in the order
// read_gaf tries them (column 2, column 3, each '|' entry of column 11), for
// the choice of a network's id column. Malformed rows are skipped: read_gaf
// reports them.
void for_each_gaf_row(std::string_view text, const GafFilters& filters,
                      const std::function<void(std::span<const std::string_view>)>& each);

// The one stderr line of what was read.
std::string describe_gaf(const GafCounts& counts, std::string_view file_name);

}  // namespace ppi
