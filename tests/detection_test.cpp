// The detection phases against the plain yardstick (which shares no scoring
// code with the program) on random networks, and the tie rules of seed
// selection and trial order.
#include <gtest/gtest.h>

#include <random>

#include "detection/growth.hpp"
#include "detection/outliers.hpp"
#include "detection/seed_pairs.hpp"
#include "detection/settings.hpp"
#include "network/degree_groups.hpp"
#include "plain_detection.hpp"
#include "io/transcript.hpp"
#include "test_support.hpp"

namespace ppi {
namespace {

struct Detected {
    std::string transcript;
    std::vector<std::vector<ProteinId>> complexes;
    std::vector<ProteinId> outlier1;
};

Detected detect(const DegreeGroups& groups, const Network& network, const GoAnnotations& go,
                const Exponents& exponents = Exponents{}) {
    Transcript transcript;
    auto seeds = form_initial_complexes(groups, network, go, exponents, transcript);
    Complexes complexes = grow_complexes(groups, seeds, network, go, exponents, transcript);
    reassign_outliers(complexes, network, go, exponents, transcript);
    return {transcript.str(), complexes.member_lists(), complexes.outlier1};
}

TEST(Detection, MatchesPlainYardstickOnRandomNetworks) {
    std::mt19937_64 rng(7);
    struct Shape {
        int proteins, mean_degree, terms, max_repeat;
    };
    // Dense networks give large degree groups and long complexes; few terms
    // and many repeats give overlaps far past 64 bits and many ties.
    const Shape shapes[] = {{40, 8, 3, 2}, {70, 10, 5, 3}, {50, 12, 2, 30}, {90, 6, 8, 1}, {25, 9, 1, 1}};
    std::size_t outliers = 0;
    testing::PlainEvents events;
    for (int round = 0; round < 60; ++round) {
        const Shape& shape = shapes[round % std::size(shapes)];
        testing::RandomInput input =
            testing::random_input(rng, shape.proteins, shape.mean_degree, shape.terms, shape.max_repeat);
        Network network = testing::network_from(input.ppi);
        GoAnnotations go = testing::annotations_from(input.go, network);
        Transcript sink;
        DegreeGroups groups = build_degree_groups(network, 4, sink);

        Detected fast = detect(groups, network, go);
        const testing::PlainDetection plain =
            testing::plain_detection(network, testing::plain_annotations(input.go, network));
        ASSERT_EQ(groups.complexes, plain.groups) << "round " << round;
        ASSERT_EQ(fast.transcript, plain.transcript) << "round " << round;
        ASSERT_EQ(fast.complexes, plain.complexes);
        ASSERT_EQ(fast.outlier1, plain.outlier1);
        outliers += plain.outlier.size();
        events.equal_pass1_gains += plain.events.equal_pass1_gains;
        events.zero_gain_admitted += plain.events.zero_gain_admitted;
        events.swap_rejections += plain.events.swap_rejections;
        events.positive_then_rejected += plain.events.positive_then_rejected;
        events.own_group_taken_back += plain.events.own_group_taken_back;
        events.tied_best_complexes += plain.events.tied_best_complexes;
        events.joined_changed_complex += plain.events.joined_changed_complex;
    }
    // The comparison above reached every tie rule and edge case of growth
    // and reassignment, not just the common paths.
    EXPECT_GT(outliers, 50u);
    EXPECT_GT(events.equal_pass1_gains, 0u);
    EXPECT_GT(events.zero_gain_admitted, 0u);
    EXPECT_GT(events.swap_rejections, 0u);
    EXPECT_GT(events.positive_then_rejected, 0u);
    EXPECT_GT(events.own_group_taken_back, 0u);
    EXPECT_GT(events.tied_best_complexes, 0u);
    EXPECT_GT(events.joined_changed_complex, 0u);
}

// Other least degrees and exponents, each factor alone included: every
// shortcut the detection takes for a zero factor must still agree with the
// plain formula.
TEST(Detection, SettingsMatchThePlainYardstick) {
    const DetectionSettings settings[] = {
        {4, {1.0, 0.0}}, {4, {0.0, 1.0}}, {6, {1.0, 0.05}}, {2, {0.8, 0.2}}, {3, {0.5, 1.5}}, {5, {0.0, 0.0}},
    };
    std::mt19937_64 rng(23);
    for (const DetectionSettings& setting : settings) {
        for (int round = 0; round < 12; ++round) {
            testing::RandomInput input = testing::random_input(rng, 30 + round * 5, 5 + round % 6, 1 + round % 5,
                                                               1 + round % 3);
            Network network = testing::network_from(input.ppi);
            GoAnnotations go = testing::annotations_from(input.go, network);
            Transcript sink;
            DegreeGroups groups = build_degree_groups(network, setting.min_degree, sink);
            const Detected fast = detect(groups, network, go, setting.exponents);
            const testing::PlainDetection plain =
                testing::plain_detection(network, testing::plain_annotations(input.go, network), setting.min_degree,
                                         setting.exponents.modularity, setting.exponents.overlap);
            const std::string label = "least degree " + std::to_string(setting.min_degree) + ", exponents " +
                                      std::to_string(setting.exponents.modularity) + "," +
                                      std::to_string(setting.exponents.overlap) + ", round " + std::to_string(round);
            ASSERT_EQ(groups.complexes, plain.groups) << label;
            ASSERT_EQ(fast.transcript, plain.transcript) << label;
            ASSERT_EQ(fast.complexes, plain.complexes) << label;
            ASSERT_EQ(fast.outlier1, plain.outlier1) << label;
        }
    }
}

TEST(SeedPairs, SelectionMatchesTheYardstick) {
    std::mt19937_64 rng(11);
    for (int round = 0; round < 200; ++round) {
        testing::RandomInput input = testing::random_input(rng, 30 + round % 40, 6 + round % 7, 1 + round % 4, 3);
        Network network = testing::network_from(input.ppi);
        GoAnnotations go = testing::annotations_from(input.go, network);
        const testing::PlainAnnotations plain_go = testing::plain_annotations(input.go, network);
        // Without the modularity factor pairs that do not interact compete too.
        const Exponents exponents = round % 4 == 3 ? Exponents{0.0, 1.0} : Exponents{};
        const testing::PlainScores scores(network, plain_go, exponents.modularity, exponents.overlap);
        Transcript sink;
        DegreeGroups groups = build_degree_groups(network, 4, sink);
        for (const auto& group : groups.complexes) {
            ASSERT_EQ(seed_of_group(group, network, go, exponents), testing::plain_seed(group, scores));
            ASSERT_EQ(seed_of_group_plain(group, network, go, exponents), testing::plain_seed(group, scores));
        }
    }
}

TEST(TrialOrder, DescendingGainLaterCandidateFirstOnTies) {
    const std::vector<ProteinId> candidates = {10, 11, 12, 13, 14};
    struct Case {
        std::vector<float> gains;
        std::vector<ProteinId> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.1f, 0.3f, 0.2f, 0.0f, -0.1f}, {11, 12, 10, 13, 14}},
        {{0.2f, 0.2f, 0.1f, 0.2f, 0.1f}, {13, 11, 10, 14, 12}},
        // An insertion sort never moves a NaN, nor anything past it.
        {{0.3f, nan, 0.1f, 0.2f, 0.0f}, {13, 12, 14, 11, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trial_order(c.gains, std::span<const ProteinId>(candidates).first(c.gains.size())), c.expected);
    }
}

}  // namespace
}  // namespace ppi
