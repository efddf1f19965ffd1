// Reference complexes as the catalogues distribute them: CORUM, Complex
// Portal ComplexTAB and CYC2008's tab form, told apart by their header line.
// Each reader gives the member lists a conversion to one-complex-per-line
// text would give, each reference labelled with the catalogue's name and id.
#pragma once

#include <string>
#include <string_view>

#include "formats/aliases.hpp"
#include "formats/id_choice.hpp"
#include "io/input_summary.hpp"
#include "network/reference_set.hpp"
#include "network/network.hpp"

namespace ppi {

enum class ReferenceFormat { lines, corum, complex_portal, cyc2008 };

// "lines", "corum", "complexportal", "cyc2008" (the --reference-format words).
std::string_view format_word(ReferenceFormat format);

// The format the header line names without doubt; anything else is lines.
ReferenceFormat detect_reference_format(std::string_view text);

struct CatalogueOptions {
    std::string taxon;  // NCBI taxon id; empty: every organism
    // The column (or form) that names the members, by its --reference-id
    // word: CORUM uniprot, entrez or gene-name; Complex Portal identifiers
    // or accessions; CYC2008 orf or name. Empty: the first of these.
    std::string id;
};

struct CatalogueReading {
    ReferenceSet set;
    InputSummary summary;  // format and the reader's counts
    std::string report;    // the one stderr line of what was read
};

// Each reader takes the file's bytes (the set keeps them) and throws
// InputError naming the file and line of what it cannot read.
CatalogueReading read_corum(FileBytes text, const CatalogueOptions& options, std::string_view file_name);
CatalogueReading read_complex_portal(FileBytes text, const CatalogueOptions& options, std::string_view file_name);
CatalogueReading read_cyc2008(FileBytes text, const CatalogueOptions& options, std::string_view file_name);

// The member columns a catalogue offers, each with the distinct names it
// gives the references the taxon keeps, the reader's default first; empty
// for one-complex-per-line files. Rows the reading would refuse are skipped
// here: the reading reports them.
std::vector<IdCandidate> catalogue_candidates(std::string_view text, ReferenceFormat format,
                                              const CatalogueOptions& options, std::string_view file_name);
std::vector<IdCandidate> corum_candidates(std::string_view text, const CatalogueOptions& options,
                                          std::string_view file_name);
std::vector<IdCandidate> complex_portal_candidates(std::string_view text, const CatalogueOptions& options,
                                                   std::string_view file_name);
std::vector<IdCandidate> cyc2008_candidates(std::string_view text);

// The NCBI taxon id of a CORUM organism name ("Human" -> "9606"), or empty
// for names that stand for no single taxon ("Mammalia", "Hamster").
std::string_view corum_taxon(std::string_view organism);

// Replaces each member that is no protein of the network but an alias of
// one by that protein's name; returns how many were replaced.
std::size_t map_members_through_aliases(ReferenceSet& set, const Network& network, const AliasTable& aliases);

}  // namespace ppi
