// The interaction loader, the degree groups and the first two transcript
// sections they print.
#include "network/degree_groups.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "network/name_index.hpp"
#include "io/transcript.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ppi::Network;
using ppi::ProteinId;
using Rows = std::vector<std::vector<ProteinId>>;

Network parse(std::string_view text, std::string_view file_name = "ppi.txt") {
    return ppi::parse_network(ppi::FileBytes(text.begin(), text.end()), file_name);
}

std::vector<std::string> names_of(const Network& network) {
    std::vector<std::string> names;
    for (ProteinId p = 0; p < network.protein_count(); ++p) names.emplace_back(network.name(p));
    return names;
}

Rows rows_of(const Network& network) {
    Rows rows;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        auto row = network.neighbours_of(p);
        rows.emplace_back(row.begin(), row.end());
    }
    return rows;
}

std::vector<std::int32_t> degrees_of(const Network& network) {
    std::vector<std::int32_t> degrees;
    for (ProteinId p = 0; p < network.protein_count(); ++p) degrees.push_back(network.degree(p));
    return degrees;
}

// adjacent() must agree with the rows for every ordered pair, the diagonal included.
void expect_adjacency_matches(const Network& network, const Rows& rows) {
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        for (ProteinId q = 0; q < network.protein_count(); ++q) {
            const auto& row = rows[static_cast<std::size_t>(p)];
            const bool expected = std::find(row.begin(), row.end(), q) != row.end();
            EXPECT_EQ(network.adjacent(p, q), expected) << "p=" << p << " q=" << q;
        }
    }
}

// P1 P2, P2 P3, P2 P4, P2 P5, P2 P6, P3 P4, P3 P5, P4 P5, P3 P2 (again, the
// other way round), P6 P6 (self pair), P6 P7, P6 P8, P3 P6.
constexpr std::string_view kExample =
    "P1 P2\nP2 P3\nP2 P4\nP2 P5\nP2 P6\nP3 P4\nP3 P5\nP4 P5\nP3 P2\nP6 P6\nP6 P7\nP6 P8\nP3 P6\n";

TEST(Loader, ExampleNetwork) {
    const Network network = parse(kExample);
    EXPECT_EQ(names_of(network), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
    EXPECT_EQ(degrees_of(network), (std::vector<std::int32_t>{1, 5, 4, 3, 3, 5, 1, 1}));
    const Rows rows{{1}, {0, 2, 3, 4, 5}, {1, 3, 4, 5}, {1, 2, 4}, {1, 2, 3}, {1, 2, 5, 6, 7}, {5}, {5}};
    EXPECT_EQ(rows_of(network), rows);
    expect_adjacency_matches(network, rows);
    EXPECT_EQ(network.pair_count, 13u);
    EXPECT_EQ(network.repeated_pairs, 1u);  // P3 P2
    EXPECT_EQ(network.self_pairs, 1u);      // P6 P6
}

TEST(Loader, ExampleSectionPrintsBannerAndCount) {
    ppi::Transcript transcript;
    ppi::print_network_section(parse(kExample), transcript);
    EXPECT_EQ(transcript.str(),
              "\n\n_______________ PROTEINS ________________\n"
              "\n"
              "\n the no. of proteins are: 8"
              "\n");
}

struct ParseCase {
    const char* label;
    std::string text;
    std::vector<std::string> names;
    std::vector<std::int32_t> degrees;
    Rows rows;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class LoaderCases : public testing::TestWithParam<ParseCase> {};

TEST_P(LoaderCases, NamesDegreesAndAdjacency) {
    const ParseCase& c = GetParam();
    const Network network = parse(c.text);
    EXPECT_EQ(names_of(network), c.names);
    EXPECT_EQ(degrees_of(network), c.degrees);
    EXPECT_EQ(rows_of(network), c.rows);
    expect_adjacency_matches(network, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LoaderCases,
    testing::Values(
        // Ids follow the first appearance anywhere in the file, first or second name.
        ParseCase{"first_appearance", "Y X\nZ X\n", {"Y", "X", "Z"}, {1, 2, 1}, {{1}, {0, 2}, {1}}},
        ParseCase{"repeated_pair", "A B\nA B\nA B\n", {"A", "B"}, {1, 1}, {{1}, {0}}},
        ParseCase{"both_orders", "A B\nB A\n", {"A", "B"}, {1, 1}, {{1}, {0}}},
        // A self pair adds exactly 1, however often it is given.
        ParseCase{"self_pair", "A A\nA B\nA A\n", {"A", "B"}, {2, 1}, {{0, 1}, {0}}},
        ParseCase{"self_pair_alone", "S S\n", {"S"}, {1}, {{0}}},
        // Line structure carries no meaning: P1 P2 and P3 P4 are the pairs.
        ParseCase{"split_lines", "P1\nP2 P3\nP4\n", {"P1", "P2", "P3", "P4"}, {1, 1, 1, 1}, {{1}, {0}, {3}, {2}}},
        ParseCase{"trailing_white_space", "A B \t\n\n   \n", {"A", "B"}, {1, 1}, {{1}, {0}}},
        ParseCase{"leading_white_space_no_final_newline", "\n \t A\t\tB", {"A", "B"}, {1, 1}, {{1}, {0}}},
        ParseCase{"crlf", "A B\r\nB C\r\n", {"A", "B", "C"}, {1, 2, 1}, {{1}, {0, 2}, {1}}},
        ParseCase{"case_sensitive", "abc ABC\nAbc abc\n", {"abc", "ABC", "Abc"}, {2, 1, 1}, {{1, 2}, {0}, {0}}},
        ParseCase{"empty_file", "", {}, {}, {}},
        ParseCase{"white_space_only", " \r\n\t\n", {}, {}, {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

TEST(Loader, EmptyFileHasNoProteins) {
    const Network network = parse("");
    EXPECT_EQ(network.protein_count(), 0);
    EXPECT_EQ(network.pair_count, 0u);
    ppi::Transcript transcript;
    ppi::print_network_section(network, transcript);
    EXPECT_EQ(transcript.str(), "\n\n_______________ PROTEINS ________________\n\n\n the no. of proteins are: 0\n");
}

TEST(Loader, NamesOfAnyLength) {
    const std::string long_name(100000, 'N');
    const std::string other = long_name.substr(0, long_name.size() - 1) + "M";  // differs in the last byte only
    const Network network = parse(long_name + " B\n" + other + " B\nB " + long_name + "\n");
    ASSERT_EQ(network.protein_count(), 3);
    EXPECT_EQ(network.name(0), long_name);
    EXPECT_EQ(network.name(1), "B");
    EXPECT_EQ(network.name(2), other);
    EXPECT_EQ(degrees_of(network), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_TRUE(network.adjacent(0, 1));
    EXPECT_FALSE(network.adjacent(0, 2));
}

// The name index compares names of up to 16 bytes by fixed-size loads that
// depend on the length (1 to 3 bytes: first, middle and last; 4 to 7: two
// 4-byte words; 8 to 16: two 8-byte words, which overlap below 16) and
// longer names by whole words and a last overlapping word. Names that differ
// in one byte, at every position of every length on both sides of each
// boundary, must get ids of their own and be found again; the byte changes
// within ASCII and in its top bit.
TEST(NameIndex, NamesDifferingInOneByteAtEachLengthAndPosition) {
    const std::size_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 20, 23, 24, 25, 31, 32, 33, 40};
    ppi::NameIndex index;
    std::vector<std::string> names;
    for (std::size_t length : lengths) {
        std::string base;
        for (std::size_t i = 0; i < length; ++i) base += static_cast<char>('a' + i % 26);
        names.push_back(base);
        for (std::size_t at = 0; at < length; ++at) {
            for (char changed : {static_cast<char>(base[at] + 1), static_cast<char>(base[at] | 0x80)}) {
                std::string variant = base;
                variant[at] = changed;
                names.push_back(variant);
            }
        }
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        ASSERT_EQ(index.find(names[k]), ppi::NameIndex::kAbsent) << "'" << names[k] << "' found before it was added";
        ASSERT_EQ(index.intern(names[k]), static_cast<std::int32_t>(k)) << "'" << names[k] << "' taken for another name";
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(index.find(names[k]), static_cast<std::int32_t>(k)) << names[k];
        EXPECT_EQ(index.name(static_cast<std::int32_t>(k)), names[k]);
    }
}

struct UnpairedCase {
    const char* label;
    std::string text;
    std::string file_name;
    std::string message;
};

void PrintTo(const UnpairedCase& c, std::ostream* os) { *os << c.label; }

class LoaderUnpaired : public testing::TestWithParam<UnpairedCase> {};

TEST_P(LoaderUnpaired, NamesFileLineAndName) {
    const UnpairedCase& c = GetParam();
    try {
        parse(c.text, c.file_name);
        FAIL() << "no error for an odd number of names";
    } catch (const ppi::InputError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LoaderUnpaired,
    testing::Values(
        UnpairedCase{"last_line", "A B\nC D\nE\n", "ppi.txt",
                     "ppi.txt:3: unpaired name 'E' (the file must hold whole pairs)"},
        UnpairedCase{"same_line", "A B C", "ppi.txt", "ppi.txt:1: unpaired name 'C' (the file must hold whole pairs)"},
        UnpairedCase{"after_blank_lines_crlf", "A B\r\nC D\r\n\r\n  X1\r\n", "data/ppi.txt",
                     "data/ppi.txt:4: unpaired name 'X1' (the file must hold whole pairs)"},
        // Pairs run across lines, so the lone name is the one on line 4.
        UnpairedCase{"pairs_across_lines", "A\n\nB\nC\n", "ppi.txt",
                     "ppi.txt:4: unpaired name 'C' (the file must hold whole pairs)"},
        UnpairedCase{"single_name", "Solo", "ppi.txt",
                     "ppi.txt:1: unpaired name 'Solo' (the file must hold whole pairs)"}),
    [](const testing::TestParamInfo<UnpairedCase>& info) { return std::string(info.param.label); });

TEST(DegreeGroups, ExampleNetwork) {
    const Network network = parse(kExample);
    ppi::Transcript transcript;
    const ppi::DegreeGroups groups = ppi::build_degree_groups(network, 4, transcript);
    EXPECT_EQ(groups.group_count(), 2);
    EXPECT_EQ(groups.conn, (std::vector<std::int32_t>{5, 4}));
    EXPECT_EQ(groups.complexes, (Rows{{1, 5}, {2}}));
    EXPECT_EQ(transcript.str(), "\n\n complexes 0 : \t1\t5\n complexes 1 : \t2\n");
}

// Hub i has the given degree through leaves of its own; its first pair comes
// before every later hub's, so hub i has id 2i and its leaves degree 1.
std::string star_network(const std::vector<int>& hub_degrees) {
    auto pair = [](std::size_t hub, int leaf) {
        return "H" + std::to_string(hub) + " L" + std::to_string(hub) + "_" + std::to_string(leaf) + "\n";
    };
    std::string text;
    for (std::size_t i = 0; i < hub_degrees.size(); ++i) text += pair(i, 0);
    for (std::size_t i = 0; i < hub_degrees.size(); ++i) {
        for (int k = 1; k < hub_degrees[i]; ++k) text += pair(i, k);
    }
    return text;
}

struct GroupCase {
    const char* label;
    std::vector<int> hub_degrees;
    std::vector<std::int32_t> conn;
    Rows members;
    std::string listing;
    std::int32_t min_degree = 4;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.label; }

class DegreeGroupCases : public testing::TestWithParam<GroupCase> {};

TEST_P(DegreeGroupCases, GroupsAndListing) {
    const GroupCase& c = GetParam();
    const Network network = parse(star_network(c.hub_degrees));
    for (std::size_t i = 0; i < c.hub_degrees.size(); ++i) {
        ASSERT_EQ(network.degree(static_cast<ProteinId>(2 * i)), c.hub_degrees[i]) << "fixture hub " << i;
    }
    ppi::Transcript transcript;
    const ppi::DegreeGroups groups = ppi::build_degree_groups(network, c.min_degree, transcript);
    EXPECT_EQ(groups.conn, c.conn);
    EXPECT_EQ(groups.complexes, c.members);
    EXPECT_EQ(transcript.str(), c.listing);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DegreeGroupCases,
    testing::Values(
        // Degree 3 forms no group, degree 4 does; the group is opened by a
        // protein other than protein 0 and has a single member.
        GroupCase{"degree_three_out_four_in", {3, 4}, {4}, {{2}}, "\n\n complexes 0 : \t2\n"},
        // Order of first appearance of the degree, not of its value.
        GroupCase{"first_appearance_not_value", {5, 4, 5}, {5, 4}, {{0, 4}, {2}},
                  "\n\n complexes 0 : \t0\t4\n complexes 1 : \t2\n"},
        GroupCase{"three_groups", {4, 7, 3, 9, 7, 4}, {4, 7, 9}, {{0, 10}, {2, 8}, {6}},
                  "\n\n complexes 0 : \t0\t10\n complexes 1 : \t2\t8\n complexes 2 : \t6\n"},
        GroupCase{"no_group", {3, 2, 1, 3}, {}, {}, "\n\n"},
        // A lower least degree: 2 and 3 group, the hub of degree 1 and the
        // leaves do not.
        GroupCase{"least_degree_two", {3, 2, 1, 3}, {3, 2}, {{0, 6}, {2}}, "\n\n complexes 0 : \t0\t6\n complexes 1 : \t2\n", 2},
        // A higher one: only the hub of degree 9.
        GroupCase{"least_degree_eight", {4, 7, 3, 9, 7, 4}, {9}, {{6}}, "\n\n complexes 0 : \t6\n", 8}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.label); });

TEST(DegreeGroups, EmptyNetworkHasNoGroups) {
    ppi::Transcript transcript;
    const ppi::DegreeGroups groups = ppi::build_degree_groups(parse(""), 4, transcript);
    EXPECT_EQ(groups.group_count(), 0);
    EXPECT_EQ(transcript.str(), "\n\n");
}

}  // namespace
