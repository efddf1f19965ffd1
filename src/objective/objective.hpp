// The objective of a member list, modularity^M * overlap^G (0.8 and 0.2 unless
// the run chooses others), and the gain of adding a protein to a list.
#pragma once

#include <span>
#include <vector>

#include "network/network.hpp"
#include "network/go_annotations.hpp"

namespace ppi {

// The exponents of the two factors. An exponent of 0 removes its factor:
// pow(x, 0) is 1 for every x, 0 and NaN included. Both are finite and not
// negative (the options refuse others).
struct Exponents {
    double modularity = 0.8;
    double overlap = 0.2;
};

// Both powers in double on the widened single values, the product rounded
// once to single precision; an overlap of exactly -1 (unannotated member)
// leaves the GO factor out. pow(0, e) is 0 for an exponent above 0 and 1 for
// an exponent of 0. An infinite overlap with zero modularity gives NaN, which
// no at-least test passes.
float objective_value(float modularity, float overlap, const Exponents& exponents);

// The plain scores: every call recomputes the list from scratch.
float obj_func(std::span<const ProteinId> members, const Network& network, const GoAnnotations& go,
               const Exponents& exponents);

// obj_func(list followed by x) - obj_func(list), a single-precision difference.
float add_gain(std::span<const ProteinId> list, ProteinId x, const Network& network, const GoAnnotations& go,
               const Exponents& exponents);

}  // namespace ppi
