// The web pages the report links to: a protein identifier's page at its
// database (UniProt, NCBI Gene, SGD, Ensembl) and a reference complex's page
// at its catalogue (CORUM, Complex Portal). Plain addresses: nothing is
// fetched, a reader follows them.
#pragma once

#include <string>
#include <string_view>

#include "network/identifier_kind.hpp"

namespace ppi {

// The page of `name`, a name of the network whose column is of kind
// `names_kind` (see identifier_kind); empty when its kind is unknown.
std::string protein_page(std::string_view name, IdKind names_kind);

// The page of the complex `id` of a catalogue read as `format` ("corum",
// "complexportal"); empty for other formats and for an id of the wrong shape
// (CORUM: a whole number; Complex Portal: CPX- and a number, maybe ".version").
std::string reference_page(std::string_view format, std::string_view id);

}  // namespace ppi
