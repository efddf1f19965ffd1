// Set modularity of a member list: the share of the members' degree that falls
// on interactions between members.
#pragma once

#include <cstdint>
#include <span>

#include "network/network.hpp"

namespace ppi {

struct ModularityParts {
    // sum: inside counts over the members (each inside interaction counted
    // from both ends; a self pair never counts). sum1: the members' degrees.
    std::int64_t inside = 0;
    std::int64_t degree_total = 0;
};

// Plain computation in O(sum of degrees * log n); members are distinct.
ModularityParts modularity_parts(std::span<const ProteinId> members, const Network& network);

// inside / degree_total rounded once to single precision.
float modularity_value(const ModularityParts& parts);

float mod_func(std::span<const ProteinId> members, const Network& network);

}  // namespace ppi
