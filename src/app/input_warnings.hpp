// Warnings about input that is valid but probably not what the user meant:
// one line each, with counts, from what the loaders counted while parsing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "network/network.hpp"
#include "network/go_annotations.hpp"

namespace ppi {

// What an alias table (--aliases) recovered, for the warnings that count
// names outside the network.
struct AliasRecovery {
    bool used = false;                    // a table was given
    std::size_t annotated_proteins = 0;   // proteins annotated only through aliases
    std::size_t reference_names = 0;      // reference members found through aliases
};

// The warning texts in input order, each without the "ppi-complexes:
// warning: " prefix. `go_text` is the annotation file the annotations were
// parsed from when it was read as protein-term pairs (else empty: the line
// shape of other formats says nothing); `references` is null when the
// reference file does not exist. `go_mismatch` is why most annotation rows
// name no protein of the network (AnnotationInput::mismatch), added to the
// warning about proteins without annotation; reference names get theirs
// here, when most of them are no protein of the network.
std::vector<std::string> input_warnings(const RunOptions& options, const Network& network,
                                        std::string_view go_text, const GoAnnotations& go,
                                        const std::vector<std::vector<std::string_view>>* references,
                                        const AliasRecovery& recovery = {}, std::string_view go_mismatch = {});

}  // namespace ppi
