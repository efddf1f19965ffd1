// The three readers of downloaded interaction files. Each takes the text of
// the whole file and returns the pairs a faithful conversion keeps, in file
// order, with the rows it left out counted by reason.
#pragma once

#include <string_view>
#include <vector>

#include "formats/network_reading.hpp"

namespace ppi {

// BioGRID TAB 2.0 and TAB 3.0: columns by header name.
PairReading read_biogrid(std::string_view text, std::string_view file_name, const NetworkReadOptions& options,
                         std::string_view taxon);

// The id columns BioGRID offers, each with the names it gives the kept rows:
// the systematic name and the official symbol first (the one that names
// more rows ahead, the systematic name on a tie), then Entrez, BioGRID id
// and TAB 3.0's SWISS-PROT, TrEMBL and RefSeq accessions.
std::vector<IdCandidate> biogrid_candidates(std::string_view text, std::string_view file_name,
                                            const NetworkReadOptions& options, std::string_view taxon);

// PSI-MITAB 2.5 to 2.8, with or without a header line: columns by position.
PairReading read_mitab(std::string_view text, std::string_view file_name, const NetworkReadOptions& options,
                       std::string_view taxon);

// The databases whose ids columns 1 to 4 of the kept rows hold, uniprotkb
// first, then in order of first appearance; each names a row's interactor
// as the reader does (the id column, else the alternative ids).
std::vector<IdCandidate> mitab_candidates(std::string_view text, std::string_view file_name,
                                          const NetworkReadOptions& options, std::string_view taxon);

// STRING protein links (plain, .detailed, .full): space-separated, columns
// by header name.
PairReading read_string_links(std::string_view text, std::string_view file_name, const NetworkReadOptions& options);

}  // namespace ppi
