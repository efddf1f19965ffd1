// Reference complexes dealt into folds for held-out evaluation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ppi {

// The fold (0 to folds-1) of each of `count` references: a shuffle of the
// references by the seed, then dealt in turn, so fold sizes differ by at
// most one. The shuffle uses only the 64-bit Mersenne Twister's raw output
// (fixed by the C++ standard) and its own draw, so a seed gives the same
// folds with every compiler and library.
std::vector<std::uint32_t> assign_folds(std::size_t count, std::uint32_t folds, std::uint64_t seed);

}  // namespace ppi
