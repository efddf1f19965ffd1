// The table of the final complexes that spreadsheets, R or Cytoscape load:
// one tab-separated row per complex with its size, scores, statistics, best
// reference, top GO term, member names and their labels.
#pragma once

#include <string>
#include <string_view>

#include "network/network.hpp"
#include "stats/complex_record.hpp"

namespace ppi {

// A header line, then per complex: complex, size, objective, modularity,
// go_overlap, members, inside_edges, boundary_edges, density, cohesiveness,
// p_value, best_reference, best_reference_na, matched, top_go_term,
// top_go_members, top_go_q, top_go_name when term names are known, and
// labels last: the members in the same order, each as its readable label
// (a gene symbol an input gave) or, without one, as its name, escaped as the
// members column is.
// Single-precision figures print with "%.9g" and doubles in their shortest
// form, both reading back to the same value; a missing value is "NA". Every
// line ends with a newline.
std::string complex_table_tsv(const RunRecord& record, const Network& network);

// A member name as the members column writes it: a backslash, comma, tab,
// line feed or carriage return becomes "\\", "\,", "\t", "\n" or "\r", so a
// reader splits the column at bare commas and undoes the escapes.
void append_member_name(std::string& text, std::string_view name);

}  // namespace ppi
