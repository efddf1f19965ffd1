// The cells of PSI-MITAB: '|'-separated lists of db:id(description) values,
// '-' for an empty cell. Quotes are text, except that an id wholly in quotes
// (chebi:"CHEBI:28304") is taken without them.
#pragma once

#include <string_view>
#include <vector>

namespace ppi {

// The id of the first value of `cell` whose db prefix equals `name_space`
// (ignoring case), without its "(...)" description; isoform suffixes stay.
// `found` tells whether such a value exists (its id may then be empty).
std::string_view mitab_id_in(std::string_view cell, std::string_view name_space, bool& found) noexcept;

// Appends the db prefix of every value of `cell` ("uniprotkb", "intact")
// that is a database name of letters, digits, '_', '-' and '.'.
void mitab_namespaces(std::string_view cell, std::vector<std::string_view>& spaces);

// The first value of an alias cell whose description is "gene name"
// (uniprotkb:TP53(gene name)), or whose prefix is (gene name:TP53, as older
// exports write it), without prefix and description; empty when there is
// none. "gene name synonym" values are not it.
std::string_view mitab_gene_name(std::string_view cell) noexcept;

// Whether a value of a taxid cell names `taxon` (taxid:559292(...)).
bool mitab_names_taxon(std::string_view cell, std::string_view taxon) noexcept;

// What an interaction type cell says. Every value is matched by its MI:nnnn
// number, with or without the psi-mi: prefix and quotes.
enum class MitabType { kept, colocalization, genetic };
// colocalization or genetic when every value of the cell is one of those
// (colocalization MI:0403; genetic interaction MI:0208, or a term whose name
// says "genetic interaction"); kept otherwise, and for '-'.
MitabType mitab_interaction_type(std::string_view cell) noexcept;

// Whether an expansion cell names a spoke, matrix or bipartite expansion
// (MI:1060, MI:1061, MI:1062, or iRefIndex's plain words).
bool mitab_expanded(std::string_view cell) noexcept;

}  // namespace ppi
