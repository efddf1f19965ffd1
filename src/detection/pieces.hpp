// What the outputs show after detection: each final complex split into its
// connected pieces (on request), and complexes under a minimum size left out.
#pragma once

#include <cstddef>
#include <vector>

#include "detection/complexes.hpp"
#include "network/network.hpp"
#include "network/go_annotations.hpp"
#include "objective/objective.hpp"

namespace ppi {

// The connected pieces of each member list, joined by the interactions among
// its members (a self pair joins nothing). Pieces of list g come before those
// of list g+1; within a list, pieces in order of their first member, and each
// piece keeps the members' order of entry. The lists must be disjoint.
std::vector<std::vector<ProteinId>> connected_pieces(const std::vector<std::vector<ProteinId>>& lists,
                                                     const Network& network);

struct ComplexSelection {
    std::vector<std::vector<ProteinId>> complexes;  // the complexes the outputs show, in order
    std::vector<ProteinId> left_out;    // members of the complexes dropped for their size, in order
    std::size_t detected = 0;           // final complexes of the detection
    std::size_t split = 0;              // of those, split into two or more pieces
    std::size_t pieces = 0;             // pieces those split made
    std::size_t dropped = 0;            // complexes (pieces) of fewer than min_size members left out
};

// Splits (when `split`) and then drops the lists of fewer than `min_size` members.
ComplexSelection select_complexes(const std::vector<std::vector<ProteinId>>& detected, const Network& network,
                                  bool split, std::size_t min_size);

// The selected complexes scored as detection scores a list (each equals
// obj_func on its members, with the run's exponents), with the detection's
// final outliers.
Complexes score_selection(const std::vector<std::vector<ProteinId>>& complexes, const Complexes& detected,
                          const Network& network, const GoAnnotations& go, const Exponents& exponents);

}  // namespace ppi
