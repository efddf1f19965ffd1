// A plain converter from downloaded files to the long-standing inputs
// (go.txt pairs, truecomplex.txt lines), written apart from the program's
// readers and as plainly as possible: the yardstick that a run on a
// downloaded file must match byte for byte.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plain {

using Names = std::set<std::string>;
// alias -> network name, only aliases that name exactly one network protein
using Aliases = std::map<std::string, std::string>;

// The distinct white-space-separated names of an interaction file.
Names network_names(const std::string& ppi_text);

struct GafRules {
    std::vector<std::string> evidence_exclude;
    std::string aspects;  // empty: all
    std::string taxon;    // empty: all
};

// One "protein term" line per GAF row that survives the rules and names a
// network protein (column 2, 3, then the '|' entries of 11; only then the
// same through the aliases).
std::string gaf_to_pairs(const std::string& gaf, const Names& network, const GafRules& rules,
                         const Aliases& aliases = {});

// One line per complex, members joined by single spaces. `organism` keeps
// only CORUM rows of that organism word ("Human"); empty keeps all. `column`
// is the subunit column read.
std::string corum_to_lines(const std::string& text, const std::string& organism,
                           const std::string& column = "subunits(UniProt IDs)");
// `taxon` keeps only rows of that taxonomy identifier; empty keeps all.
// `accessions`: participants without isoform and chain suffixes.
std::string complex_portal_to_lines(const std::string& text, const std::string& taxon, bool accessions = false);
// Members from column `column` (0: ORF, 1: Name).
std::string cyc2008_to_lines(const std::string& text, std::size_t column = 0);

// Replaces every name of a lines file that is no network protein but an alias.
std::string map_lines(const std::string& lines, const Names& network, const Aliases& aliases);
// The same for the first name of every pair of a pairs file.
std::string map_pairs(const std::string& pairs, const Names& network, const Aliases& aliases);

// A STRING protein.aliases file (header, then id TAB alias TAB source): every
// name of a STRING id's group (the id, the id without its taxon prefix, its
// aliases) names the group's protein, the id when the network has it
// (with or without the prefix), else the one network name among its
// aliases; or a two-column tab table.
Aliases string_aliases(const std::string& text, const Names& network, const std::vector<std::string>& sources = {});
Aliases table_aliases(const std::string& text, const Names& network);
// The synonym groups of UniProt's idmapping.dat (accession TAB id type TAB
// id; types that name no one protein left out) and idmapping_selected.tab
// (accession, then identifier columns of ';' lists), each group's names
// naming its protein as in a STRING file (no taxon prefixes).
Aliases idmapping_aliases(const std::string& text, const Names& network);
Aliases selected_aliases(const std::string& text, const Names& network);
// Every name of each group (its id and its aliases) names the group's
// protein: the id when the network has it (with taxon_prefixes, also the id
// without its prefix), else the one network name among the aliases.
Aliases group_aliases(const std::map<std::string, std::vector<std::string>>& groups, const Names& network,
                      bool taxon_prefixes);

}  // namespace plain
