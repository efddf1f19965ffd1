// What a run may choose about detection: which proteins form the degree
// groups, and the exponents of the objective.
#pragma once

#include <cstdint>

#include "objective/objective.hpp"

namespace ppi {

struct DetectionSettings {
    // Proteins of at least this degree form the degree groups (at least 1).
    std::int32_t min_degree = 4;
    Exponents exponents;
};

}  // namespace ppi
