// The parsed reference complexes: one-complex-per-line files keep their
// member lists exactly as the evaluation has always cut them, and each
// reference knows the line it came from.
#include "network/reference_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/evaluation.hpp"

namespace {

ppi::FileBytes bytes_of(const std::string& text) { return ppi::FileBytes(text.begin(), text.end()); }

TEST(ReferenceLines, MembersAsTheEvaluationCutsThemAndTheLineOfEach) {
    struct Case {
        std::string text;
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"A B\n", {1}},
        {"\n\nA B\n\nC\n", {3, 5}},
        {"A B\r\nC D\r\n\r\nE", {1, 2, 4}},
        {" A\n  \nB", {1, 2, 3}},  // lines of spaces hold empty names
        {"A\rB\nC\n", {1, 2}},     // a lone CR ends no line
    };
    for (const Case& c : cases) {
        const ppi::ReferenceSet set = ppi::reference_lines(bytes_of(c.text));
        const std::string_view view(set.text.data(), set.text.size());
        EXPECT_EQ(set.members, ppi::parse_reference_complexes(view)) << c.text;
        ASSERT_EQ(set.labels.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(set.labels[i].line, c.lines[i]) << c.text << " reference " << i;
            EXPECT_EQ(set.describe(i), "line " + std::to_string(c.lines[i]));
        }
    }
}

TEST(ReferenceLines, ViewsSurviveMovingTheSet) {
    ppi::ReferenceSet set = ppi::reference_lines(bytes_of("A B\nC\n"));
    const ppi::ReferenceSet moved = std::move(set);
    EXPECT_EQ(moved.members, (std::vector<std::vector<std::string_view>>{{"A", "B"}, {"C"}}));
    EXPECT_EQ(moved.members[0][0].data(), moved.text.data());
}

TEST(ReferenceSet, DescribeUsesIdAndNameWhenTheCatalogueHasThem) {
    ppi::ReferenceSet set;
    set.members.resize(4);
    set.labels = {{"1", "BCL6-HDAC4 complex", 2}, {"", "TRAPP complex", 5}, {"CPX-1", "", 7}, {"", "", 9}};
    EXPECT_EQ(set.describe(0), "1 BCL6-HDAC4 complex");
    EXPECT_EQ(set.describe(1), "TRAPP complex");
    EXPECT_EQ(set.describe(2), "CPX-1");
    EXPECT_EQ(set.describe(3), "line 9");
}

}  // namespace
