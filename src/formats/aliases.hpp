// A table of other identifiers for the network's proteins (--aliases): a
// plain two-column table (alias, network name), or a table of synonym groups
// (STRING's protein.aliases, UniProt's idmapping.dat and
// idmapping_selected.tab), where every name of a group stands for every
// other: the group's protein of the network is its own id (a STRING id or a
// UniProt accession) when the network names it so, else the one network
// name among its aliases. Readers of annotations and reference complexes
// consult it only for a name that is no protein of the network.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/network.hpp"
#include "network/protein_labels.hpp"

namespace ppi {

struct AliasOptions {
    // Sources whose aliases count (STRING's third column, "UniProt_AC";
    // idmapping.dat's id type, "Gene_Name"; the column names of
    // idmapping_selected.tab, "GeneID"); empty: all. A two-column table has none.
    std::vector<std::string> sources;
};

class AliasTable {
public:
    // The protein an alias names, or NameIndex::kAbsent when the alias is
    // unknown or names two proteins of the network (then it is not used).
    ProteinId find(std::string_view alias) const {
        auto it = targets_.find(alias);
        return it == targets_.end() || it->second == kAmbiguous ? NameIndex::kAbsent : it->second;
    }

    std::string format;                // "pairs", "string", "uniprot-idmapping" or "uniprot-selected"
    std::size_t rows = 0;              // data rows of the file
    std::size_t rows_other_source = 0; // rows of a source not asked for
    std::size_t rows_outside = 0;      // rows whose group (or target) is no protein of the network
    std::size_t groups_in_conflict = 0;  // groups whose names meet two or more network proteins
    std::size_t usable = 0;            // distinct aliases that name exactly one protein
    std::size_t ambiguous = 0;         // distinct aliases that name two or more
    std::string first_ambiguous;       // the first of those, for the report
    std::string first_ambiguous_targets;  // "A, B": two proteins it names
    // The gene name of each protein whose group gives one (STRING's
    // UniProt_GN_Name, idmapping.dat's Gene_Name), whatever --alias-source
    // keeps for matching: a label is only shown, never matched.
    ProteinLabels labels;

private:
    friend AliasTable read_aliases(FileBytes text, const Network& network, const AliasOptions& options,
                                   std::string_view file_name);
    static constexpr ProteinId kAmbiguous = -2;

    FileBytes text_;  // the keys are views into it (a moved vector keeps its buffer)
    std::unordered_map<std::string_view, ProteinId> targets_;
};

// Reads an alias table of any form. STRING's is told by its header line
// ("#string_protein_id", or "## string_protein_id" in older releases);
// UniProt's files have none and are told by their first row: three columns
// (a UniProt accession, an id type UniProt uses, an id) for idmapping.dat,
// 20 or more with an accession and an entry name (P53_HUMAN) first for
// idmapping_selected.tab. Anything else is a two-column table. Throws
// InputError naming the file and line of a malformed row.
AliasTable read_aliases(FileBytes text, const Network& network, const AliasOptions& options,
                        std::string_view file_name);

// The stderr report of the table: what it held and what is not used.
std::string describe_aliases(const AliasTable& table, std::string_view file_name);

// A name as the network knows it: the protein itself, or through an alias.
struct NameMatch {
    ProteinId protein = NameIndex::kAbsent;
    bool through_alias = false;
};

inline NameMatch match_name(std::string_view name, const Network& network, const AliasTable* aliases) {
    ProteinId p = network.proteins.find(name);
    if (p != NameIndex::kAbsent) return {p, false};
    if (aliases) {
        p = aliases->find(name);
        if (p != NameIndex::kAbsent) return {p, true};
    }
    return {};
}

}  // namespace ppi
