// The drawings' repulsion (four nodes at a time, in float) against a plain
// loop that adds the same terms in the same order, one at a time: the bits
// must agree, so that the fast loop is the one its definition describes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "export/layout_repulsion.hpp"

namespace {

struct Pushes {
    std::vector<float> x, y;
};

// The definition, written out: four partial sums, node b's term in sum
// b mod 4, a node's own term and the padding's weighted by 0.
Pushes plain_repulsion(std::size_t node_count, const std::vector<float>& x, const std::vector<float>& y,
                       const std::vector<float>& weight) {
    Pushes out{std::vector<float>(node_count), std::vector<float>(node_count)};
    for (std::size_t a = 0; a < node_count; ++a) {
        float sum_x[4] = {0.0f, 0.0f, 0.0f, 0.0f}, sum_y[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t b = 0; b < ppi::repulsion_padded(node_count); ++b) {
            const float dx = x[a] - x[b];
            const float dy = y[a] - y[b];
            const float d2 = (dx * dx + dy * dy) + ppi::kRepulsionSoftening;
            const float force = weight[b] / d2;
            sum_x[b % 4] += dx * force;
            sum_y[b % 4] += dy * force;
        }
        out.x[a] = (sum_x[0] + sum_x[1]) + (sum_x[2] + sum_x[3]);
        out.y[a] = (sum_y[0] + sum_y[1]) + (sum_y[2] + sum_y[3]);
    }
    return out;
}

TEST(LayoutRepulsion, SameBitsAsThePlainLoop) {
    // Counts below, at and above a multiple of four; some nodes share a
    // place (as a layout's first steps can make them), the padding holds
    // numbers that must not count, weights are degrees plus one.
    for (const std::size_t node_count : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 64u, 203u}) {
        SCOPED_TRACE(node_count);
        std::mt19937 random(static_cast<std::uint32_t>(node_count));
        std::uniform_real_distribution<float> place(-8.0f, 8.0f);
        std::uniform_int_distribution<int> degree(0, 20);
        const std::size_t padded = ppi::repulsion_padded(node_count);
        ASSERT_EQ(padded % 4, 0u);
        ASSERT_GE(padded, node_count);
        std::vector<float> x(padded), y(padded), weight(padded, 0.0f);
        for (std::size_t k = 0; k < padded; ++k) {
            x[k] = place(random);
            y[k] = place(random);
            if (k < node_count) weight[k] = static_cast<float>(1 + degree(random));
        }
        if (node_count >= 3) {
            x[2] = x[0];
            y[2] = y[0];
        }
        std::vector<float> push_x(padded, -1.0f), push_y(padded, -1.0f);
        ppi::layout_repulsion(node_count, x, y, weight, push_x, push_y);
        const Pushes plain = plain_repulsion(node_count, x, y, weight);
        for (std::size_t a = 0; a < node_count; ++a) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(push_x[a]), std::bit_cast<std::uint32_t>(plain.x[a])) << a;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(push_y[a]), std::bit_cast<std::uint32_t>(plain.y[a])) << a;
        }
        for (std::size_t a = node_count; a < padded; ++a) EXPECT_EQ(push_x[a], -1.0f) << "padding written";
    }
}

TEST(LayoutRepulsion, TwoNodesPushEachOtherApartByTheOthersWeightOverTheDistance) {
    // 3-4-5: node 0 at the origin, node 1 at (3, 4), weights 2 and 5.
    std::vector<float> x = {0.0f, 3.0f, 0.0f, 0.0f}, y = {0.0f, 4.0f, 0.0f, 0.0f}, weight = {2.0f, 5.0f, 0.0f, 0.0f};
    std::vector<float> push_x(4), push_y(4);
    ppi::layout_repulsion(2, x, y, weight, push_x, push_y);
    // Node 0 goes away from node 1: 5 / 5 along (-3, -4) / 5.
    EXPECT_NEAR(push_x[0], -0.6f, 1e-6f);
    EXPECT_NEAR(push_y[0], -0.8f, 1e-6f);
    EXPECT_NEAR(push_x[1], 2.0f / 5.0f * 0.6f, 1e-6f);
    EXPECT_NEAR(push_y[1], 2.0f / 5.0f * 0.8f, 1e-6f);
    // Two nodes on one spot push each other nowhere (and stay finite).
    x[1] = 0.0f;
    y[1] = 0.0f;
    ppi::layout_repulsion(2, x, y, weight, push_x, push_y);
    EXPECT_EQ(push_x[0], 0.0f);
    EXPECT_EQ(push_y[1], 0.0f);
}

}  // namespace
