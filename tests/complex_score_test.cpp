// The incremental complex score and the program's direct scores against the
// plain scores of the yardstick, bit for bit, on many random networks,
// annotations and member lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "objective/complex_score.hpp"
#include "objective/modularity.hpp"
#include "objective/objective.hpp"
#include "objective/overlap.hpp"
#include "plain_scores.hpp"
#include "test_support.hpp"

namespace ppi {
namespace {

using testing::bits;

// Each field goes straight to testing::random_input in this order: protein count, mean degree,
// term pool size and highest repeat of an annotation.
struct Scenario {
    int proteins;
    int mean_degree;
    int terms;
    int max_repeat;
};

// The method's exponents, each factor alone, and others on both sides of 1.
const Exponents kExponents[] = {{0.8, 0.2}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 0.05}, {0.5, 2.0}};

// Small term pools and high repeats push common counts past 64 bits.
const Scenario kScenarios[] = {
    {30, 6, 4, 3},
    {60, 8, 6, 2},
    {40, 12, 3, 40},
    {80, 5, 12, 1},
};

TEST(ComplexScore, MatchesPlainScoresOnRandomLists) {
    std::mt19937_64 rng(20261213);
    std::size_t checks = 0;
    for (int round = 0; round < 120; ++round) {
        // Scenario cycles with round % 4 and exponents with (round / 4) % 5, so every 20 rounds
        // cover all 20 pairs; round 13 takes scenario 1 with exponents 3, and each pair runs six
        // times in 120 rounds.
        const Scenario& scenario = kScenarios[round % std::size(kScenarios)];
        const Exponents& exponents = kExponents[(round / 4) % std::size(kExponents)];
        testing::RandomInput input =
            testing::random_input(rng, scenario.proteins, scenario.mean_degree, scenario.terms, scenario.max_repeat);
        Network network = testing::network_from(input.ppi);
        GoAnnotations go = testing::annotations_from(input.go, network);
        const testing::PlainAnnotations plain_go = testing::plain_annotations(input.go, network);
        const testing::PlainScores plain(network, plain_go, exponents.modularity, exponents.overlap);
        const std::int32_t n = network.protein_count();

        std::vector<ProteinId> order(static_cast<std::size_t>(n));
        for (ProteinId p = 0; p < n; ++p) order[static_cast<std::size_t>(p)] = p;
        std::shuffle(order.begin(), order.end(), rng);

        Membership membership(n);
        ComplexScore complex(network, go, exponents, membership, 0);
        std::vector<ProteinId> members;
        CandidateScore candidate;
        // Capped at one below the protein count, so one protein always stays outside; with 30
        // proteins and 3 + 29 = 32 drawn, the complex grows to 29.
        const std::size_t grow_to = std::min<std::size_t>(order.size() - 1, 3 + rng() % 30);
        for (std::size_t k = 0; k < grow_to; ++k) {
            // Queries about every outsider, and swaps with every member.
            for (std::size_t t = k; t < order.size() && t < k + 6; ++t) {
                const ProteinId x = order[t];
                // At k = 0 no member exists yet, so the first protein is appended without queries.
                if (!members.empty()) {
                    const float gain = plain.gain(members, x);
                    ASSERT_EQ(bits(complex.gain(x)), bits(gain)) << "round " << round;
                    ASSERT_EQ(bits(add_gain(members, x, network, go, exponents)), bits(gain)) << "round " << round;
                    // measure fills candidate for x; the swap loop below passes that same
                    // candidate to objective_swapped, so it must run first.
                    complex.measure(x, candidate);
                    std::vector<ProteinId> with = members;
                    with.push_back(x);
                    ASSERT_EQ(bits(candidate.objective_with), bits(plain.objective(with)));
                    // Each swap drops one member and appends x last, the order in which
                    // plain.objective receives the list.
                    for (std::size_t m = 0; m < members.size(); ++m) {
                        std::vector<ProteinId> swapped;
                        for (std::size_t i = 0; i < members.size(); ++i) {
                            if (i != m) swapped.push_back(members[i]);
                        }
                        swapped.push_back(x);
                        ASSERT_EQ(bits(complex.objective_swapped(members[m], candidate)),
                                  bits(plain.objective(swapped)))
                            << "round " << round << " size " << members.size();
                        ++checks;
                    }
                }
            }
            // complex and members must grow together, since every plain score is taken on members
            // while complex holds its own incremental state.
            complex.append(order[k]);
            members.push_back(order[k]);
            const float objective = plain.objective(members);
            ASSERT_EQ(bits(complex.objective()), bits(objective));
            ASSERT_EQ(bits(obj_func(members, network, go, exponents)), bits(objective));
            ASSERT_EQ(bits(mod_func(members, network)), bits(plain.modularity(members)));
            // An unannotated list has no plain overlap, so it is compared as kUnannotated.
            ASSERT_EQ(bits(overlap_func(members, go)), bits(plain.overlap(members).value_or(kUnannotated)));
        }
    }
    // Guards against the loops silently doing little, such as tiny member lists.
    EXPECT_GT(checks, 20000u);
}

}  // namespace
}  // namespace ppi
