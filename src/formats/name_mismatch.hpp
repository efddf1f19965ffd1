// Why most names of an annotation or reference file are no protein of the
// network: names that differ only in case, or names of another kind
// (UniProt accessions against yeast systematic names, ...). Worked out only
// when most names miss, for the warning that says so.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "network/network.hpp"

namespace ppi {

// The likely cause, from the names that miss: `kinds` are the names that
// stand for each missing row (a GAF's column 2), `any` every name that could
// have matched (columns 2, 3 and 11). `whose` names the file in the text
// ("the GO file's"). `aliases_used`: an alias table was given, so it is no
// advice. Empty when no cause stands out.
std::string mismatch_cause(std::span<const std::string_view> kinds, std::span<const std::string_view> any,
                           const Network& network, std::string_view whose, bool aliases_used);

}  // namespace ppi
