// The field-standard measures: hand-worked cases over one fixture network,
// the exact threshold boundary, and a randomized comparison with a plain
// all-pairs computation over sets.
#include "evaluation/metrics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "network/loader.hpp"
#include "evaluation/affinity_threshold.hpp"
#include "evaluation/evaluation.hpp"

namespace {

using ppi::MetricsOptions;
using ppi::Network;
using ppi::ProteinId;

// Builds a Network from pair-file text by copying its bytes into a FileBytes buffer and handing it
// to parse_network under the file name ppi.txt.
Network network_of(std::string_view ppi) { return ppi::parse_network(ppi::FileBytes(ppi.begin(), ppi.end()), "ppi.txt"); }

// Proteins a .. j; which of them interact plays no part in the measures.
Network fixture_network() { return network_of("a b\nc d\ne f\ng h\ni j\n"); }

// Each complex written as space-separated protein names of the network.
std::vector<std::vector<ProteinId>> complexes_of(const Network& network, const std::vector<std::string>& lists) {
    // One inner vector per input string, in input order; an empty string gives an empty complex
    // rather than no complex.
    std::vector<std::vector<ProteinId>> complexes;
    for (const std::string& list : lists) {
        std::vector<ProteinId>& members = complexes.emplace_back();
        std::istringstream names(list);
        for (std::string name; names >> name;) {
            const ProteinId p = network.proteins.find(name);
            // A name missing from the network fails the test, yet its kAbsent id is still pushed,
            // so the complex keeps the length it was written with.
            EXPECT_NE(p, ppi::NameIndex::kAbsent) << name;
            members.push_back(p);
        }
    }
    // The ids index the network passed in, so the result is only meaningful with that same
    // network.
    return complexes;
}

// Each call parses a fresh fixture network, so the predicted ids from complexes_of and the network
// handed to metrics_tsv always agree.
std::string metrics_of(std::string_view reference_text, const std::vector<std::string>& complexes,
                       const MetricsOptions& options = {}) {
    const Network network = fixture_network();
    return ppi::metrics_tsv(ppi::parse_reference_complexes(reference_text), complexes_of(network, complexes), network,
                            options);
}

// Splits each line at its first tab only, so a value may itself hold tabs; a line with no tab
// becomes a key with an empty value.
std::vector<std::pair<std::string, std::string>> rows_of(const std::string& tsv) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        rows.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return rows;
}

// Returns the value of the first row with this key. A missing key yields a marker text, so an
// EXPECT_EQ against it fails with the key's name instead of quietly matching an empty expected
// value.
std::string value_of(const std::string& tsv, const std::string& key) {
    for (const auto& [k, v] : rows_of(tsv)) {
        if (k == key) return v;
    }
    return "<missing " + key + ">";
}

// P1 = {a,b,c,d}, P2 = {e,f}; R1 = {a,b,c,e,f}, R2 = {d,g}.
// NA(P1,R1) = 9/20 = 0.45, NA(P2,R1) = 4/10 = 0.4, NA(P1,R2) = 1/8 = 0.125.
// Greedy takes P1-R1 first and leaves P2 nothing: MMR 0.45/2 = 0.225. The
// maximum matching pairs P1-R2 and P2-R1: (0.125 + 0.4)/2 = 0.2625.
// At 0.2: P1 and P2 match R1, R2 matches nothing. Sn = (3 + 1)/(5 + 2) = 4/7;
// PPV = (3 + 2)/(3 + 1 + 2) = 5/6; accuracy = sqrt(20/42) = 0.6900655...
TEST(Metrics, GreedyTrapWholeTable) {
    // The whole table is compared, so a change in key order, in the number of decimals or in any
    // single figure fails here.
    const std::string tsv = metrics_of("a b c e f\nd g\n", {"a b c d", "e f"});
    // The counts follow from the fixture: reference_names 7 is 5 + 2; best_reference_overlap 4 is
    // 3 (R1 with P1) plus 1 (R2 with P1); best_prediction_overlap 5 is 3 (P1) plus 2 (P2);
    // total_overlap 6 sums the overlaps 3, 2, 1 and 0; matched_references_0.25 is 1 because only
    // R1 has an NA (0.45) above 0.25.
    EXPECT_EQ(tsv,
              "predicted_complexes\t2\n"
              "reference_complexes\t2\n"
              "references_in_network\t2\n"
              "na_threshold\t0.2\n"
              "na_precision\t1.000000\n"
              "na_recall\t0.500000\n"
              "na_f_measure\t0.666667\n"
              "sensitivity\t0.571429\n"
              "ppv\t0.833333\n"
              "accuracy\t0.690066\n"
              "mmr\t0.262500\n"
              "fraction_matched_0.25\t0.500000\n"
              "min_size\t1\n"
              "names_outside_network_dropped\t0\n"
              "matched_predictions\t2\n"
              "matched_references\t1\n"
              "reference_names\t7\n"
              "best_reference_overlap\t4\n"
              "best_prediction_overlap\t5\n"
              "total_overlap\t6\n"
              "mmr_weight\t0.525000\n"
              "matched_references_0.25\t1\n");
}

// One hand-worked scenario: only the keys listed in expected are checked, and every other row of
// the table may hold anything.
struct Case {
    const char* name;
    const char* references;
    std::vector<std::string> complexes;
    MetricsOptions options;
    std::vector<std::pair<std::string, std::string>> expected;
};

// Each of these three builders changes one field of default MetricsOptions, so a case sets exactly
// the one option it is about.
MetricsOptions threshold(double t) {
    MetricsOptions options;
    options.na_threshold = t;
    return options;
}

MetricsOptions in_network() {
    MetricsOptions options;
    options.reference_in_network = true;
    return options;
}

MetricsOptions min_size(std::size_t n) {
    MetricsOptions options;
    options.min_size = n;
    return options;
}

TEST(Metrics, HandWorkedCases) {
    const std::vector<Case> cases = {
        // NA = 1/(1·5) is 0.2 exactly: a match at 0.2, yet not above 0.25.
        {"one_fifth_reaches_0.2", "a b c d e\n", {"a"}, {},
         {{"na_precision", "1.000000"}, {"na_recall", "1.000000"}, {"mmr", "0.200000"},
          {"matched_references_0.25", "0"}, {"fraction_matched_0.25", "0.000000"}}},
        // NA = 1/6 misses; Sn = 1/6, PPV = 1/1, accuracy = sqrt(1/6).
        {"one_sixth_misses_0.2", "a b c d e f\n", {"a"}, {},
         {{"na_precision", "0.000000"}, {"na_recall", "0.000000"}, {"na_f_measure", "0.000000"},
          {"sensitivity", "0.166667"}, {"ppv", "1.000000"}, {"accuracy", "0.408248"}, {"mmr", "0.166667"}}},
        // NA = 9/(3·10) is 0.3 exactly, though the double 0.3 is not.
        {"three_tenths_reaches_0.3", "a b c d e f g h i j\n", {"a b c"}, threshold(0.3),
         {{"na_threshold", "0.3"}, {"na_precision", "1.000000"}, {"na_recall", "1.000000"},
          {"fraction_matched_0.25", "1.000000"}}},
        // NA = 1/(2·2) = 0.25: reaches a threshold of 0.25 but is not above 0.25.
        {"quarter_reached_not_above", "a c\n", {"a b"}, threshold(0.25),
         {{"matched_references", "1"}, {"matched_references_0.25", "0"}, {"fraction_matched_0.25", "0.000000"}}},
        // At 0 any shared protein is a match (NA = 1/10), but sharing none never is.
        {"zero_threshold_needs_a_shared_protein", "a b c d e f g h i j\nc d\n", {"a"}, threshold(0.0),
         {{"na_threshold", "0"}, {"matched_predictions", "1"}, {"matched_references", "1"}, {"na_recall", "0.500000"}}},
        // At 1 only equal sets match: {a,b} = {a,b}; {c,d,e} vs {c,d} is 4/6.
        {"threshold_one_needs_equal_sets", "a b\nc d\n", {"a b", "c d e"}, threshold(1.0),
         {{"na_threshold", "1"}, {"matched_predictions", "1"}, {"na_precision", "0.500000"}}},
        // "a a b" is the set {a, b}: |R| = 2, NA = 1.
        {"repeated_name_counts_once", "a a b\n", {"a b"}, {},
         {{"reference_names", "2"}, {"sensitivity", "1.000000"}, {"mmr", "1.000000"}}},
        // Names a, x, "" and b: |R| = 4, NA = 4/(2·4) = 0.5, Sn = 2/4.
        {"absent_and_empty_names_count", "a x  b\n", {"a b"}, {},
         {{"reference_names", "4"}, {"sensitivity", "0.500000"}, {"mmr", "0.500000"}, {"na_recall", "1.000000"}}},
        // Dropping x and the empty name leaves {a, b}: NA = 1.
        {"absent_and_empty_names_dropped", "a x  b\n", {"a b"}, in_network(),
         {{"names_outside_network_dropped", "1"}, {"reference_names", "2"}, {"sensitivity", "1.000000"},
          {"mmr", "1.000000"}}},
        // {x, y} has no protein of the network: scored (recall 1/2, Sn 2/4) ...
        {"reference_outside_network_kept", "a b\nx y\n", {"a b"}, {},
         {{"reference_complexes", "2"}, {"references_in_network", "1"}, {"na_recall", "0.500000"},
          {"sensitivity", "0.500000"}, {"mmr", "0.500000"}}},
        // ... or, with its names dropped, left empty and not scored.
        {"reference_outside_network_dropped", "a b\nx y\n", {"a b"}, in_network(),
         {{"reference_complexes", "1"}, {"references_in_network", "1"}, {"na_recall", "1.000000"},
          {"mmr", "1.000000"}}},
        // Two copies of one reference: both matched by the one prediction,
        // which the matching can pair with only one of them. PPV = 2/(2 + 2).
        {"reference_listed_twice_counts_twice", "a b\na b\n", {"a b"}, {},
         {{"reference_complexes", "2"}, {"na_recall", "1.000000"}, {"mmr", "0.500000"}, {"ppv", "0.500000"},
          {"total_overlap", "4"}}},
        // {d} (NA 1/2 with {d, e}) is left out at min size 2: Sn = 3/5.
        {"min_size_leaves_small_out", "a b c\nd e\n", {"a b c", "d"}, min_size(2),
         {{"min_size", "2"}, {"predicted_complexes", "1"}, {"na_recall", "0.500000"},
          {"sensitivity", "0.600000"}}},
        // A carriage return before the line end is not part of a name.
        {"crlf_reads_like_lf", "a b\r\nc d\r\n", {"b", "d"}, {},
         {{"matched_references", "2"}, {"best_reference_overlap", "2"}, {"sensitivity", "0.500000"}}},
        {"no_predictions", "a b\n", {}, {},
         {{"predicted_complexes", "0"}, {"na_precision", "nan"}, {"na_recall", "0.000000"},
          {"na_f_measure", "nan"}, {"sensitivity", "0.000000"}, {"ppv", "nan"}, {"accuracy", "nan"},
          {"mmr", "0.000000"}, {"fraction_matched_0.25", "0.000000"}}},
        {"no_references", "", {"a b"}, {},
         {{"reference_complexes", "0"}, {"na_precision", "0.000000"}, {"na_recall", "nan"},
          {"na_f_measure", "nan"}, {"sensitivity", "nan"}, {"ppv", "nan"}, {"accuracy", "nan"}, {"mmr", "nan"},
          {"fraction_matched_0.25", "nan"}, {"mmr_weight", "0.000000"}}},
        // Nothing shared: precision and recall 0, so F is 0; PPV is 0/0.
        {"nothing_shared", "a b\n", {"c d"}, {},
         {{"na_precision", "0.000000"}, {"na_recall", "0.000000"}, {"na_f_measure", "0.000000"},
          {"sensitivity", "0.000000"}, {"ppv", "nan"}, {"accuracy", "nan"}, {"mmr", "0.000000"}}},
    };
    // SCOPED_TRACE puts the case name on every failure, since all cases share one TEST.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tsv = metrics_of(c.references, c.complexes, c.options);
        // The key is streamed after each comparison, so a failing line names both the case and the
        // figure.
        for (const auto& [key, value] : c.expected) EXPECT_EQ(value_of(tsv, key), value) << key;
    }
}

TEST(Metrics, KeysInFixedOrder) {
    std::vector<std::string> keys;
    // Even with no references and no predictions every row is printed, so the key list can be read
    // from the smallest possible run.
    for (const auto& row : rows_of(metrics_of("", {}))) keys.push_back(row.first);
    const std::vector<std::string> expected = {
        "predicted_complexes", "reference_complexes", "references_in_network", "na_threshold",
        "na_precision", "na_recall", "na_f_measure", "sensitivity", "ppv", "accuracy", "mmr",
        "fraction_matched_0.25", "min_size", "names_outside_network_dropped", "matched_predictions",
        "matched_references", "reference_names", "best_reference_overlap", "best_prediction_overlap",
        "total_overlap", "mmr_weight", "matched_references_0.25"};
    EXPECT_EQ(keys, expected);
}

// One call to reached: the shared count and the two set sizes, with whether NA =
// shared²/(predicted·reference) should count as reaching the threshold.
struct ThresholdCase {
    double threshold;
    std::uint64_t shared;
    std::uint64_t predicted;
    std::uint64_t reference;
    bool reached;
};

TEST(AffinityThreshold, ExactAtTheBoundary) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    // Each case is exact integer arithmetic against a double threshold: 0.2, 0.3 and 0.1 are not
    // exact in binary, yet 1/5, 9/30 and 1/10 must still reach them.
    const std::vector<ThresholdCase> cases = {
        {0.2, 1, 1, 5, true},    // 1/5 = 2/10
        {0.2, 1, 1, 6, false},
        {0.2, 2, 4, 5, true},    // 4/20
        {0.3, 3, 3, 10, true},   // 9/30
        {0.1, 1, 2, 5, true},    // 1/10
        {0.1, 1, 1, 11, false},
        {0.25, 1, 2, 2, true},   // 1/4
        {0.25, 2, 4, 5, false},  // 4/20
        {1.0, 2, 2, 2, true},
        {1.0, 2, 2, 3, false},
        {0.0, 1, 1000, 1000, true},
        {0.0, 0, 1, 1, false},   // nothing shared never matches
        {0.5, 0, 0, 0, false},
        {1.5, 2, 2, 2, false},
        {kNan, 2, 2, 2, false},
        {5e-324, 1, std::uint64_t{1} << 63, std::uint64_t{1} << 63, true},  // 2^-126 >= the least double
        // 5s² = |P|·|R| + 1 (s = 10^9 + 23): NA a hair above 1/5, so close
        // that NA and 0.2 are the same double.
        {0.2, 1000000023, 1474388782, 3391235942, true},
        // 5s² = |P|·|R| - 1 (s = 10^9): NA a hair below 1/5.
        {0.2, 1000000000, 1856948927, 2692588863, false},
        // 4s² = |P|·|R| + 1, 4s² = |P|·|R|, 4s² < |P|·|R|.
        {0.25, 1000000000, 1999999999, 2000000001, true},
        {0.25, 1000000000, 2000000000, 2000000000, true},
        {0.25, 1000000000, 2000000000, 2000000001, false},
    };
    // The large cases are what their comments claim.
    using u128 = unsigned __int128;
    // The two identities are checked in 128-bit arithmetic, where none of these products can wrap,
    // so the large cases really sit one unit either side of the boundary.
    const u128 s = 1000000023;
    ASSERT_TRUE(5 * s * s == u128{1474388782} * 3391235942 + 1);
    const u128 t = 1000000000;
    ASSERT_TRUE(5 * t * t == u128{1856948927} * 2692588863 - 1);
    // Covered besides the boundaries: a threshold of 0 still needs a shared protein, empty sets
    // never match, 1.5 is out of reach, NaN is never reached, and 2^-126 against the least
    // subnormal double must not underflow to a miss.
    for (const ThresholdCase& c : cases) {
        // reached takes the shared count first, then the predicted size, then the reference size;
        // the message prints all four inputs because the threshold alone does not identify a case.
        EXPECT_EQ(ppi::AffinityThreshold(c.threshold).reached(c.shared, c.predicted, c.reference), c.reached)
            << "threshold " << c.threshold << " shared " << c.shared << " sizes " << c.predicted << " "
            << c.reference;
    }
}

TEST(AffinityThreshold, DecimalIsTheShortestForm) {
    // decimal gives the short form of the threshold, so 0.2 prints as 0.2 and not as its full
    // binary expansion, whole numbers lose the point, and a very small value takes exponent form.
    EXPECT_EQ(ppi::AffinityThreshold(0.2).decimal(), "0.2");
    EXPECT_EQ(ppi::AffinityThreshold(0.25).decimal(), "0.25");
    EXPECT_EQ(ppi::AffinityThreshold(1e-5).decimal(), "1e-05");
    EXPECT_EQ(ppi::AffinityThreshold(1.0).decimal(), "1");
}

// A plain computation over sets and all pairs, with an exhaustive matching,
// on small random inputs: predicted complexes that overlap and repeat
// members, references with repeated, absent and empty names.
struct Threshold {
    const char* text;
    std::uint64_t numerator;
    std::uint64_t denominator;
};

// Reads a printed figure back as a double, turning the text nan into a NaN so that it can be
// checked with isnan.
double parse_figure(const std::string& text) { return text == "nan" ? std::nan("") : std::strtod(text.c_str(), nullptr); }

TEST(Metrics, AgreesWithAllPairsOverSets) {
    // All seven texts parse with strtod to the same value as their fraction, e.g. 0.25 to 25/100.
    const std::vector<Threshold> thresholds = {{"0", 0, 1},    {"0.1", 1, 10}, {"0.2", 2, 10}, {"0.25", 25, 100},
                                               {"0.3", 3, 10}, {"0.5", 5, 10}, {"1", 1, 1}};
    std::string ppi;
    // Fifteen lines p0 p1, p2 p3, ..., p28 p29 give a network of thirty proteins.
    for (int i = 0; i < 30; i += 2) ppi += "p" + std::to_string(i) + " p" + std::to_string(i + 1) + "\n";
    const Network network = network_of(ppi);
    // A fixed seed keeps the 300 rounds the same on every run, so a failing round can be repeated
    // by its number.
    std::mt19937 rng(4242);
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    for (int round = 0; round < 300; ++round) {
        // Zero to six complexes of one to six members each; ids 0 to 11 are used directly as
        // ProteinId values and may repeat within a complex, and the oracle maps them back through
        // network.name, so it does not depend on which protein holds which id.
        std::vector<std::vector<ProteinId>> complexes(static_cast<std::size_t>(uniform(0, 6)));
        for (auto& members : complexes) {
            for (int k = uniform(1, 6); k > 0; --k) members.push_back(uniform(0, 11));
        }
        std::string reference_text;
        for (int r = uniform(0, 6); r > 0; --r) {
            for (int k = uniform(1, 6); k > 0; --k) {
                // A pick of 14 writes an empty name, which between separators gives two spaces in
                // a row or a line that starts or ends with a space.
                const int pick = uniform(0, 14);  // p12 .. p14 are not in the network
                reference_text += (pick == 14 ? std::string() : "p" + std::to_string(pick)) + (k > 1 ? " " : "");
            }
            reference_text += "\n";
        }
        const Threshold& t = thresholds[static_cast<std::size_t>(uniform(0, 6))];
        MetricsOptions options;
        // The option is parsed from the same text the table must print back as na_threshold.
        options.na_threshold = std::strtod(t.text, nullptr);
        options.min_size = static_cast<std::size_t>(uniform(1, 3));
        options.reference_in_network = uniform(0, 1) == 1;
        const auto references = ppi::parse_reference_complexes(reference_text);
        const std::string tsv = ppi::metrics_tsv(references, complexes, network, options);

        // The plain way.
        std::vector<std::set<std::string>> predicted;
        for (const auto& members : complexes) {
            std::set<std::string> names;
            for (ProteinId p : members) names.insert(std::string(network.name(p)));
            if (names.size() >= options.min_size) predicted.push_back(names);
        }
        std::vector<std::set<std::string>> reference;
        std::uint64_t in_network = 0;
        // A reference keeps every name unless reference_in_network is set, in which case names
        // outside the network are dropped; a reference left empty is skipped entirely.
        for (const auto& names : references) {
            std::set<std::string> kept;
            bool any = false;
            for (std::string_view name : names) {
                const bool known = network.proteins.find(name) != ppi::NameIndex::kAbsent;
                // any is judged on the names before dropping, so references_in_network counts
                // references with at least one protein of the network either way.
                any = any || known;
                if (known || !options.reference_in_network) kept.insert(std::string(name));
            }
            if (kept.empty()) continue;
            reference.push_back(kept);
            in_network += any ? 1 : 0;
        }
        const std::size_t np = predicted.size();
        const std::size_t nr = reference.size();
        // overlap, the match flags, the best overlaps and NA all cover every prediction-reference
        // pair, including pairs that share nothing.
        std::vector<std::vector<std::uint64_t>> overlap(np, std::vector<std::uint64_t>(nr, 0));
        std::vector<bool> p_matched(np, false), r_matched(nr, false), r_quarter(nr, false);
        std::vector<std::uint64_t> best_p(np, 0), best_r(nr, 0);
        std::uint64_t total = 0, names_total = 0;
        std::vector<std::vector<double>> na(np, std::vector<double>(nr, 0.0));
        for (std::size_t j = 0; j < nr; ++j) names_total += reference[j].size();
        for (std::size_t i = 0; i < np; ++i) {
            for (std::size_t j = 0; j < nr; ++j) {
                std::uint64_t s = 0;
                // count is 0 or 1 per name because both sides are sets, so s is the size of the
                // intersection.
                for (const std::string& name : predicted[i]) s += reference[j].count(name);
                overlap[i][j] = s;
                total += s;
                best_p[i] = std::max(best_p[i], s);
                best_r[j] = std::max(best_r[j], s);
                const std::uint64_t product = predicted[i].size() * reference[j].size();
                // The match test in integers: with threshold 0.2 (2/10), s = 1, |P| = 1 and |R| =
                // 5, 1·10 ≥ 2·5 holds exactly; s > 0 keeps a zero threshold from matching disjoint
                // sets.
                if (s > 0 && s * s * t.denominator >= t.numerator * product) p_matched[i] = r_matched[j] = true;
                // The 0.25 count is strict: 4s² > |P|·|R|, so NA = 1/4 exactly does not count.
                if (4 * s * s > product) r_quarter[j] = true;
                na[i][j] = static_cast<double>(s * s) / static_cast<double>(product);
            }
        }
        std::vector<bool> used(nr, false);
        // Exhaustive matching: each prediction in turn is either left unpaired or paired with an
        // unused reference it shares a protein with, and the largest sum of NA over all choices is
        // kept; at most six by six, this stays small.
        auto best_matching = [&](auto&& self, std::size_t i) -> double {
            if (i == np) return 0.0;
            double top = self(self, i + 1);
            for (std::size_t j = 0; j < nr; ++j) {
                if (used[j] || overlap[i][j] == 0) continue;
                // used is set before the recursion and cleared after it, so each branch sees
                // exactly the references taken by the predictions before it.
                used[j] = true;
                top = std::max(top, na[i][j] + self(self, i + 1));
                used[j] = false;
            }
            return top;
        };
        const double weight = best_matching(best_matching, 0);
        auto count = [](const std::vector<bool>& v) { return static_cast<std::uint64_t>(std::count(v.begin(), v.end(), true)); };
        auto sum = [](const std::vector<std::uint64_t>& v) {
            std::uint64_t s = 0;
            for (auto x : v) s += x;
            return s;
        };
        // A zero denominator gives NaN, as the table prints for 0/0 figures such as PPV with no
        // overlap.
        auto ratio = [](double a, double b) { return b == 0.0 ? std::nan("") : a / b; };
        const double precision = ratio(static_cast<double>(count(p_matched)), static_cast<double>(np));
        const double recall = ratio(static_cast<double>(count(r_matched)), static_cast<double>(nr));
        // F is NaN if either side is NaN, 0 when precision and recall are both 0, and their
        // harmonic mean otherwise.
        const double f = std::isnan(precision) || std::isnan(recall) ? std::nan("")
                         : precision + recall == 0.0           ? 0.0
                                                               : 2 * precision * recall / (precision + recall);
        const double sn = ratio(static_cast<double>(sum(best_r)), static_cast<double>(names_total));
        const double ppv = ratio(static_cast<double>(sum(best_p)), static_cast<double>(total));

        // The trace holds the round number, the generated reference text and the whole table, so
        // one failure message is enough to rebuild the case.
        SCOPED_TRACE("round " + std::to_string(round) + "\n" + reference_text + tsv);
        EXPECT_EQ(value_of(tsv, "predicted_complexes"), std::to_string(np));
        EXPECT_EQ(value_of(tsv, "reference_complexes"), std::to_string(nr));
        EXPECT_EQ(value_of(tsv, "references_in_network"), std::to_string(in_network));
        // The threshold must come back as the very text it was parsed from, not a reformatted
        // number.
        EXPECT_EQ(value_of(tsv, "na_threshold"), t.text);
        EXPECT_EQ(value_of(tsv, "matched_predictions"), std::to_string(count(p_matched)));
        EXPECT_EQ(value_of(tsv, "matched_references"), std::to_string(count(r_matched)));
        EXPECT_EQ(value_of(tsv, "matched_references_0.25"), std::to_string(count(r_quarter)));
        EXPECT_EQ(value_of(tsv, "reference_names"), std::to_string(names_total));
        EXPECT_EQ(value_of(tsv, "best_reference_overlap"), std::to_string(sum(best_r)));
        EXPECT_EQ(value_of(tsv, "best_prediction_overlap"), std::to_string(sum(best_p)));
        EXPECT_EQ(value_of(tsv, "total_overlap"), std::to_string(total));
        const std::vector<std::pair<const char*, double>> figures = {
            {"na_precision", precision},
            {"na_recall", recall},
            {"na_f_measure", f},
            {"sensitivity", sn},
            {"ppv", ppv},
            {"accuracy", std::sqrt(sn * ppv)},
            {"mmr", ratio(weight, static_cast<double>(nr))},
            {"mmr_weight", weight},
            {"fraction_matched_0.25", ratio(static_cast<double>(count(r_quarter)), static_cast<double>(nr))},
        };
        // Each figure is read back from its printed text; a NaN expectation needs a printed nan.
        for (const auto& [key, expected] : figures) {
            const double printed = parse_figure(value_of(tsv, key));
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(printed)) << key;
            } else {
                // The tolerance is half a unit in the sixth decimal, plus a hair for the double
                // rounding of the oracle's own figure.
                EXPECT_NEAR(printed, expected, 5.000001e-7) << key;  // six decimals
            }
        }
    }
}

}  // namespace
