// The outputs built on the run's record, read back as their users read them:
// GraphML through lxml and networkx, JSON through a JSON parser, the table's
// members split back, the clusters file, the names of --go-names from a
// gzipped OBO file.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "binary_runner.hpp"
#include "export/complex_table.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

// Two 5-cliques. The first has a pendant on each member and names that need
// escaping somewhere: a comma and a backslash (the table), markup characters
// (XML), a byte that is not UTF-8 (XML and JSON). The second stands alone.
// Q0..Q3 form a path of degree-1 and degree-2 proteins: ungrouped.
const std::string kNames[5] = {"A,1", "B\\x", "<C&\"'>", "D\xff", "E"};

std::string fixture_ppi() {
    std::string ppi;
    for (int i = 0; i < 5; ++i) {
        for (int j = i + 1; j < 5; ++j) ppi += kNames[i] + " " + kNames[j] + "\n";
        ppi += kNames[i] + " P" + std::to_string(i) + "\n";
    }
    for (int i = 1; i <= 5; ++i) {
        for (int j = i + 1; j <= 5; ++j) ppi += "Y" + std::to_string(i) + " Y" + std::to_string(j) + "\n";
    }
    ppi += "Q0 Q1\nQ1 Q2\nQ2 Q3\n";
    return ppi;
}

std::string fixture_go() {
    std::string go;
    for (const std::string& name : kNames) go += name + " GO:0000001\n";
    for (int i = 1; i <= 5; ++i) go += "Y" + std::to_string(i) + " GO:0000002\n";
    go += "P0 GO:0000003\n";
    return go;
}

fs::path write_fixture(const fs::path& work) {
    write_bytes(work / "ppi.txt", fixture_ppi());
    write_bytes(work / "go.txt", fixture_go());
    write_bytes(work / "truecomplex.txt", "Y1 Y2 Y3\n\nE P4\n");
    return work;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) pieces.push_back(piece);
    return pieces;
}

// The complexes of a results file: "\n\n" then "\tname" per member.
std::vector<std::vector<std::string>> complexes_of_results(const std::string& results) {
    std::vector<std::vector<std::string>> complexes;
    for (const std::string& block : split(results, '\n')) {
        if (block.empty()) continue;
        std::vector<std::string> names = split(block, '\t');
        names.erase(names.begin());
        complexes.push_back(names);
    }
    return complexes;
}

// A reader of the members column as the README describes it: split at bare
// commas, then "\," is a comma and "\\" a backslash.
std::vector<std::string> split_members(const std::string& cell) {
    std::vector<std::string> names(1);
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            names.back() += cell[++i];
        } else if (cell[i] == ',') {
            names.emplace_back();
        } else {
            names.back() += cell[i];
        }
    }
    return names;
}

TEST(RecordOutputs, TableMembersSplitBackToTheSizeColumn) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    const Outcome run = run_binary(work, {"-q", "--tsv", "t.tsv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto complexes = complexes_of_results(read_bytes(work / "results.txt"));
    const std::vector<std::string> rows = split(read_bytes(work / "t.tsv"), '\n');
    ASSERT_EQ(rows.size(), complexes.size() + 1);
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        const std::vector<std::string> cells = split(rows[g + 1], '\t');
        ASSERT_EQ(cells.size(), 18u);
        const std::vector<std::string> members = split_members(cells[5]);
        EXPECT_EQ(std::to_string(members.size()), cells[1]);
        EXPECT_EQ(members, complexes[g]);
        EXPECT_EQ(cells[17], cells[5]);  // a pair file labels nothing
    }
    std::string escaped;
    ppi::append_member_name(escaped, "a,b\\c");
    EXPECT_EQ(escaped, "a\\,b\\\\c");
}

TEST(RecordOutputs, ClustersFileHoldsOneComplexPerLine) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    const Outcome run = run_binary(work, {"-q", "--clusters", "c.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (const auto& members : complexes_of_results(read_bytes(work / "results.txt"))) {
        for (std::size_t k = 0; k < members.size(); ++k) expected += (k ? "\t" : "") + members[k];
        expected += "\n";
    }
    EXPECT_EQ(read_bytes(work / "c.txt"), expected);
}

// What the GraphML must say, from a plain reading of the fixture's pairs.
std::string expected_graphml_dump(const fs::path& work) {
    std::vector<std::string> order;
    std::map<std::string, int> id;
    std::set<std::pair<int, int>> pairs;
    const std::vector<std::string> words = [&] {
        std::vector<std::string> all;
        std::istringstream in(read_bytes(work / "ppi.txt"));
        for (std::string word; in >> word;) all.push_back(word);
        return all;
    }();
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        for (const std::string* name : {&words[i], &words[i + 1]}) {
            if (id.emplace(*name, static_cast<int>(order.size())).second) order.push_back(*name);
        }
        const int a = id[words[i]];
        const int b = id[words[i + 1]];
        pairs.insert({std::min(a, b), std::max(a, b)});
    }
    std::set<std::string> annotated;
    std::istringstream go(read_bytes(work / "go.txt"));
    for (std::string protein, term; go >> protein >> term;) annotated.insert(protein);
    std::vector<int> degree(order.size(), 0);
    for (auto [a, b] : pairs) {
        ++degree[static_cast<std::size_t>(a)];
        if (a != b) ++degree[static_cast<std::size_t>(b)];
    }
    std::vector<int> complex_of(order.size(), -1);
    const auto complexes = complexes_of_results(read_bytes(work / "results.txt"));
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        for (const std::string& name : complexes[g]) complex_of[static_cast<std::size_t>(id.at(name))] = static_cast<int>(g);
    }
    auto hex_of = [](const std::string& name) {
        // The name as XML can carry it: the byte 0xFF becomes U+FFFD.
        std::string utf8;
        for (char c : name) utf8 += static_cast<unsigned char>(c) == 0xFF ? std::string("\xEF\xBF\xBD") : std::string(1, c);
        std::string hex;
        char digits[3];
        for (char c : utf8) {
            std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
            hex += digits;
        }
        return hex;
    };
    std::string dump;
    for (std::size_t p = 0; p < order.size(); ++p) {
        const char* status = complex_of[p] >= 0 ? "member" : degree[p] > 3 ? "final_outlier" : "ungrouped";
        dump += "node\tn" + std::to_string(p) + "\t" + hex_of(order[p]) + "\t" + std::to_string(degree[p]) + "\t" +
                (annotated.count(order[p]) ? "True" : "False") + "\t" + std::to_string(complex_of[p]) + "\t" + status +
                "\n";
    }
    for (auto [a, b] : pairs) {
        const int ca = complex_of[static_cast<std::size_t>(a)];
        const bool inside = ca >= 0 && ca == complex_of[static_cast<std::size_t>(b)];
        dump += "edge\tn" + std::to_string(a) + "\tn" + std::to_string(b) + "\t" + (inside ? "True" : "False") + "\t" +
                std::to_string(inside ? ca : -1) + "\n";
    }
    return dump;
}

TEST(RecordOutputs, GraphmlReadsBackThroughLxmlAndNetworkx) {
    if (std::system("/usr/bin/python3 -c 'import lxml, networkx' > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3-lxml and python3-networkx are not installed";
    }
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    const Outcome run = run_binary(work, {"-q", "--graphml", "g.graphml"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string command = "/usr/bin/python3 '" + std::string(PPI_SOURCE_DIR) +
                                "/tests/data/record/read_graphml.py' '" + (work / "g.graphml").string() + "' > '" +
                                (work / "dump.txt").string() + "' 2> '" + (work / "error.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_bytes(work / "error.txt");
    EXPECT_EQ(read_bytes(work / "dump.txt"), expected_graphml_dump(work));
}

TEST(RecordOutputs, JsonHoldsTheRunInAFixedOrder) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    const Outcome run = run_binary(work, {"-q", "--json", "run.json", "--min-size", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = read_bytes(work / "run.json");
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : document.items()) keys.push_back(item.key());
    // "selection" because --min-size asks for one; the standard measures
    // before the transcript's lenient figures.
    EXPECT_EQ(keys, (std::vector<std::string>{"format_version", "program", "options", "inputs", "warnings", "network",
                                              "selection", "complexes", "final_outliers", "metrics",
                                              "lenient_evaluation"}));
    EXPECT_EQ(document["format_version"], 2);
    EXPECT_EQ(document["options"]["min-size"], 2);
    EXPECT_EQ(document["options"]["na-threshold"], 0.2);
    EXPECT_EQ(document["options"]["quiet"], true);
    EXPECT_EQ(document["inputs"].size(), 3u);
    EXPECT_EQ(document["inputs"][0]["role"], "ppi");
    EXPECT_EQ(document["inputs"][0]["size_bytes"], fixture_ppi().size());
    EXPECT_EQ(document["network"]["interactions"], 10 + 5 + 10 + 3);
    // -q silences the transcript only: the warnings are shown and kept (P1..P4, Q0..Q3 lack annotations).
    ASSERT_EQ(document["warnings"].size(), 1u);
    EXPECT_EQ(document["warnings"][0], "go.txt: 8 of 19 proteins of the network have no annotation");

    const auto complexes = complexes_of_results(read_bytes(work / "results.txt"));
    ASSERT_EQ(document["complexes"].size(), complexes.size());
    const auto& first = document["complexes"][0];
    // The name with the byte 0xFF comes back with U+FFFD in its place.
    std::vector<std::string> expected = complexes[0];
    for (std::string& name : expected) {
        if (name == "D\xff") name = "D\xEF\xBF\xBD";
    }
    EXPECT_EQ(first["members"].get<std::vector<std::string>>(), expected);
    EXPECT_EQ(first["inside_edges"], 10);
    EXPECT_EQ(first["boundary_edges"], 5);
    EXPECT_EQ(first["density"], 1.0);
    EXPECT_EQ(first["cohesiveness"], 0.4);
    // "E P4" on line 3 (the empty line 2 counts): 1 shared of 5 and 2, NA 1/10.
    EXPECT_EQ(first["best_reference"], "3");
    EXPECT_EQ(first["best_reference_na"], 0.1);
    EXPECT_EQ(first["matched"], false);
    ASSERT_EQ(first["go_enrichment"].size(), 1u);
    EXPECT_EQ(first["go_enrichment"][0]["term"], "GO:0000001");
    EXPECT_EQ(first["go_enrichment"][0]["members"], 5);
    EXPECT_EQ(first["go_enrichment"][0]["proteins"], 5);
    EXPECT_FALSE(first["go_enrichment"][0].contains("name"));
    const auto& second = document["complexes"][1];
    EXPECT_EQ(second["best_reference"], "1");
    EXPECT_EQ(second["best_reference_na"], 9.0 / 15.0);
    EXPECT_EQ(second["matched"], true);
    EXPECT_TRUE(second["p_value"].is_number());
    EXPECT_EQ(document["lenient_evaluation"]["reference_complexes"], 2);
    EXPECT_EQ(document["metrics"]["min_size"], 2);
    EXPECT_EQ(document["metrics"]["na_threshold"], 0.2);
    EXPECT_EQ(text.back(), '\n');
}

// Each output computes only what it shows: asked for alone, it has the same
// bytes as when every output is asked for at once.
TEST(RecordOutputs, EachOutputAloneEqualsItsPartOfTheWholeSet) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"--tsv", "t.tsv"},         {"--json", "run.json"},         {"--graphml", "g.graphml"},
        {"--clusters", "c.txt"},    {"--write-network", "n.txt"}};
    std::vector<std::string> all = {"-q"};
    for (const auto& [option, file] : outputs) {
        all.push_back(option);
        all.push_back("all-" + file);
    }
    ASSERT_EQ(run_binary(work, all).status, 0);
    for (const auto& [option, file] : outputs) {
        const Outcome alone = run_binary(work, {"-q", option, file});
        ASSERT_EQ(alone.status, 0) << alone.err;
        std::string together = read_bytes(work / ("all-" + file));
        if (option == "--json") {
            // The options in force name the other outputs.
            nlohmann::json a = nlohmann::json::parse(read_bytes(work / file));
            nlohmann::json b = nlohmann::json::parse(together);
            for (const char* key : {"tsv", "json", "graphml", "clusters", "write-network"}) {
                a["options"].erase(key);
                b["options"].erase(key);
            }
            EXPECT_EQ(a, b);
            EXPECT_FALSE(a["complexes"][0]["go_enrichment"].empty());
            EXPECT_TRUE(a["metrics"].is_object());
        } else {
            EXPECT_EQ(read_bytes(work / file), together) << option;
        }
    }
}

TEST(RecordOutputs, JsonGoesToStandardOutputOnlyInQuietRuns) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    const Outcome quiet = run_binary(work, {"-q", "--json", "-"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(nlohmann::json::parse(quiet.out)["format_version"], 2);
    const Outcome loud = run_binary(work, {"--json", "-"});
    EXPECT_EQ(loud.status, 2);
    EXPECT_EQ(loud.out, "");
    EXPECT_EQ(loud.err, "ppi-complexes: --json '-' would mix with the transcript on standard output; add -q\n");
}

void write_gzip(const fs::path& path, const std::string& content) {
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, content.data(), static_cast<unsigned>(content.size())), static_cast<int>(content.size()));
    ASSERT_EQ(gzclose(file), Z_OK);
}

TEST(RecordOutputs, GoNamesFromAGzippedOboFile) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    // Lines as the 2012 ontology has them (tests/data/record/SOURCE.md).
    write_gzip(work / "go.obo.gz",
               "format-version: 1.2\n\n[Term]\nid: GO:0000001\nname: mitochondrion inheritance\n"
               "namespace: biological_process\ndef: \"The distribution of mitochondria.\" [GOC:mcc]\n\n"
               "[Term]\nid: GO:0000009\nname: alpha-1,6-mannosyltransferase activity\n"
               "namespace: molecular_function\nalt_id: GO:0000002\n\n[Typedef]\nid: part_of\nname: part of\n");
    const Outcome run = run_binary(work, {"-q", "--tsv", "t.tsv", "--json", "run.json", "--go-names", "go.obo.gz"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = split(read_bytes(work / "t.tsv"), '\n');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ends_with("\ttop_go_q\ttop_go_name\tlabels")) << rows[0];
    // The labels column last, after the name; a pair file gives no labels,
    // so it repeats the members.
    const std::vector<std::string> first = split(rows[1], '\t');
    EXPECT_TRUE(rows[1].ends_with("\tGO:0000001\t5\t" + first[16] + "\tmitochondrion inheritance\t" + first[5]));
    EXPECT_TRUE(rows[2].ends_with("\talpha-1,6-mannosyltransferase activity\t" + split(rows[2], '\t')[5])) << rows[2];
    const nlohmann::json document = nlohmann::json::parse(read_bytes(work / "run.json"));
    EXPECT_EQ(document["complexes"][1]["go_enrichment"][0]["term"], "GO:0000002");
    EXPECT_EQ(document["complexes"][1]["go_enrichment"][0]["namespace"], "molecular_function");
    EXPECT_EQ(document["inputs"][3]["role"], "go-names");
    EXPECT_EQ(document["inputs"][3]["compression"], "gzip");
    EXPECT_EQ(document["inputs"][3]["counts"]["terms"], 2);
}

TEST(RecordOutputs, ABadOboFileIsReportedBeforeAnythingIsWritten) {
    ScratchDir scratch;
    const fs::path work = write_fixture(scratch.make("work"));
    write_bytes(work / "go.obo", "[Term]\nname: nameless\n");
    write_bytes(work / "t.tsv", "former");
    const Outcome run = run_binary(work, {"-q", "--tsv", "t.tsv", "--go-names", "go.obo"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ppi-complexes: go.obo:1: [Term] stanza without an id line\n");
    EXPECT_EQ(read_bytes(work / "t.tsv"), "former");
    EXPECT_FALSE(fs::exists(work / "results.txt"));
}

}  // namespace
