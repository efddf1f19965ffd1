// The long-standing annotation format (protein and term, taken two at a
// time) read with an alias table: a protein name that is not in the network
// may still name one of its proteins through an alias. Without a table the
// core reader (parse_annotations) reads the format as it always has.
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/aliases.hpp"
#include "network/go_annotations.hpp"

namespace ppi {

struct AliasedPairs {
    AnnotationPairs pairs;
    std::size_t through_alias = 0;       // pairs whose protein was found through the table
    std::size_t recovered_proteins = 0;  // proteins annotated only through aliases
};

// The same pairs, errors and messages as parse_annotations, with names
// outside the network looked up in `aliases`.
AliasedPairs read_pairs_with_aliases(std::string_view text, const Network& network, const AliasTable& aliases,
                                     std::string_view file_name);

}  // namespace ppi
