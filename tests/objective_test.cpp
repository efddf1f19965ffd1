// The direct scores against the figures worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "objective/modularity.hpp"
#include "objective/objective.hpp"
#include "objective/overlap.hpp"
#include "test_support.hpp"

namespace ppi {
namespace {

using testing::annotations_from;
using testing::bits;
using testing::network_from;

// a, b, c form a triangle; d stands apart. Each of the four has degree 4
// through partners of its own (x*, y*, z*, w*), which are of degree 1 or 2.
constexpr std::string_view kTriangle =
    "a b\nb c\nc a\n"
    "a x1\na x2\nb y1\nb y2\nc z1\nc z2\n"
    "d w1\nd w2\nd w3\nd w4\n";

float single(double value) { return static_cast<float>(value); }

const Exponents kMethod{0.8, 0.2};

TEST(Objective, WorkedFigures) {
    Network network = network_from(kTriangle);
    GoAnnotations go = annotations_from("a T\nb T\nc T\nd T\n", network);
    GoAnnotations c_bare = annotations_from("a T\nb T\nd T\n", network);
    GoAnnotations no_common = annotations_from("a T\nb U\n", network);
    auto id = [&](const char* name) { return network.proteins.find(name); };
    const std::vector<ProteinId> ab = {id("a"), id("b")};

    const float quarter = single(std::pow(0.25, 0.8));
    EXPECT_EQ(bits(obj_func(ab, network, go, kMethod)), bits(quarter));
    EXPECT_FLOAT_EQ(quarter, 0.3298770f);
    // One member unannotated: modularity alone.
    EXPECT_EQ(bits(obj_func(std::vector<ProteinId>{id("a"), id("x1")}, network, go, kMethod)),
              bits(single(std::pow(static_cast<double>(2.0f / 5.0f), 0.8))));
    EXPECT_EQ(obj_func(ab, network, no_common, kMethod), 0.0f);

    const float gain_c = add_gain(ab, id("c"), network, go, kMethod);
    EXPECT_EQ(bits(gain_c), bits(single(std::pow(0.5, 0.8)) - quarter));
    EXPECT_FLOAT_EQ(gain_c, 0.2444722f);
    EXPECT_EQ(bits(add_gain(ab, id("c"), network, c_bare, kMethod)), bits(gain_c));

    const float gain_d = add_gain(ab, id("d"), network, go, kMethod);
    EXPECT_EQ(bits(gain_d), bits(single(std::pow(static_cast<double>(2.0f / 12.0f), 0.8)) - quarter));
    EXPECT_FLOAT_EQ(gain_d, -0.0913821f);

    // The order of a list never matters.
    const std::vector<ProteinId> abc = {id("a"), id("b"), id("c")};
    const std::vector<ProteinId> cab = {id("c"), id("a"), id("b")};
    EXPECT_EQ(bits(obj_func(abc, network, go, kMethod)), bits(obj_func(cab, network, go, kMethod)));
}

// An exponent of 0 leaves its factor out: pow(x, 0) is 1 for x = 0 too, so
// a zero overlap or a zero modularity no longer zeroes the objective.
TEST(Objective, ExponentOfZeroLeavesItsFactorOut) {
    Network network = network_from(kTriangle);
    GoAnnotations go = annotations_from("a T\nb T\nc T\nd T\n", network);
    GoAnnotations no_common = annotations_from("a T\nb U\n", network);
    auto id = [&](const char* name) { return network.proteins.find(name); };
    const std::vector<ProteinId> ab = {id("a"), id("b")};
    const std::vector<ProteinId> ad = {id("a"), id("d")};  // no interaction, both carry T
    const Exponents modularity_alone{1.0, 0.0};
    const Exponents overlap_alone{0.0, 1.0};
    struct Case {
        const char* label;
        std::vector<ProteinId> members;
        const GoAnnotations& annotations;
        Exponents exponents;
        float expected;
    };
    const Case cases[] = {
        {"modularity alone, shared term", ab, go, modularity_alone, 0.25f},
        {"modularity alone, no shared term", ab, no_common, modularity_alone, 0.25f},
        {"modularity alone, no interaction", ad, go, modularity_alone, 0.0f},
        {"overlap alone, no interaction", ad, go, overlap_alone, 1.0f},
        {"overlap alone, no shared term", ab, no_common, overlap_alone, 0.0f},
        // c is unannotated in no_common: the GO factor is left out, and the
        // modularity factor is pow(0.25, 0).
        {"overlap alone, a member unannotated", std::vector<ProteinId>{id("a"), id("c")}, no_common, overlap_alone,
         1.0f},
        {"neither factor", ad, no_common, Exponents{0.0, 0.0}, 1.0f},
        {"square of the overlap", ab, go, Exponents{0.0, 2.0}, 1.0f},
        {"modularity squared", ab, go, Exponents{2.0, 0.2}, 0.0625f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bits(obj_func(c.members, network, c.annotations, c.exponents)), bits(c.expected)) << c.label;
    }
}

TEST(Overlap, MultisetIntersection) {
    Network network = network_from("A B\nB C\nC D\nD A\nE E\n");
    auto id = [&](const char* name) { return network.proteins.find(name); };
    struct Case {
        const char* go;
        std::vector<const char*> members;
        float expected;
    };
    const Case cases[] = {
        {"A T1\nA T2\nB T1\nB T2\nB T3\n", {"A", "B"}, 1.0f},  // 2 common / min(2, 3)
        {"A T1\nA T2\nB T3\n", {"A", "B"}, 0.0f},             // nothing in common
        {"A T1\nA T2\nB T1\nB T1\n", {"A", "B"}, 1.0f},       // T1 once and twice: 2 / 2
        {"A T1\nA T2\nB T1\nB T1\n", {"B", "A"}, 1.0f},       // order does not matter
        {"A T1\nA T1\nB T1\n", {"A", "B"}, 2.0f},             // 2 / 1
        {"A T1\nA T1\nB T1\nB T1\nC T1\nC T1\nC T1\n", {"A", "B", "C"}, 12.0f / 2.0f},
        {"A T1\n", {"A"}, 0.0f},                              // one member: no intersection
        {"A T1\nC T1\n", {"A", "B", "C"}, kUnannotated},      // B has no pair
        {"", {"A", "B"}, kUnannotated},
        {"a T1\nA T1\nB T1\n", {"A", "B"}, 1.0f},             // case matters
        {"A T1\nA T2\nA T3\nB T1\nB T2\nB T4\nB T5\nB T6\nB T7\nB T8\nB T9\nB T10\n", {"A", "B"},
         2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        GoAnnotations go = annotations_from(c.go, network);
        std::vector<ProteinId> members;
        for (const char* name : c.members) members.push_back(id(name));
        EXPECT_EQ(bits(overlap_func(members, go)), bits(c.expected)) << c.go;
    }
}

TEST(Overlap, ExactFarBeyondMachineWords) {
    // 40 members that all carry T1 seven times: 7^40 (about 2^112) common
    // count over a smallest pair count of 7.
    std::string ppi;
    std::string go_text;
    for (int i = 0; i < 40; ++i) {
        ppi += "Q" + std::to_string(i) + " Q" + std::to_string((i + 1) % 40) + "\n";
        for (int r = 0; r < 7; ++r) go_text += "Q" + std::to_string(i) + " T1\n";
    }
    Network network = network_from(ppi);
    GoAnnotations go = annotations_from(go_text, network);
    std::vector<ProteinId> members;
    for (ProteinId p = 0; p < 40; ++p) members.push_back(p);
    OverlapParts parts = overlap_parts(members, go);
    BigCount expected(1);
    for (int i = 0; i < 40; ++i) expected.multiply(7);
    EXPECT_EQ(parts.common, expected);
    EXPECT_EQ(parts.min_count, 7u);
    // 7^39 = 909543680129861140820205019889143, nearest float 9.09543716e32.
    EXPECT_EQ(bits(overlap_func(members, go)), bits(9.09543716e32f));
}

TEST(Modularity, InsideShareOfDegree) {
    // p has a self pair; q, r, s each degree 4.
    Network network = network_from(
        "p q\np p\np u1\np u2\np u3\n"
        "q u4\nq u5\nq u6\n"
        "r s\nr t\ns t\nr v1\nr v2\ns v3\ns v4\nt v5\nt v6\n");
    auto id = [&](const char* name) { return network.proteins.find(name); };
    struct Case {
        std::vector<const char*> members;
        std::int64_t inside;
        std::int64_t degrees;
    };
    const Case cases[] = {
        {{"p", "q"}, 2, 9},        // the self pair only enlarges the denominator
        {{"r", "s", "t"}, 6, 12},  // a triangle of degree-4 proteins: 0.5
        {{"q", "r"}, 0, 8},
        {{"r"}, 0, 4},
    };
    for (const Case& c : cases) {
        std::vector<ProteinId> members;
        for (const char* name : c.members) members.push_back(id(name));
        ModularityParts parts = modularity_parts(members, network);
        EXPECT_EQ(parts.inside, c.inside);
        EXPECT_EQ(parts.degree_total, c.degrees);
        EXPECT_EQ(bits(mod_func(members, network)),
                  bits(static_cast<float>(static_cast<double>(c.inside) / static_cast<double>(c.degrees))));
    }
}

}  // namespace
}  // namespace ppi
