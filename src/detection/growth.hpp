// Complex growth: each seed takes the other members of its degree group in
// order of their gain against the seed, if they pass the gain and swap tests;
// the rest become outliers.
#pragma once

#include <span>
#include <vector>

#include "detection/complexes.hpp"
#include "network/degree_groups.hpp"
#include "network/go_annotations.hpp"
#include "objective/objective.hpp"

namespace ppi {

class Transcript;

// The trial order of candidates from their gains against the seed: a stable
// ascending sort, read backwards (highest gain first; among equal gains the
// later candidate first). NaN gains stay where an insertion sort leaves them.
std::vector<ProteinId> trial_order(std::span<const float> gains, std::span<const ProteinId> candidates);

Complexes grow_complexes(const DegreeGroups& groups, const std::vector<std::vector<ProteinId>>& seeds,
                         const Network& network, const GoAnnotations& go, const Exponents& exponents,
                         Transcript& transcript);

}  // namespace ppi
