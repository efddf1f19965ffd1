// The per-complex statistics on small networks worked by hand, the
// Mann-Whitney p-value against a plain computation, the hypergeometric tail
// against exact binomial sums, Benjamini-Hochberg, the best reference and
// the GO enrichment.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <boost/math/distributions/hypergeometric.hpp>

#include <cmath>
#include <map>
#include <random>

#include "io/input_error.hpp"
#include "objective/modularity.hpp"
#include "stats/best_reference.hpp"
#include "stats/complex_statistics.hpp"
#include "stats/go_enrichment.hpp"
#include "stats/mann_whitney.hpp"
#include "test_support.hpp"

namespace {

using ppi::ComplexRecord;
using ppi::Network;
using ppi::ProteinId;
using ppi::testing::annotations_from;
using ppi::testing::network_from;

std::vector<ProteinId> ids_of(const Network& network, const std::vector<std::string>& names) {
    std::vector<ProteinId> ids;
    for (const std::string& name : names) ids.push_back(network.proteins.find(name));
    return ids;
}

ComplexRecord measured(const Network& network, const std::vector<std::string>& names) {
    const std::vector<ProteinId> members = ids_of(network, names);
    std::vector<std::int32_t> complex_of(static_cast<std::size_t>(network.protein_count()), -1);
    for (ProteinId p : members) complex_of[static_cast<std::size_t>(p)] = 0;
    ComplexRecord record;
    ppi::measure_complex(members, 0, complex_of, network, record);
    return record;
}

// Φ(z) by the complementary error function of the C library: a computation
// apart from Boost's.
double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(ComplexStatistics, HandWorkedNetworks) {
    struct Case {
        const char* what;
        std::string ppi;
        std::vector<std::string> members;
        std::uint64_t inside;
        std::uint64_t boundary;
        std::optional<double> density;
        double cohesiveness;
        // z of the lower tail, worked by hand from the mid-ranks; none for NA.
        std::optional<double> z;
    };
    const Case cases[] = {
        // Inside degrees 2 2 2, boundary 0 0 1: pooled ranks 1.5 1.5 3 5 5 5;
        // U_b = 6 - 6 = 0, mean 4.5, var 9/12 (7 - 30/30) = 4.5.
        {"triangle with a pendant", "A B\nB C\nA C\nC D\n", {"A", "B", "C"}, 3, 1, 1.0, 3.0 / 10.0,
         (0.0 + 0.5 - 4.5) / std::sqrt(4.5)},
        // Inside 2 1 1, boundary 2 0 0: ranks 1.5 1.5 3.5 3.5 5.5 5.5;
        // U_b = 8.5 - 6 = 2.5, var 9/12 (7 - 18/30) = 4.8.
        {"star, centre and two leaves", "S L1\nS L2\nS L3\nS L4\n", {"S", "L1", "L2"}, 2, 2, 2.0 / 3.0, 2.0 / 10.0,
         (2.5 + 0.5 - 4.5) / std::sqrt(4.8)},
        // Inside 3 3 3 3, boundary 1 0 0 0: ranks 2 2 2 4 6.5 x4; U_b = 10 - 10 = 0,
        // mean 8, var 16/12 (9 - 84/56) = 10.
        {"two cliques joined by an edge",
         "A1 A2\nA1 A3\nA1 A4\nA2 A3\nA2 A4\nA3 A4\nB1 B2\nB1 B3\nB1 B4\nB2 B3\nB2 B4\nB3 B4\nA1 B1\n",
         {"A1", "A2", "A3", "A4"}, 6, 1, 1.0, 6.0 / 15.0, (0.0 + 0.5 - 8.0) / std::sqrt(10.0)},
        // Both clique ends and their bridge: inside 3 3 3 3 3 3 3 3 (A1, B1 gain one), none outside.
        {"both cliques", "A1 A2\nA1 A3\nA2 A3\nB1 B2\nB1 B3\nB2 B3\nA1 B1\n",
         {"A1", "A2", "A3", "B1", "B2", "B3"}, 7, 0, 14.0 / 30.0, 7.0 / 19.0,
         // Inside 3 2 2 3 2 2, boundary 0 x6: ranks 3.5 x6 (zeros), 8.5 x4 (2s), 11.5 x2 (3s);
         // U_b = 21 - 21 = 0, mean 18, ties 210 + 60 + 6 = 276, var 3 (13 - 276/132).
         (0.0 + 0.5 - 18.0) / std::sqrt(3.0 * (13.0 - 276.0 / 132.0))},
        // Inside 1 1, boundary 1 1: every value ties.
        {"all values equal", "A B\nA C\nB D\n", {"A", "B"}, 1, 2, 1.0, 1.0 / 7.0, std::nullopt},
        // A self pair joins no two proteins: not counted.
        {"self pair", "A A\nA B\nB C\n", {"A", "B"}, 1, 1, 1.0, 1.0 / 6.0,
         // Inside 1 1, boundary 0 1: ranks 1.5... pooled 0 1 1 1: ranks 1, 3 3 3; U_b = 4 - 3 = 1,
         // mean 2, ties 24, var 4/12 (5 - 24/12) = 1.
         (1.0 + 0.5 - 2.0) / 1.0},
        {"one member", "A B\nA C\n", {"A"}, 0, 2, std::nullopt, 0.0,
         // Inside 0, boundary 2: U_b = 2 - 1 = 1, mean 0.5, var 1/12 (3 - 0) = 0.25.
         (1.0 + 0.5 - 0.5) / 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Network network = network_from(c.ppi);
        const ComplexRecord record = measured(network, c.members);
        EXPECT_EQ(record.inside_edges, c.inside);
        EXPECT_EQ(record.boundary_edges, c.boundary);
        ASSERT_EQ(record.density.has_value(), c.density.has_value());
        if (c.density) {
            EXPECT_DOUBLE_EQ(*record.density, *c.density);
        }
        EXPECT_DOUBLE_EQ(record.cohesiveness, c.cohesiveness);
        // The detection's modularity, from the same counts, bit for bit.
        EXPECT_EQ(ppi::testing::bits(record.modularity), ppi::testing::bits(ppi::mod_func(ids_of(network, c.members), network)));
        ASSERT_EQ(record.p_value.has_value(), c.z.has_value());
        if (c.z) {
            EXPECT_NEAR(*record.p_value, normal_cdf(*c.z), 1e-15);
        }
    }
}

TEST(ComplexStatistics, PValuesWorkedByHand) {
    // The three z values above through Φ, to the digits tables give.
    const Network triangle = network_from("A B\nB C\nA C\nC D\n");
    EXPECT_NEAR(*measured(triangle, {"A", "B", "C"}).p_value, 0.0296732, 5e-8);
    const Network star = network_from("S L1\nS L2\nS L3\nS L4\n");
    EXPECT_NEAR(*measured(star, {"S", "L1", "L2"}).p_value, 0.2467814, 5e-8);
}

// U of the boundary sample by counting pairs (a tie counts one half), the tie
// correction from value counts, Φ from erfc: nothing shared with the ranks.
std::optional<double> plain_mann_whitney(const std::vector<std::uint32_t>& inside,
                                         const std::vector<std::uint32_t>& boundary) {
    double u = 0.0;
    for (std::uint32_t b : boundary) {
        for (std::uint32_t i : inside) u += b > i ? 1.0 : (b == i ? 0.5 : 0.0);
    }
    std::map<std::uint32_t, double> counts;
    for (std::uint32_t v : inside) counts[v] += 1;
    for (std::uint32_t v : boundary) counts[v] += 1;
    double ties = 0.0;
    for (const auto& [value, t] : counts) ties += t * t * t - t;
    const double n1 = static_cast<double>(inside.size());
    const double n2 = static_cast<double>(boundary.size());
    const double total = n1 + n2;
    const double variance = n1 * n2 / 12.0 * ((total + 1.0) - ties / (total * (total - 1.0)));
    if (variance <= 0.0) return std::nullopt;
    return normal_cdf((u + 0.5 - n1 * n2 / 2.0) / std::sqrt(variance));
}

TEST(MannWhitney, AgreesWithAPlainComputationOnRandomSamples) {
    std::mt19937_64 rng(14);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t n = 1 + rng() % 40;
        const std::uint32_t spread = 1 + static_cast<std::uint32_t>(rng() % 12);  // small spreads make ties
        std::vector<std::uint32_t> inside(n);
        std::vector<std::uint32_t> boundary(n);
        for (auto& v : inside) v = static_cast<std::uint32_t>(rng() % spread);
        for (auto& v : boundary) v = static_cast<std::uint32_t>(rng() % (spread + rng() % 3));
        const std::optional<double> fast = ppi::mann_whitney_lower_tail(inside, boundary);
        const std::optional<double> plain = plain_mann_whitney(inside, boundary);
        ASSERT_EQ(fast.has_value(), plain.has_value()) << "round " << round;
        if (fast) {
            ASSERT_NEAR(*fast, *plain, 1e-12 + 1e-9 * *plain) << "round " << round;
        }
    }
}

// P(X >= k) = Σ_{x>=k} C(K,x) C(N-K,n-x) / C(N,n), exactly, then rounded once.
double exact_upper_tail(unsigned k, unsigned with_term, unsigned drawn, unsigned population) {
    auto choose = [](unsigned n, unsigned r) {
        mpz_class c;
        mpz_bin_uiui(c.get_mpz_t(), n, r);
        return c;
    };
    mpz_class numerator = 0;
    for (unsigned x = k; x <= std::min(with_term, drawn); ++x) {
        if (drawn - x > population - with_term) continue;
        numerator += choose(with_term, x) * choose(population - with_term, drawn - x);
    }
    const mpq_class tail(numerator, choose(population, drawn));
    return tail.get_d();
}

TEST(Hypergeometric, UpperTailMatchesExactBinomialSums) {
    struct Case {
        unsigned k, with_term, drawn, population;
    };
    const Case cases[] = {
        {2, 2, 2, 4},   // C(2,2)C(2,0)/C(4,2) = 1/6
        {2, 3, 3, 10},  // (3·7 + 1)/120 = 22/120
        {3, 3, 3, 10},  // 1/120
        {1, 5, 4, 10}, {4, 5, 4, 10}, {5, 20, 10, 60}, {10, 20, 10, 60}, {2, 40, 3, 50},
        {3, 40, 45, 50},  // the smallest possible count is 35: tail 1
        {6, 6, 6, 6},     // everything drawn
        {12, 30, 25, 4000}, {30, 200, 60, 5000}, {2, 1500, 3, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.k << " of " << c.drawn << " drawn, " << c.with_term << " of "
                                          << c.population);
        const double exact = exact_upper_tail(c.k, c.with_term, c.drawn, c.population);
        const double tail = ppi::hypergeometric_upper_tail(c.k, c.with_term, c.drawn, c.population);
        EXPECT_NEAR(tail, exact, 1e-11 * exact);
    }
    EXPECT_NEAR(ppi::hypergeometric_upper_tail(2, 2, 2, 4), 1.0 / 6.0, 1e-15);
    EXPECT_NEAR(ppi::hypergeometric_upper_tail(2, 3, 3, 10), 22.0 / 120.0, 1e-15);
    EXPECT_EQ(ppi::hypergeometric_upper_tail(3, 40, 45, 50), 1.0);
    EXPECT_EQ(ppi::hypergeometric_upper_tail(5, 4, 10, 60), 0.0);  // more than carry the term
}

// Boost.Math's hypergeometric distribution, the well-kept yardstick, on
// random tests of network-sized populations, tails down to 1e-250.
TEST(Hypergeometric, AgreesWithBoostOnRandomTests) {
    std::mt19937_64 rng(1414);
    for (int round = 0; round < 120; ++round) {
        const auto population = static_cast<unsigned>(50 + rng() % 20000);
        const ppi::HypergeometricTail tail(population);
        for (int test = 0; test < 5; ++test) {
            const auto with_term = static_cast<unsigned>(1 + rng() % std::min(population, 2000u));
            const auto drawn = static_cast<unsigned>(1 + rng() % std::min(population, 300u));
            const unsigned most = std::min(with_term, drawn);
            const auto k = static_cast<unsigned>(1 + rng() % most);
            const boost::math::hypergeometric_distribution<double> distribution(with_term, drawn, population);
            const unsigned least = drawn + with_term > population ? drawn + with_term - population : 0;
            const double expected = k <= least ? 1.0 : boost::math::cdf(boost::math::complement(distribution, k - 1));
            const double got = tail.upper_tail(k, with_term, drawn);
            ASSERT_NEAR(got, expected, 1e-9 * expected)
                << k << " of " << drawn << " drawn, " << with_term << " of " << population;
        }
    }
}

TEST(BenjaminiHochberg, AdjustsInTheOrderGiven) {
    // Sorted 0.01 0.03 0.04 0.5 at ranks 1..4: p·4/rank = 0.04 0.06 0.0533 0.5,
    // then the running minimum from the top.
    const std::vector<double> p = {0.01, 0.04, 0.03, 0.5};
    const std::vector<double> q = ppi::benjamini_hochberg(p);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_DOUBLE_EQ(q[0], 0.04);
    EXPECT_DOUBLE_EQ(q[1], 0.04 * 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(q[2], 0.04 * 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(q[3], 0.5);
    EXPECT_EQ(ppi::benjamini_hochberg(std::vector<double>{0.9, 0.8}), (std::vector<double>{0.9, 0.9}));
    EXPECT_TRUE(ppi::benjamini_hochberg(std::vector<double>{}).empty());
}

TEST(GoEnrichment, TestsTermsOfTwoOrMoreMembersAgainstTheAnnotatedNetwork) {
    // Six proteins, F unannotated: population 5. T1 on A B C D, T2 on A B, T3 on C.
    // Complex A B F: 2 annotated members drawn.
    const Network network = network_from("A B\nB F\nA F\nC D\nD E\nC E\n");
    // Repeats and --unique-annotations do not change the test: each pair counts once.
    const ppi::GoAnnotations go = annotations_from("A T1\nA T1\nA T2\nB T2\nB T1\nC T1\nD T1\nC T3\nE T4\n", network);
    ppi::GoEnrichment enrichment(go, network, nullptr);
    ComplexRecord record;
    enrichment.enrich(ids_of(network, {"A", "B", "F"}), record);
    EXPECT_EQ(record.annotated_members, 2u);
    ASSERT_EQ(record.enrichment.size(), 2u);
    // T2: 2 of 2 drawn from 2 of 5: C(2,2)/C(5,2) = 1/10. T1: 2 of 2 from 4 of 5: C(4,2)/C(5,2) = 6/10.
    // BH over two tests: q(T2) = min(0.1·2/1, q(T1)) = 0.2, q(T1) = 0.6.
    EXPECT_EQ(record.enrichment[0].term, "T2");
    EXPECT_EQ(record.enrichment[0].members_with_term, 2u);
    EXPECT_EQ(record.enrichment[0].proteins_with_term, 2u);
    EXPECT_DOUBLE_EQ(record.enrichment[0].p_value, 0.1);
    EXPECT_DOUBLE_EQ(record.enrichment[0].q_value, 0.2);
    EXPECT_EQ(record.enrichment[1].term, "T1");
    EXPECT_DOUBLE_EQ(record.enrichment[1].p_value, 0.6);
    EXPECT_DOUBLE_EQ(record.enrichment[1].q_value, 0.6);
    EXPECT_EQ(record.top_term(), &record.enrichment[0]);

    // Equal q values fall back to the term id; a term of one member is not tested.
    ComplexRecord tied;
    enrichment.enrich(ids_of(network, {"C", "D", "E"}), tied);
    ASSERT_EQ(tied.enrichment.size(), 1u);
    EXPECT_EQ(tied.enrichment[0].term, "T1");
    const ppi::GoAnnotations two = annotations_from("A U2\nB U2\nA U1\nB U1\n", network);
    ppi::GoEnrichment by_id(two, network, nullptr);
    ComplexRecord ordered;
    by_id.enrich(ids_of(network, {"A", "B"}), ordered);
    ASSERT_EQ(ordered.enrichment.size(), 2u);
    EXPECT_EQ(ordered.enrichment[0].term, "U1");
    EXPECT_EQ(ordered.enrichment[1].term, "U2");
    EXPECT_DOUBLE_EQ(ordered.enrichment[0].p_value, 1.0);
}

TEST(GoEnrichment, CarriesTermNamesWhenKnown) {
    const Network network = network_from("A B\nC D\n");
    const ppi::GoAnnotations go = annotations_from("A GO:1\nB GO:1\nC GO:2\nA GO:3\nB GO:3\n", network);
    const ppi::GoTermNames names = ppi::parse_obo_terms(
        "[Term]\nid: GO:7\nname: seventh\nnamespace: cellular_component\nalt_id: GO:1\n", "go.obo");
    ppi::GoEnrichment enrichment(go, network, &names);
    ComplexRecord record;
    enrichment.enrich(ids_of(network, {"A", "B"}), record);
    ASSERT_EQ(record.enrichment.size(), 2u);
    EXPECT_EQ(record.enrichment[0].term, "GO:1");  // the annotation's spelling, named through its alt_id
    EXPECT_EQ(record.enrichment[0].name, "seventh");
    EXPECT_EQ(record.enrichment[0].name_space, "cellular_component");
    EXPECT_EQ(record.enrichment[1].name, "");
}

TEST(BestReference, HighestAffinityFirstInFileOrderOnTies) {
    const Network network = network_from("A B\nC D\nE F\nG H\n");
    // |R| counts distinct names as read, outside names included.
    const std::vector<std::vector<std::string_view>> references = {
        {"A", "X"},                // NA(AB) = 1/4
        {"A", "B", "C", "D"},      // 4/8 = 1/2
        {"B", "A"},                // 4/4 = 1
        {"A", "B"},                // 1, but later
        {"G", "H", "G"},           // |R| = 2
        {"E", "Y", "Z", "W", "V"}, // NA(E) = 1/5
    };
    struct Case {
        std::vector<std::string> members;
        std::optional<std::size_t> best;
        double na;
        bool matched;
    };
    const Case cases[] = {
        {{"A", "B"}, 2, 1.0, true},
        {{"G", "H"}, 4, 1.0, true},
        {{"C"}, 1, 1.0 / 4.0, true},
        {{"E"}, 5, 1.0 / 5.0, true},  // exactly the threshold 0.2: a match
        {{"E", "F"}, 5, 1.0 / 10.0, false},
        {{"F"}, std::nullopt, 0.0, false},
    };
    ppi::BestReference best(references, network, 0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.front());
        ComplexRecord record;
        best.find(ids_of(network, c.members), record);
        EXPECT_EQ(record.best_reference, c.best);
        EXPECT_DOUBLE_EQ(record.best_reference_na, c.na);
        EXPECT_EQ(record.matched, c.matched);
    }
}

TEST(GoTermNames, ReadsTermStanzasOnly) {
    const std::string obo =
        "format-version: 1.2\n"
        "default-namespace: gene_ontology\n"
        "\n"
        "[Term]\r\n"
        "id: GO:0000001\r\n"
        "name: mitochondrion inheritance  \r\n"
        "namespace: biological_process\r\n"
        "alt_id: GO:0000011\r\n"
        "alt_id: GO:0000012\r\n"
        "is_a: GO:0048308 ! organelle inheritance\r\n"
        "\n"
        "[Typedef]\n"
        "id: part_of\n"
        "name: part of\n"
        "\n"
        "[Term]\n"
        "id: GO:0000012\n"
        "name: single strand break repair\n"
        "namespace: biological_process\n";
    const ppi::GoTermNames names = ppi::parse_obo_terms(obo, "go.obo");
    EXPECT_EQ(names.stanzas, 2u);
    ASSERT_NE(names.find("GO:0000001"), nullptr);
    EXPECT_EQ(names.find("GO:0000001")->name, "mitochondrion inheritance");
    EXPECT_EQ(names.find("GO:0000001")->name_space, "biological_process");
    EXPECT_EQ(names.find("GO:0000011")->name, "mitochondrion inheritance");
    // A primary id wins over an alt_id of the same spelling.
    EXPECT_EQ(names.find("GO:0000012")->name, "single strand break repair");
    EXPECT_EQ(names.find("part_of"), nullptr);
    EXPECT_EQ(names.by_id.size(), 3u);
}

TEST(GoTermNames, AStanzaWithoutIdIsAnError) {
    try {
        (void)ppi::parse_obo_terms("[Term]\nid: GO:1\n\n[Term]\nname: nameless\n", "go.obo");
        FAIL() << "no error";
    } catch (const ppi::InputError& error) {
        EXPECT_STREQ(error.what(), "go.obo:4: [Term] stanza without an id line");
    }
}

}  // namespace
