// Maximum-weight matching of a sparse bipartite graph, solved exactly per
// connected component: Hungarian method on small ones, shortest augmenting
// paths over the edges themselves on large ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ppi {

struct WeightedEdge {
    std::int32_t left;   // 0 <= left < left_count
    std::int32_t right;  // 0 <= right < right_count
    double weight;       // finite; an edge of weight 0 or less never helps and is left out
};

struct Matching {
    // The weights of the matched edges summed in ascending order of their
    // left vertex, so the figure does not depend on the solver's visiting order.
    double weight = 0.0;
    // The right vertex matched to each left vertex, or -1.
    std::vector<std::int32_t> right_of;
};

// Components of at most this many left × right cells get a dense matrix.
// The Hungarian method then costs at most min(n, m)² · max(n, m) steps, under
// 2^24 (256 × 256); larger components would cost far more densely than by
// augmenting along their edges.
inline constexpr std::size_t kDenseMatchingCells = std::size_t{1} << 16;

// The matching of largest total weight (not necessarily of most edges). Of
// parallel edges the heaviest counts. `dense_cells` chooses the method per
// component; both are exact, and tests set it to force one or the other.
Matching max_weight_matching(std::int32_t left_count, std::int32_t right_count,
                             std::span<const WeightedEdge> edges,
                             std::size_t dense_cells = kDenseMatchingCells);

}  // namespace ppi
