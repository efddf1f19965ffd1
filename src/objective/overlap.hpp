// GO overlap of a member list: the terms that every member carries, weighted
// by the product of the members' multiplicities, over the smallest pair count.
#pragma once

#include <cstdint>
#include <span>

#include "network/network.hpp"
#include "objective/big_count.hpp"
#include "network/go_annotations.hpp"

namespace ppi {

// The sentinel for a list with an unannotated member; the objective then
// leaves the GO factor out.
inline constexpr float kUnannotated = -1.0f;

// The exact ingredients of the overlap.
struct OverlapParts {
    bool all_annotated = true;
    // Go_common: sum over the terms every member carries of m1*m2*...*mn.
    // Only an intersection sets it, so a one-member list has 0.
    BigCount common;
    // minvalue: the smallest pair count of the members.
    std::uint64_t min_count = 0;
};

// Plain computation in O(sum of the members' terms); members are distinct.
OverlapParts overlap_parts(std::span<const ProteinId> members, const GoAnnotations& go);

// overlap = common / min_count rounded once to single precision, or the
// sentinel -1 when some member has no annotation pair.
float overlap_value(const OverlapParts& parts) ;

float overlap_func(std::span<const ProteinId> members, const GoAnnotations& go);

}  // namespace ppi
