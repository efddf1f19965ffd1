// Seed pairs: every degree group starts its complex from the ordered pair of
// members whose two-member list scores best (the last such pair visited).
#pragma once

#include <span>
#include <vector>

#include "network/degree_groups.hpp"
#include "network/network.hpp"
#include "network/go_annotations.hpp"
#include "objective/objective.hpp"

namespace ppi {

class Transcript;

// The seed of a group of members in group order: one member for a group of
// one, both members for a group of two, otherwise the winning ordered pair.
std::vector<ProteinId> seed_of_group(std::span<const ProteinId> group, const Network& network,
                                     const GoAnnotations& go, const Exponents& exponents);

// The same by visiting every ordered pair and scoring it with obj_func: the
// yardstick the fast selection is tested against.
std::vector<ProteinId> seed_of_group_plain(std::span<const ProteinId> group, const Network& network,
                                           const GoAnnotations& go, const Exponents& exponents);

// Seeds of all groups (index g: seed of group g), printed as they are set.
std::vector<std::vector<ProteinId>> form_initial_complexes(const DegreeGroups& groups, const Network& network,
                                                           const GoAnnotations& go, const Exponents& exponents,
                                                           Transcript& transcript);

}  // namespace ppi
