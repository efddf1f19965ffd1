// The evaluation against reference complexes: how "truecomplex.txt" is cut
// into names, when a reference and a predicted complex match, what is
// counted, and the exact text of the Evaluation section.
#include "evaluation/evaluation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "network/loader.hpp"
#include "io/transcript.hpp"

namespace {

using ppi::Evaluation;
using ppi::Network;
using ppi::ProteinId;
using Complexes = std::vector<std::vector<ProteinId>>;

Network network_from(const std::string& text) { return ppi::parse_network(ppi::FileBytes(text.begin(), text.end()), "ppi.txt"); }

// Proteins A to Z, two names with bytes above 0x7F, and fillers f0 to f59
// that pad a complex to the size where the 1/50 threshold bites.
Network fixture_network() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    names.emplace_back("\xE9t\xE9");
    names.emplace_back("Y\xFF");
    for (int i = 0; i < 60; ++i) names.push_back("f" + std::to_string(i));
    std::string text;
    for (std::size_t i = 0; i < names.size(); i += 2) text += names[i] + " " + names[i + 1] + "\n";
    return network_from(text);
}

ProteinId id_of(const Network& network, std::string_view name) {
    ProteinId p = network.proteins.find(name);
    EXPECT_NE(p, ppi::NameIndex::kAbsent) << "no protein " << name;
    return p;
}

// Each complex is written as its member names separated by spaces; "+N"
// stands for N fillers not used by any other complex of the case.
Complexes complexes_from(const Network& network, const std::vector<std::string>& descriptions) {
    Complexes complexes;
    int next_filler = 0;
    for (const std::string& description : descriptions) {
        std::vector<ProteinId>& members = complexes.emplace_back();
        std::istringstream words(description);
        std::string word;
        while (words >> word) {
            if (word[0] == '+') {
                for (int k = std::stoi(word.substr(1)); k > 0; --k) {
                    members.push_back(id_of(network, "f" + std::to_string(next_filler++)));
                }
            } else {
                members.push_back(id_of(network, word));
            }
        }
    }
    return complexes;
}

// printf's text for 0/0 computed at run time, whatever this platform makes of it.
std::string nan_text() {
    volatile float zero = 0.0f;
    char text[16];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(zero / zero));
    return text;
}

Evaluation evaluate_text(std::string_view reference, const Complexes& complexes, const Network& network) {
    ppi::Transcript transcript;
    return ppi::evaluate_complexes(reference, complexes, network, transcript);
}

TEST(ParseReferenceComplexes, CutsAtSingleSpacesAndNewlinesOnly) {
    // Tab, vertical tab and a lone CR are name bytes; every space ends a name,
    // so doubled, leading and trailing spaces give empty names; CR LF ends a
    // line like LF; empty lines give nothing; the last line needs no newline.
    const std::string text = "A\tB  C \r\n\n\vD\rE\n F\r";
    const std::vector<std::vector<std::string_view>> expected = {
        {"A\tB", "", "C", ""},
        {"\vD\rE"},
        {"", "F\r"},
    };
    EXPECT_EQ(ppi::parse_reference_complexes(text), expected);
}

struct MatchCase {
    const char* what;
    std::string reference;
    std::vector<std::string> complexes;
    std::vector<std::int32_t> matched_cluster;
    std::int64_t matched_complex;
    std::int64_t reference_count;
};

// Sizes are chosen so that the rule under test decides the outcome: a match
// needs shared / (r * |P|) > 1/50, that is 50 * shared > r * |P|.
const MatchCase kMatchCases[] = {
    // What separates names.
    {"space separates names (2/4)", "A B", {"A B"}, {0}, 1, 1},
    {"a tab belongs to the name", "A\tB", {"A B"}, {}, 0, 1},
    {"vertical tab, form feed and a lone CR belong to the name", "A\vB\fC\rD", {"A B C D"}, {}, 0, 1},
    {"a byte above 0x7F is a name byte, and reading goes on after 0xFF", "Y\xFF\n\xE9t\xE9 Q",
     {"Y\xFF", "\xE9t\xE9"}, {0, 1}, 2, 2},
    {"a byte above 0x7F makes another name", "A\xE9", {"A"}, {}, 0, 1},
    // Empty names count toward r: 2 shared of 34 members is 2/68 with r = 2
    // but 2/102 with r = 3.
    {"two names: 2/68 matches", "A B", {"A B +32"}, {0}, 1, 1},
    {"a trailing space adds an empty name: 2/102", "A B ", {"A B +32"}, {}, 0, 1},
    {"a leading space adds an empty name: 2/102", " A B", {"A B +32"}, {}, 0, 1},
    {"a double space adds an empty name: 2/102", "A  B", {"A B +32"}, {}, 0, 1},
    {"a line of spaces is a reference of empty names", "   ", {"A"}, {}, 0, 1},
    // Lines that are no reference complex.
    {"empty lines are skipped and not counted", "\n\nA\n\n\nB\n\n", {"A", "B"}, {0, 1}, 2, 2},
    {"an empty file holds no reference", "", {"A"}, {}, 0, 0},
    {"newlines only hold no reference", "\n\n\n", {"A"}, {}, 0, 0},
    // The threshold.
    {"1/50 is no match (5 names, 10 members)", "A B C D E", {"A +9"}, {}, 0, 1},
    {"1/49 is a match (7 names, 7 members)", "A B C D E F G", {"A +6"}, {0}, 1, 1},
    {"one of two names in 30 members: 1/60", "A B", {"A +29"}, {}, 0, 1},
    {"a repeated name counts twice: 2/60", "A A", {"A +29"}, {0}, 1, 1},
    {"names outside the network or outside every complex match nothing", "QQ\nZ", {"A"}, {}, 0, 2},
    // What is counted, and in which order.
    {"a reference matching several complexes counts once", "A B C", {"A", "B", "C"}, {0, 1, 2}, 1, 1},
    {"a complex matched by several references is listed once", "A\nB\nA B", {"A B", "C"}, {0}, 3, 3},
    {"first match orders the list: by line, then by index", "C\nD B\nA C", {"A", "B", "C", "D"}, {2, 1, 3, 0}, 3,
     3},
    {"no complexes: nothing matches, lines still count", "A\nB", {}, {}, 0, 2},
    // Line ends.
    {"CR LF reads like LF", "A\r\nB\r\n", {"A", "B"}, {0, 1}, 2, 2},
    {"CR LF alone is an empty line", "\r\n\r\n", {"A"}, {}, 0, 0},
    {"a CR before a space stays in the name", "A\r B", {"A"}, {}, 0, 1},
    {"a CR at the end of the file stays in the name", "A\r", {"A"}, {}, 0, 1},
    {"a trailing space before CR LF is still an empty name", "A B \r\n", {"A B +32"}, {}, 0, 1},
    {"final line with a newline", "A\nB\n", {"A", "B"}, {0, 1}, 2, 2},
    {"final line without a newline", "A\nB", {"A", "B"}, {0, 1}, 2, 2},
};

TEST(Evaluate, MatchingRules) {
    const Network network = fixture_network();
    for (const MatchCase& c : kMatchCases) {
        SCOPED_TRACE(c.what);
        const Evaluation evaluation = evaluate_text(c.reference, complexes_from(network, c.complexes), network);
        EXPECT_EQ(evaluation.matched_cluster, c.matched_cluster);
        EXPECT_EQ(evaluation.matched_complex, c.matched_complex);
        EXPECT_EQ(evaluation.reference_count, c.reference_count);
    }
}

std::string section(const std::string& precision, int references, const std::string& recall,
                    const std::string& f_measure, const std::vector<int>& matched = {}) {
    std::string text = "\n\n" + std::string(23, '_') + " Evaluation " + std::string(32, '_');
    for (int j : matched) text += "\n MATCHED CLUSTERS : " + std::to_string(j);
    text += "\n precision =" + precision;
    text += "\n true complexes =" + std::to_string(references);
    text += "\n recall =" + recall;
    text += "\n f_measure =" + f_measure;
    return text;
}

TEST(EvaluateComplexes, SectionWithMatches) {
    const Network network = fixture_network();
    const Complexes complexes = complexes_from(network, {"A B", "C D E", "F"});
    // "C D" matches complex 1 (2/6), "A" complex 0 (1/2), "X Y" nothing,
    // "E C" complex 1 again (2/6). Two of three complexes and three of four
    // references matched: precision 2/3 (0.666666687 in single precision),
    // recall 3/4, F-measure 2pr/(p+r) = 12/17 = 0.70588...
    ppi::Transcript transcript;
    const Evaluation evaluation =
        ppi::evaluate_complexes(std::string_view("C D\nA\nX Y\nE C\n"), complexes, network, transcript);
    EXPECT_EQ(transcript.str(), section("0.666667", 4, "0.750000", "0.705882", {1, 0}));
    EXPECT_EQ(evaluation.precision, 2.0f / 3.0f);
    EXPECT_EQ(evaluation.recall, 0.75f);
}

TEST(EvaluateComplexes, MissingReferenceFile) {
    // Precision 0/2; no references, so recall and F-measure are 0/0.
    const Network network = fixture_network();
    ppi::Transcript transcript;
    const Evaluation evaluation =
        ppi::evaluate_complexes(std::nullopt, complexes_from(network, {"A", "B"}), network, transcript);
    EXPECT_EQ(transcript.str(), section("0.000000", 0, nan_text(), nan_text()));
    EXPECT_EQ(evaluation.precision, 0.0f);
    EXPECT_TRUE(std::isnan(evaluation.recall));
    EXPECT_TRUE(std::isnan(evaluation.f_measure));
}

TEST(EvaluateComplexes, NothingMatches) {
    // Precision 0/1 and recall 0/1 leave F-measure at 0/0.
    const Network network = fixture_network();
    ppi::Transcript transcript;
    const Evaluation evaluation =
        ppi::evaluate_complexes(std::string_view("B"), complexes_from(network, {"A"}), network, transcript);
    EXPECT_EQ(transcript.str(), section("0.000000", 1, "0.000000", nan_text()));
    EXPECT_TRUE(std::isnan(evaluation.f_measure));
}

TEST(EvaluateComplexes, NoPredictedComplexes) {
    // Precision 0/0 whatever the file holds; recall 0/1.
    const Network network = fixture_network();
    ppi::Transcript transcript;
    const Evaluation evaluation = ppi::evaluate_complexes(std::string_view("A\n"), {}, network, transcript);
    EXPECT_EQ(transcript.str(), section(nan_text(), 1, "0.000000", nan_text()));
    EXPECT_TRUE(std::isnan(evaluation.precision));
    EXPECT_EQ(evaluation.recall, 0.0f);
    EXPECT_TRUE(std::isnan(evaluation.f_measure));
}

TEST(Evaluate, NoLimitOnLineLengthOrNameLength) {
    const std::string long_name(100'000, 'L');
    const Network network = network_from("A B\n" + long_name + " C\n");
    const Complexes complexes = {{id_of(network, "A")}, {id_of(network, "B")}, {id_of(network, long_name)}};

    // Two lines of 100,000 names each, the names that count at their ends:
    // 2,000 of them against a one-member complex is exactly 1/50, no match;
    // 2,001 is a match.
    auto line = [](const std::string& name, int shared) {
        std::string text;
        for (int k = 0; k < 100'000 - shared; ++k) text += "x ";
        for (int k = 0; k < shared; ++k) text += name + " ";
        text.back() = '\n';
        return text;
    };
    std::string reference = line("A", 2'000) + line("B", 2'001);
    // The long name matches only when whole.
    reference += long_name + "\n";
    reference += long_name + "M\n";
    reference += long_name.substr(1) + "\n";

    const Evaluation evaluation = evaluate_text(reference, complexes, network);
    EXPECT_EQ(evaluation.matched_cluster, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(evaluation.matched_complex, 2);
    EXPECT_EQ(evaluation.reference_count, 5);
}

}  // namespace
