// The GraphML is handed to the file in pieces: a name longer than a piece
// (megabytes, which the readers accept) must still land whole, in its place.
#include <gtest/gtest.h>

#include <string>

#include "export/graphml.hpp"
#include "network/loader.hpp"
#include "network/go_annotations.hpp"

namespace {

TEST(GraphmlPieces, ANameLongerThanAPieceLandsWholeInItsPlace) {
    const std::string huge(3'000'000, 'H');
    const std::string ppi = "A " + huge + "\n" + huge + " B\n";
    const ppi::Network network = ppi::parse_network(ppi::FileBytes(ppi.begin(), ppi.end()), "ppi.txt");
    ppi::RunRecord record;
    record.complex_of.assign(3, -1);
    record.status.assign(3, ppi::ProteinStatus::ungrouped);
    ppi::GoAnnotations go;
    go.pair_count = {1, 0, 0};  // A annotated
    std::size_t pieces = 0;
    std::string text;
    ppi::write_graphml(record, network, go, [&](std::string_view piece) {
        ++pieces;
        text += piece;
    });
    EXPECT_GE(pieces, 3u);
    EXPECT_EQ(text, ppi::graphml_text(record, network, go));
    const std::string before = "<node id=\"n1\"><data key=\"d0\">";
    const std::string after = "</data><data key=\"d1\">2</data>";
    const std::size_t at = text.find(before + huge + after);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.find("<node id=\"n0\"><data key=\"d0\">A</data><data key=\"d1\">1</data><data key=\"d2\">true"), std::string::npos);
    EXPECT_LT(text.find("<node id=\"n0\">"), at);
    EXPECT_GT(text.find("<node id=\"n2\">"), at);
    EXPECT_NE(text.find("<edge source=\"n0\" target=\"n1\">"), std::string::npos);
    EXPECT_NE(text.find("<edge source=\"n1\" target=\"n2\">"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 20), "</graph>\n</graphml>\n");
}

}  // namespace
