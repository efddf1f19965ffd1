// Annotation files in shapes the protein-term pair reading would turn into
// nonsense: a GAF without its version line (GAF 1.0), and a pair file
// written term first. Also what a GAF's rows hold when --taxon kept none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "network/network.hpp"

namespace ppi {

// Whether the text, after its leading '!' lines, starts with GAF rows: each
// of its first data rows (up to five) has 15 to 17 tab-separated columns
// and a GO id in column 5. Looks at those rows only.
bool has_gaf_rows(std::string_view text);

// The error for a pair file whose first column holds GO ids (and the second
// does not) on at least half of its lines: its columns are swapped. Nothing
// for any other file. One pass over the words.
std::optional<std::string> swapped_columns(std::string_view text, const Network& network, std::string_view file_name);

// The taxa of a GAF's rows (column 13, "taxon:" dropped) with their row
// counts, most frequent first, at most three: "559292 (300 rows)".
std::string gaf_taxa(std::string_view text);

}  // namespace ppi
