// Maximum-weight bipartite matching: hand-worked graphs, and both methods
// (dense Hungarian, sparse augmenting paths) against exhaustive search.
#include "evaluation/max_matching.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using ppi::Matching;
using ppi::WeightedEdge;

constexpr std::size_t kAlwaysDense = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kAlwaysSparse = 0;

// The heaviest edge of each (left, right) pair with positive weight.
std::map<std::pair<std::int32_t, std::int32_t>, double> heaviest(const std::vector<WeightedEdge>& edges) {
    std::map<std::pair<std::int32_t, std::int32_t>, double> best;
    for (const WeightedEdge& e : edges) {
        if (!(e.weight > 0.0)) continue;
        auto [it, inserted] = best.try_emplace({e.left, e.right}, e.weight);
        if (!inserted) it->second = std::max(it->second, e.weight);
    }
    return best;
}

// A matching uses each right once, only along edges, and its weight is the
// sum of its edges in order of their left vertex.
::testing::AssertionResult valid(const Matching& m, std::int32_t rights, const std::vector<WeightedEdge>& edges) {
    const auto best = heaviest(edges);
    std::vector<bool> used(static_cast<std::size_t>(rights), false);
    double sum = 0.0;
    for (std::size_t l = 0; l < m.right_of.size(); ++l) {
        const std::int32_t r = m.right_of[l];
        if (r < 0) continue;
        if (r >= rights || used[static_cast<std::size_t>(r)])
            return ::testing::AssertionFailure() << "right " << r << " reused or out of range";
        used[static_cast<std::size_t>(r)] = true;
        auto it = best.find({static_cast<std::int32_t>(l), r});
        if (it == best.end()) return ::testing::AssertionFailure() << "no edge " << l << "-" << r;
        sum += it->second;
    }
    if (sum != m.weight) return ::testing::AssertionFailure() << "weight " << m.weight << " != sum " << sum;
    return ::testing::AssertionSuccess();
}

// Every matching, by trying each right (or none) for each left in turn.
double exhaustive(std::int32_t lefts, std::int32_t rights, const std::vector<WeightedEdge>& edges) {
    const auto best = heaviest(edges);
    std::vector<bool> used(static_cast<std::size_t>(rights), false);
    auto search = [&](auto&& self, std::int32_t l) -> double {
        if (l == lefts) return 0.0;
        double top = self(self, l + 1);
        for (std::int32_t r = 0; r < rights; ++r) {
            auto it = best.find({l, r});
            if (it == best.end() || used[static_cast<std::size_t>(r)]) continue;
            used[static_cast<std::size_t>(r)] = true;
            top = std::max(top, it->second + self(self, l + 1));
            used[static_cast<std::size_t>(r)] = false;
        }
        return top;
    };
    return search(search, 0);
}

struct Case {
    const char* name;
    std::int32_t lefts;
    std::int32_t rights;
    std::vector<WeightedEdge> edges;
    double weight;
    std::vector<std::int32_t> right_of;
};

TEST(MaxMatching, HandWorkedGraphsWithBothMethods) {
    const std::vector<Case> cases = {
        // Greedy takes 0-0 (3) and is stuck at 3; crossing gives 2 + 2.
        {"greedy_loses", 2, 2, {{0, 0, 3.0}, {0, 1, 2.0}, {1, 0, 2.0}}, 4.0, {1, 0}},
        // One heavy edge beats two light ones: weight, not size.
        {"weight_over_size", 2, 2, {{0, 0, 10.0}, {0, 1, 1.0}, {1, 0, 1.0}}, 10.0, {0, -1}},
        {"no_edges", 2, 3, {}, 0.0, {-1, -1}},
        {"non_positive_weights_left_out", 1, 2, {{0, 0, 0.0}, {0, 1, -1.0}}, 0.0, {-1}},
        {"parallel_edges_heaviest_counts", 1, 1, {{0, 0, 1.0}, {0, 0, 5.0}}, 5.0, {0}},
        {"two_components", 3, 2, {{0, 0, 2.0}, {1, 1, 3.0}, {2, 1, 4.0}}, 6.0, {0, -1, 1}},
        {"more_lefts_than_rights", 3, 1, {{0, 0, 1.0}, {1, 0, 5.0}, {2, 0, 3.0}}, 5.0, {-1, 0, -1}},
        // 1-0 and 2-1 (6 + 6) beat the diagonal 5 + 5 + 1: a path through all three.
        {"shift_along_a_chain", 3, 3, {{0, 0, 5.0}, {1, 0, 6.0}, {1, 1, 5.0}, {2, 1, 6.0}, {2, 2, 1.0}}, 12.0,
         {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        for (std::size_t cells : {kAlwaysDense, kAlwaysSparse}) {
            SCOPED_TRACE(std::string(c.name) + (cells == kAlwaysDense ? " dense" : " sparse"));
            const Matching m = ppi::max_weight_matching(c.lefts, c.rights, c.edges, cells);
            EXPECT_EQ(m.weight, c.weight);
            EXPECT_EQ(m.right_of, c.right_of);
            EXPECT_TRUE(valid(m, c.rights, c.edges));
        }
    }
}

std::vector<WeightedEdge> random_edges(std::mt19937& rng, std::int32_t lefts, std::int32_t rights, double density,
                                       bool whole_weights) {
    std::bernoulli_distribution present(density);
    std::uniform_int_distribution<int> whole(1, 9);
    std::uniform_real_distribution<double> real(0.0, 1.0);
    std::vector<WeightedEdge> edges;
    for (std::int32_t l = 0; l < lefts; ++l) {
        for (std::int32_t r = 0; r < rights; ++r) {
            if (present(rng)) edges.push_back({l, r, whole_weights ? whole(rng) : real(rng)});
        }
    }
    std::shuffle(edges.begin(), edges.end(), rng);
    return edges;
}

// Whole weights keep every sum exact, so all three must agree bit for bit.
TEST(MaxMatching, BothMethodsMatchExhaustiveSearch) {
    std::mt19937 rng(20240609);
    std::uniform_int_distribution<std::int32_t> side(0, 6);
    std::uniform_real_distribution<double> density(0.1, 0.9);
    for (int round = 0; round < 400; ++round) {
        const std::int32_t lefts = side(rng);
        const std::int32_t rights = side(rng);
        const auto edges = random_edges(rng, lefts, rights, density(rng), true);
        const double expected = exhaustive(lefts, rights, edges);
        for (std::size_t cells : {kAlwaysDense, kAlwaysSparse}) {
            const Matching m = ppi::max_weight_matching(lefts, rights, edges, cells);
            ASSERT_EQ(m.weight, expected) << "round " << round << " cells " << cells;
            ASSERT_TRUE(valid(m, rights, edges)) << "round " << round;
        }
    }
}

// Larger sparse graphs with real weights: the two exact methods may choose
// different optimal matchings, so their weights agree up to rounding.
TEST(MaxMatching, DenseAndSparseAgreeOnLargerGraphs) {
    std::mt19937 rng(77);
    for (int round = 0; round < 30; ++round) {
        const std::int32_t lefts = 20 + round;
        const std::int32_t rights = 50 - round;
        const auto edges = random_edges(rng, lefts, rights, 0.08, false);
        const Matching dense = ppi::max_weight_matching(lefts, rights, edges, kAlwaysDense);
        const Matching sparse = ppi::max_weight_matching(lefts, rights, edges, kAlwaysSparse);
        ASSERT_TRUE(valid(dense, rights, edges));
        ASSERT_TRUE(valid(sparse, rights, edges));
        ASSERT_NEAR(dense.weight, sparse.weight, 1e-12 * (1.0 + dense.weight)) << "round " << round;
    }
}

}  // namespace
