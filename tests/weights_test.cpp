// Interaction weights (--weights): the weighted modularity worked out by
// hand, the weights each reader gives (a repeated pair keeps its largest),
// the program's fast paths against the plain yardstick on random weighted
// networks, weights of 1 against the unweighted run bit for bit, and the
// errors of --weights without usable weights.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "binary_runner.hpp"
#include "detection/growth.hpp"
#include "detection/outliers.hpp"
#include "detection/seed_pairs.hpp"
#include "detection/settings.hpp"
#include "formats/pair_shape.hpp"
#include "formats/readers.hpp"
#include "network/degree_groups.hpp"
#include "network/edge_weights.hpp"
#include "objective/complex_score.hpp"
#include "objective/modularity.hpp"
#include "objective/objective.hpp"
#include "objective/overlap.hpp"
#include "plain_detection.hpp"
#include "plain_scores.hpp"
#include "io/transcript.hpp"
#include "scratch_files.hpp"
#include "test_support.hpp"

namespace ppi {
namespace {

using testing::bits;

// A network read from the text of a weighted edge list, as the program
// reads one: pairs, then the weights attached.
Network weighted_network(std::string_view text) {
    const ShapedPairs shaped = shape_of_pairs(text);
    EXPECT_EQ(shaped.shape, PairShape::weighted) << text.substr(0, 80);
    Network network = network_from_pairs(shaped.pairs);
    attach_pair_weights(network, shaped.pairs, shaped.weights);
    return network;
}

std::vector<ProteinId> ids(const Network& network, std::initializer_list<const char*> names) {
    std::vector<ProteinId> out;
    for (const char* name : names) out.push_back(network.proteins.find(name));
    return out;
}

// Five proteins, weights that are exact in binary (so the grid keeps them):
//   A-B 0.5, A-C 0.25, B-C 1, C-D 0.75, D-E 2, and a self pair A-A 0.5.
// Strengths (the row sums, the self pair once): A 0.5+0.25+0.5 = 1.25,
// B 0.5+1 = 1.5, C 0.25+1+0.75 = 2, D 0.75+2 = 2.75, E 2.
//   {A, B, C}: inside from A 0.5+0.25, from B 0.5+1, from C 0.25+1 = 3.5
//              (the self pair never counts); strengths 4.75; 3.5/4.75 = 14/19
//              = 0.73684210..., nearest float 0.736842096. Unweighted the
//              triangle gives 6 over the degrees 3+2+3 = 8: 0.75.
//   {C, D, E}: inside 2*0.75 + 2*2 = 5.5; strengths 6.75; 22/27, nearest
//              float 0.814814806 (unweighted 4 over the degrees 3+2+1 = 6:
//              2/3, nearest float 0.666666687).
//   {A, E}:    no interaction between them: 0 over 3.25 = 0.
//   {B}:       0 over 1.5 = 0.
TEST(WeightedModularity, FiveProteinsByHand) {
    const Network network = weighted_network("A B 0.5\nA C 0.25\nB C 1\nC D 0.75\nD E 2\nA A 0.5\n");
    EXPECT_EQ(network.strength, (std::vector<double>{1.25, 1.5, 2.0, 2.75, 2.0}));
    struct Case {
        std::initializer_list<const char*> members;
        double inside;
        double strengths;
        float modularity;
        float unweighted;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, 3.5, 4.75, 0.736842096f, 0.75f},
        {{"C", "D", "E"}, 5.5, 6.75, 0.814814806f, 0.666666687f},
        {{"A", "E"}, 0.0, 3.25, 0.0f, 0.0f},
        {{"B"}, 0.0, 1.5, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const std::vector<ProteinId> members = ids(network, c.members);
        const WeightedModularityParts parts = weighted_modularity_parts(members, network);
        EXPECT_EQ(parts.inside, c.inside);
        EXPECT_EQ(parts.strength_total, c.strengths);
        EXPECT_EQ(bits(weighted_mod_func(members, network)), bits(c.modularity));
        EXPECT_EQ(bits(mod_func(members, network)), bits(c.unweighted));
        // The objective by modularity alone is the weighted modularity.
        const GoAnnotations go = testing::annotations_from("", network);
        EXPECT_EQ(bits(obj_func(members, network, go, Scoring{{1.0, 0.0}, true})), bits(c.modularity));
    }
}

// Weights that are not exact in binary are put on a grid: every sum of
// entries is then exact, so the order of summing does not matter.
TEST(WeightedModularity, GridMakesEverySumExact) {
    // Magnitudes 2 * (0.1 + 0.2 + 0.3) = 1.2 lie below 2^1: the step is 2^-49.
    const Network network = weighted_network("A B 0.1\nB C 0.2\nA C 0.3\n");
    const double step = std::ldexp(1.0, -49);
    for (double weight : network.weights) {
        EXPECT_EQ(std::fmod(weight, step), 0.0);
    }
    // A's row: B 0.1, C 0.3; each within half a step of the number read.
    EXPECT_LE(std::fabs(network.weights[0] - 0.1), step / 2);
    EXPECT_LE(std::fabs(network.weights[1] - 0.3), step / 2);
    const std::vector<ProteinId> all = ids(network, {"A", "B", "C"});
    const double forwards = (network.weights[0] + network.weights[1]) + network.weights[2];
    const double backwards = network.weights[0] + (network.weights[1] + network.weights[2]);
    EXPECT_EQ(forwards, backwards);
    EXPECT_EQ(weighted_modularity_parts(all, network).inside,
              weighted_modularity_parts(ids(network, {"C", "B", "A"}), network).inside);
}

// --------------------------------------------------------------------------
// Each reader's weights, a pair listed twice with two weights keeping the
// larger.

double largest_weight_between(const Network& network, const char* a, const char* b) {
    const ProteinId p = network.proteins.find(a);
    const ProteinId q = network.proteins.find(b);
    const auto row = network.neighbours_of(p);
    const auto at = std::lower_bound(row.begin(), row.end(), q);
    EXPECT_TRUE(at != row.end() && *at == q);
    return network.weights[network.offsets[static_cast<std::size_t>(p)] + static_cast<std::size_t>(at - row.begin())];
}

// On the grid the value is within half a step (tiny next to these values).
void expect_weight(const Network& network, const char* a, const char* b, double expected) {
    EXPECT_NEAR(largest_weight_between(network, a, b), expected, 1e-12) << a << "-" << b;
    EXPECT_EQ(largest_weight_between(network, a, b), largest_weight_between(network, b, a));
}

TEST(ReaderWeights, StringCombinedScoreOverAThousand) {
    const std::string text =
        "protein1 protein2 combined_score\n"
        "4932.A 4932.B 700\n"
        "4932.B 4932.A 900\n"
        "4932.A 4932.C 500\n"
        "4932.C 4932.A 500\n"
        "4932.B 4932.C 300\n";  // below the default 400: dropped
    const PairReading reading = read_string_links(text, "links.txt", NetworkReadOptions{});
    EXPECT_EQ(reading.weights, (std::vector<double>{0.7, 0.9, 0.5, 0.5}));
    EXPECT_EQ(reading.unweighted_rows, 0u);
    Network network = network_from_pairs(reading.pairs);
    attach_pair_weights(network, reading.pairs, reading.weights);
    expect_weight(network, "A", "B", 0.9);
    expect_weight(network, "A", "C", 0.5);
}

TEST(ReaderWeights, MitabIntactMiscoreAndRowsWithout) {
    auto row = [](const char* a, const char* b, const char* confidence) {
        std::string line = std::string("uniprotkb:") + a + "\tuniprotkb:" + b;
        for (int column = 3; column <= 14; ++column) line += "\t-";
        return line + "\t" + confidence + "\n";
    };
    const std::string text = row("P1", "P2", "intact-miscore:0.56") +
                             row("P2", "P1", "author score:high|intact-miscore:0.8") +
                             row("P1", "P3", "intact-miscore:\"0.25\"") + row("P2", "P3", "-") +
                             row("P3", "P4", "lpr:2|hpr:2|np:1|");
    const PairReading reading = read_mitab(text, "intact.txt", NetworkReadOptions{}, "");
    ASSERT_EQ(reading.weights.size(), 5u);
    EXPECT_EQ(reading.weights[0], 0.56);
    EXPECT_EQ(reading.weights[1], 0.8);
    EXPECT_EQ(reading.weights[2], 0.25);
    EXPECT_TRUE(std::isnan(reading.weights[3]));
    EXPECT_TRUE(std::isnan(reading.weights[4]));
    EXPECT_EQ(reading.unweighted_rows, 2u);
    EXPECT_EQ(reading.first_unweighted_line, 4u);
    EXPECT_EQ(reading.first_unweighted_cell, "-");
    EXPECT_EQ(reading.weight_source, "intact-miscore confidence");

    // Without a single score the file has no weights at all.
    const std::string unscored_text = row("P1", "P2", "-") + row("P2", "P3", "-");
    const PairReading none = read_mitab(unscored_text, "x.txt", NetworkReadOptions{}, "");
    EXPECT_TRUE(none.weights.empty());

    // Every row scored: the weights reach the network, the larger of a
    // repeated pair kept.
    // (The pairs are views into the text, which must outlive them.)
    const std::string scored_text = row("P1", "P2", "intact-miscore:0.56") + row("P2", "P1", "intact-miscore:0.8") +
                                    row("P1", "P3", "intact-miscore:0.25");
    const PairReading scored = read_mitab(scored_text, "x.txt", NetworkReadOptions{}, "");
    Network network = network_from_pairs(scored.pairs);
    attach_pair_weights(network, scored.pairs, scored.weights);
    expect_weight(network, "P1", "P2", 0.8);
    expect_weight(network, "P1", "P3", 0.25);
}

TEST(ReaderWeights, WeightedEdgeListThirdColumn) {
    const Network network = weighted_network("A B 0.5\nB A 0.9\nA C 0.001\nB C 3\nC B 2\n");
    expect_weight(network, "A", "B", 0.9);
    expect_weight(network, "A", "C", 0.001);
    expect_weight(network, "B", "C", 3.0);
    EXPECT_NEAR(network.strength[0], 0.901, 1e-12);
}

// --------------------------------------------------------------------------
// Random weighted networks: the program's scores against the yardstick.

enum class WeightKind { ones, thousandths, small_whole, reals, zeros_too };

// The random pair file with a weight on every line.
std::string with_weights(const std::string& pairs, WeightKind kind, std::mt19937_64& rng) {
    std::string text;
    std::size_t start = 0;
    while (start < pairs.size()) {
        const std::size_t end = pairs.find('\n', start);
        text += pairs.substr(start, end - start) + "\t";
        switch (kind) {
        case WeightKind::ones: text += "1"; break;
        case WeightKind::thousandths: text += std::to_string(150 + rng() % 850) + "e-3"; break;
        case WeightKind::small_whole: text += std::to_string(rng() % 4); break;
        case WeightKind::reals: text += std::to_string(std::uniform_real_distribution<double>(0.01, 5.0)(rng)); break;
        case WeightKind::zeros_too: text += rng() % 3 == 0 ? "0" : std::to_string(rng() % 9) + "e-1"; break;
        }
        text += "\n";
        start = end + 1;
    }
    return text;
}

const WeightKind kKinds[] = {WeightKind::ones, WeightKind::thousandths, WeightKind::small_whole, WeightKind::reals,
                             WeightKind::zeros_too};

TEST(WeightedScores, ComplexScoreMatchesPlainScoresOnRandomLists) {
    std::mt19937_64 rng(20261214);
    const Exponents exponents[] = {{0.8, 0.2}, {1.0, 0.0}, {0.0, 1.0}, {0.5, 2.0}};
    std::size_t checks = 0;
    std::size_t strangers = 0;
    for (int round = 0; round < 60; ++round) {
        const Exponents& exponent = exponents[round % std::size(exponents)];
        const WeightKind kind = kKinds[(round / 4) % std::size(kKinds)];
        const testing::RandomInput input = testing::random_input(rng, 30 + round % 30, 6 + round % 5, 4, 2);
        const Network network = weighted_network(with_weights(input.ppi, kind, rng));
        const GoAnnotations go = testing::annotations_from(input.go, network);
        const testing::PlainAnnotations plain_go = testing::plain_annotations(input.go, network);
        const testing::PlainScores plain(network, plain_go, exponent.modularity, exponent.overlap, true);
        const Scoring scoring{exponent, true};
        const std::int32_t n = network.protein_count();

        std::vector<ProteinId> order(static_cast<std::size_t>(n));
        for (ProteinId p = 0; p < n; ++p) order[static_cast<std::size_t>(p)] = p;
        std::shuffle(order.begin(), order.end(), rng);
        Membership membership(n, true);
        ComplexScore complex(network, go, scoring, membership, 0);
        std::vector<ProteinId> members;
        CandidateScore candidate;
        const std::size_t grow_to = std::min<std::size_t>(order.size() - 1, 3 + rng() % 25);
        for (std::size_t k = 0; k < grow_to; ++k) {
            for (std::size_t t = k; t < order.size() && t < k + 5; ++t) {
                const ProteinId x = order[t];
                if (members.empty()) continue;
                const float gain = plain.gain(members, x);
                ASSERT_EQ(bits(complex.gain(x)), bits(gain)) << "round " << round;
                ASSERT_EQ(bits(add_gain(members, x, network, go, scoring)), bits(gain)) << "round " << round;
                complex.measure(x, candidate);
                std::vector<ProteinId> with = members;
                with.push_back(x);
                ASSERT_EQ(bits(candidate.objective_with), bits(plain.objective(with)));
                // A protein without partners among the members, where some
                // member of the list with it has no annotation: the
                // objective depends on its strength alone (and is kept
                // until the complex changes).
                if (candidate.inside.count == 0 && !plain.overlap(with)) {
                    ASSERT_EQ(bits(complex.objective_with_unannotated_stranger(network.degree(x),
                                                                               network.strength[static_cast<std::size_t>(x)])),
                              bits(plain.objective(with)))
                        << "round " << round;
                    ++strangers;
                }
                for (std::size_t m = 0; m < members.size(); ++m) {
                    std::vector<ProteinId> swapped;
                    for (std::size_t i = 0; i < members.size(); ++i) {
                        if (i != m) swapped.push_back(members[i]);
                    }
                    swapped.push_back(x);
                    ASSERT_EQ(bits(complex.objective_swapped(members[m], candidate)), bits(plain.objective(swapped)))
                        << "round " << round;
                    ++checks;
                }
            }
            complex.append(order[k]);
            members.push_back(order[k]);
            ASSERT_EQ(bits(complex.objective()), bits(plain.objective(members))) << "round " << round;
            ASSERT_EQ(bits(complex.modularity()), bits(plain.modularity(members)));
            ASSERT_EQ(bits(weighted_mod_func(members, network)), bits(plain.modularity(members)));
        }
    }
    EXPECT_GT(checks, 5000u);
    EXPECT_GT(strangers, 100u);
}

struct Detected {
    std::string transcript;
    std::vector<std::vector<ProteinId>> complexes;
    std::vector<ProteinId> outlier1;
};

// The transcript from the seed pairs on, as the plain detection writes it.
Detected detect(const Network& network, const GoAnnotations& go, const DetectionSettings& settings) {
    Transcript sink;
    const DegreeGroups groups = build_degree_groups(network, settings.min_degree, sink);
    Transcript transcript;
    const auto seeds = form_initial_complexes(groups, network, go, settings.scoring(), transcript);
    Complexes complexes = grow_complexes(groups, seeds, network, go, settings.scoring(), transcript);
    reassign_outliers(complexes, network, go, settings.scoring(), transcript);
    return {transcript.str(), complexes.member_lists(), complexes.outlier1};
}

// Every phase with weights against the plain detection: the seed pairs'
// shortcut (and its fallback where a member has strength 0), growth, and
// the outliers' bounds (and their fallback for a tiny modularity exponent).
TEST(WeightedDetection, MatchesThePlainYardstick) {
    const DetectionSettings settings[] = {
        {4, {0.8, 0.2}, true}, {4, {1.0, 0.0}, true},  {3, {0.0, 1.0}, true},
        {5, {1.0, 0.05}, true}, {4, {1e-7, 0.2}, true}, {2, {0.5, 1.5}, true},
    };
    std::mt19937_64 rng(31);
    std::size_t outliers = 0;
    for (const DetectionSettings& setting : settings) {
        for (int round = 0; round < 15; ++round) {
            const WeightKind kind = kKinds[round % std::size(kKinds)];
            const testing::RandomInput input =
                testing::random_input(rng, 30 + round * 4, 5 + round % 6, 1 + round % 5, 1 + round % 3);
            const Network network = weighted_network(with_weights(input.ppi, kind, rng));
            const GoAnnotations go = testing::annotations_from(input.go, network);
            const Detected fast = detect(network, go, setting);
            const testing::PlainDetection plain =
                testing::plain_detection(network, testing::plain_annotations(input.go, network), setting.min_degree,
                                         setting.exponents.modularity, setting.exponents.overlap, true);
            const std::string label = "least degree " + std::to_string(setting.min_degree) + ", exponents " +
                                      std::to_string(setting.exponents.modularity) + "," +
                                      std::to_string(setting.exponents.overlap) + ", round " + std::to_string(round);
            ASSERT_EQ(fast.transcript, plain.transcript) << label;
            ASSERT_EQ(fast.complexes, plain.complexes) << label;
            ASSERT_EQ(fast.outlier1, plain.outlier1) << label;
            outliers += plain.outlier.size();
        }
    }
    EXPECT_GT(outliers, 100u);
}

TEST(WeightedDetection, SeedPairsMatchTheYardstick) {
    std::mt19937_64 rng(41);
    for (int round = 0; round < 100; ++round) {
        const WeightKind kind = kKinds[round % std::size(kKinds)];
        const testing::RandomInput input = testing::random_input(rng, 30 + round % 40, 6 + round % 7, 1 + round % 4, 3);
        const Network network = weighted_network(with_weights(input.ppi, kind, rng));
        const GoAnnotations go = testing::annotations_from(input.go, network);
        const Scoring scoring{round % 5 == 4 ? Exponents{0.0, 1.0} : Exponents{}, true};
        const testing::PlainAnnotations plain_go = testing::plain_annotations(input.go, network);
        const testing::PlainScores scores(network, plain_go, scoring.exponents.modularity, scoring.exponents.overlap,
                                          true);
        Transcript sink;
        const DegreeGroups groups = build_degree_groups(network, 4, sink);
        for (const auto& group : groups.complexes) {
            ASSERT_EQ(seed_of_group(group, network, go, scoring), testing::plain_seed(group, scores)) << round;
        }
    }
}

// Weights of 1 score every list as the unweighted counts do, so the whole
// detection, transcript included, is the unweighted one bit for bit.
TEST(WeightedDetection, WeightsOfOneEqualTheUnweightedRun) {
    std::mt19937_64 rng(53);
    const Exponents exponents[] = {{0.8, 0.2}, {1.0, 0.05}, {1.0, 0.0}};
    for (int round = 0; round < 30; ++round) {
        const testing::RandomInput input = testing::random_input(rng, 40 + round * 3, 5 + round % 7, 2 + round % 4, 2);
        const Network plain_network = testing::network_from(input.ppi);
        const Network ones = weighted_network(with_weights(input.ppi, WeightKind::ones, rng));
        ASSERT_EQ(ones.neighbours, plain_network.neighbours);
        const GoAnnotations go = testing::annotations_from(input.go, plain_network);
        const Exponents& exponent = exponents[round % std::size(exponents)];
        const Detected unweighted = detect(plain_network, go, DetectionSettings{4, exponent, false});
        const Detected weighted = detect(ones, go, DetectionSettings{4, exponent, true});
        ASSERT_EQ(weighted.transcript, unweighted.transcript) << "round " << round;
        ASSERT_EQ(weighted.complexes, unweighted.complexes);
        ASSERT_EQ(weighted.outlier1, unweighted.outlier1);
    }
}

// --------------------------------------------------------------------------
// The whole program.

namespace fs = std::filesystem;
using testing::Outcome;
using testing::read_bytes;
using testing::run_binary;
using testing::ScratchDir;
using testing::write_bytes;

const std::string kData = std::string(PPI_SOURCE_DIR) + "/tests/data/";

// A shared dataset with a weight of 1 on every pair: --weights gives the
// transcript and results.txt of the unweighted run, byte for byte.
TEST(WeightsRun, WeightsOfOneGiveTheUnweightedRunOnSharedData) {
    for (const char* dataset : {"krogan-core", "yeast-hq"}) {
        const std::string dir = kData + "workflow/" + dataset + "/";
        ScratchDir scratch;
        const fs::path plain = scratch.make("plain");
        const fs::path weighted = scratch.make("weighted");
        const std::string pairs = read_bytes(dir + "ppi.txt");
        std::string ones;
        std::size_t start = 0;
        while (start < pairs.size()) {
            std::size_t end = pairs.find('\n', start);
            if (end == std::string::npos) end = pairs.size();
            const std::string line = pairs.substr(start, end - start);
            if (!line.empty()) ones += line + "\t1\n";
            start = end + 1;
        }
        for (const fs::path& work : {plain, weighted}) {
            write_bytes(work / "go.txt", read_bytes(dir + "go.txt"));
            write_bytes(work / "truecomplex.txt", read_bytes(dir + "truecomplex.txt"));
        }
        write_bytes(plain / "ppi.txt", pairs);
        write_bytes(weighted / "ppi.txt", ones);
        const Outcome unweighted_run = run_binary(plain);
        const Outcome weighted_run = run_binary(weighted, {"--weights"});
        ASSERT_EQ(unweighted_run.status, 0) << unweighted_run.err;
        ASSERT_EQ(weighted_run.status, 0) << weighted_run.err;
        EXPECT_EQ(weighted_run.out, unweighted_run.out) << dataset;
        EXPECT_EQ(read_bytes(weighted / "results.txt"), read_bytes(plain / "results.txt")) << dataset;
    }
}

struct Refusal {
    const char* label;
    std::string ppi;
    std::vector<std::string> args;
    std::string message;
};

std::string mitab_row(const char* a, const char* b, const char* confidence) {
    std::string line = std::string("uniprotkb:") + a + "\tuniprotkb:" + b;
    for (int column = 3; column <= 14; ++column) line += "\t-";
    return line + "\t" + confidence + "\n";
}

TEST(WeightsRun, WithoutUsableWeightsOneLineAndExitOne) {
    const Refusal refusals[] = {
        {"pair_file", "A B\nB C\n", {"--weights"},
         "ppi-complexes: ppi.txt: --weights needs interaction weights, and a file of name pairs has none (weights "
         "come from a weighted edge list's third column, STRING's combined_score or PSI-MITAB's intact-miscore "
         "confidence); leave --weights out\n"},
        {"negative_weight", "A B 0.5\nB C -0.25\n", {"--weights"},
         "ppi-complexes: ppi.txt:2: weight '-0.25' is negative; --weights needs weights of 0 or more (leave "
         "--weights out to read it)\n"},
        {"mitab_row_without_score", mitab_row("P1", "P2", "intact-miscore:0.5") + mitab_row("P2", "P3", "-"),
         {"--weights"},
         "ppi-complexes: ppi.txt:2: no intact-miscore confidence in column 15: '-' (1 of 2 kept rows lack one); "
         "--weights needs a weight on every row kept, so leave it out\n"},
        {"mitab_without_scores", mitab_row("P1", "P2", "-") + mitab_row("P2", "P3", "lpr:2|hpr:2|np:1|"),
         {"--weights"},
         "ppi-complexes: ppi.txt: --weights needs interaction weights, and no row of this PSI-MITAB 2.5 file has an "
         "intact-miscore confidence (column 15, for example intact-miscore:0.56; first row: line 1, '-'); leave "
         "--weights out\n"},
    };
    for (const Refusal& refusal : refusals) {
        ScratchDir scratch;
        const fs::path work = scratch.make("run");
        write_bytes(work / "ppi.txt", refusal.ppi);
        write_bytes(work / "go.txt", "A GO:0000001\n");
        const Outcome outcome = run_binary(work, refusal.args);
        EXPECT_EQ(outcome.status, 1) << refusal.label;
        EXPECT_EQ(outcome.err, refusal.message) << refusal.label;
        EXPECT_EQ(outcome.out, "") << refusal.label;
        EXPECT_FALSE(fs::exists(work / "results.txt")) << refusal.label;
    }
}

}  // namespace
}  // namespace ppi
