// The objective of a member list, modularity^0.8 * overlap^0.2, and the gain
// of adding a protein to a list.
#pragma once

#include <span>
#include <vector>

#include "network/network.hpp"
#include "objective/go_annotations.hpp"

namespace ppi {

// Both powers in double on the widened single values, the product rounded
// once to single precision; an overlap of exactly -1 (unannotated member)
// leaves the GO factor out. pow(0, e) is 0 for both exponents. An infinite
// overlap with zero modularity gives NaN, which no at-least test passes.
float objective_value(float modularity, float overlap);

// The plain scores: every call recomputes the list from scratch.
float obj_func(std::span<const ProteinId> members, const Network& network, const GoAnnotations& go);

// obj_func(list followed by x) - obj_func(list), a single-precision difference.
float add_gain(std::span<const ProteinId> list, ProteinId x, const Network& network, const GoAnnotations& go);

}  // namespace ppi
