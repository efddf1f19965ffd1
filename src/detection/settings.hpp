// What a run may choose about detection: which proteins form the degree
// groups, the exponents of the objective, and whether its modularity counts
// the interaction weights.
#pragma once

#include <cstdint>

#include "objective/objective.hpp"

namespace ppi {

struct DetectionSettings {
    // Proteins of at least this degree form the degree groups (at least 1).
    std::int32_t min_degree = 4;
    Exponents exponents;
    // --weights: the modularity counts the network's weights (degree groups
    // still go by degree); the network must have weights.
    bool weights = false;

    Scoring scoring() const { return Scoring{exponents, weights}; }
};

}  // namespace ppi
