// Scores a reader can trust and complexes that are complexes: a GAF's
// repeated evidence rows read as one annotation, non-finite figures in JSON
// as strings Python and Node read back, the report's notice about scores out
// of range, and --split-pieces / --min-size applied to every output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "binary_runner.hpp"
#include "detection/pieces.hpp"
#include "export/html_report.hpp"
#include "export/json_document.hpp"
#include "network/loader.hpp"
#include "network/go_annotations.hpp"
#include "scratch_files.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

// Every test network is parsed under the name "ppi.txt".
ppi::Network network_of(const std::string& text) {
    return ppi::parse_network(ppi::FileBytes(text.begin(), text.end()), "ppi.txt");
}

// Ids are mapped back to names in member order, so the expectations can be written and read as
// letters.
std::vector<std::string> names_of(const std::vector<ppi::ProteinId>& members, const ppi::Network& network) {
    std::vector<std::string> names;
    for (ppi::ProteinId p : members) names.emplace_back(network.name(p));
    return names;
}

// ------------------------------------------------------------ pieces

TEST(ConnectedPieces, EachListSplitsAlongItsOwnInteractions) {
    // A-B and C-D are two pairs; B-C would join them but C is listed in
    // another complex in the second case; E-E is a self pair.
    const ppi::Network network = network_of("A B\nC D\nB X\nX C\nE E\nF A\n");
    // Looks a name up in the parsed network's protein table to get its id.
    auto id = [&](const char* name) { return network.proteins.find(name); };
    struct Case {
        std::vector<std::vector<const char*>> lists;
        std::vector<std::vector<std::string>> pieces;
    };
    // Each case gives the member lists as names and the pieces expected from them, also as names.
    const std::vector<Case> cases = {
        // Two disconnected pairs: two pieces, in order of their first member.
        {{{"A", "C", "B", "D"}}, {{"A", "B"}, {"C", "D"}}},
        // Joined through X: one piece, the order of entry kept.
        {{{"A", "C", "X", "B", "D"}}, {{"A", "C", "X", "B", "D"}}},
        // X stands in the other list: the pieces of one list never pass through another's members.
        {{{"A", "C", "B", "D"}, {"X"}}, {{"A", "B"}, {"C", "D"}, {"X"}}},
        // A self pair joins nothing: E alone, and F joined to A.
        {{{"E", "F", "A"}}, {{"E"}, {"F", "A"}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<ppi::ProteinId>> lists;
        for (const auto& names : c.lists) {
            // One id list is built per name list, keeping the lists apart so that each one is
            // split on its own.
            auto& list = lists.emplace_back();
            for (const char* name : names) list.push_back(id(name));
        }
        std::vector<std::vector<std::string>> pieces;
        // The pieces of all the lists come back as one flat sequence, which is compared here in
        // order.
        for (const auto& piece : ppi::connected_pieces(lists, network)) pieces.push_back(names_of(piece, network));
        EXPECT_EQ(pieces, c.pieces) << ::testing::PrintToString(c.pieces);
    }
}

TEST(ConnectedPieces, SelectionCountsWhatItSplitAndDropped) {
    const ppi::Network network = network_of("A B\nC D\nD E\nF G\n");
    auto id = [&](const char* name) { return network.proteins.find(name); };
    // {A C B D E} -> {A B} and {C D E}; {F G} stays whole.
    const std::vector<std::vector<ppi::ProteinId>> detected = {{id("A"), id("C"), id("B"), id("D"), id("E")},
                                                               {id("F"), id("G")}};
    // Worked through: {A C B D E} splits into {A B} and {C D E}, and {F G} stays whole; with a
    // minimum of 3 only {C D E} is kept.
    const ppi::ComplexSelection split = ppi::select_complexes(detected, network, true, 3);
    ASSERT_EQ(split.complexes.size(), 1u);
    EXPECT_EQ(names_of(split.complexes[0], network), (std::vector<std::string>{"C", "D", "E"}));
    EXPECT_EQ(split.detected, 2u);
    EXPECT_EQ(split.split, 1u);
    // pieces counts only the pieces of the complexes that were split, here 2, and not {F G}, which
    // stayed whole.
    EXPECT_EQ(split.pieces, 2u);
    // dropped counts {A B} and {F G}, one a piece and one a whole complex, both under 3 members.
    EXPECT_EQ(split.dropped, 2u);
    // left_out lists the members of everything dropped, in the order in which the dropped parts
    // came.
    EXPECT_EQ(names_of(split.left_out, network), (std::vector<std::string>{"A", "B", "F", "G"}));
    // Without splitting, --min-size alone drops whole complexes.
    const ppi::ComplexSelection whole = ppi::select_complexes(detected, network, false, 3);
    EXPECT_EQ(whole.complexes, std::vector<std::vector<ppi::ProteinId>>{detected[0]});
    EXPECT_EQ(whole.split, 0u);
    EXPECT_EQ(whole.dropped, 1u);
}

// ------------------------------------------------------------ GAF repeats

// A clique of five and a tail; every protein annotated.
const std::string kCliquePpi = "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\nE F\nF G\nG H\nH F\n";

// A 17-column tab-separated row: the protein stands in column 3 as its network name and in column
// 2 prefixed, the term in column 5 and the evidence code in column 7; the message checked below
// counts all 11 proteins from column 3.
std::string gaf_row(const std::string& protein, const std::string& term, const std::string& evidence) {
    return "SGD\tS0000" + protein + "\t" + protein + "\t\t" + term + "\tPMID:1\t" + evidence +
           "\t\tC\t\t\tprotein\ttaxon:559292\t20260101\tSGD\t\t\n";
}

TEST(GafRepeats, ThreeEvidenceRowsOfOnePairCountOnce) {
    std::string gaf = "!gaf-version: 2.2\n";
    std::string once, thrice;
    // Each of the eight proteins gets one term on one row; once and thrice collect the same pairs
    // as a plain two-column pairs file.
    for (const char* p : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
        gaf += gaf_row(p, "GO:0000001", "IDA");
        once += std::string(p) + "\tGO:0000001\n";
        thrice += std::string(p) + "\tGO:0000001\n";
    }
    // A's second term, on three evidence lines.
    for (const char* evidence : {"IDA", "IPI", "IEA"}) {
        gaf += gaf_row("A", "GO:0000002", evidence);
        thrice += "A\tGO:0000002\n";
    }
    // The once file lists A's second pair a single time, as the merged GAF should count it.
    once += "A\tGO:0000002\n";
    ScratchDir scratch;
    // Each run gets its own folder holding the same network and the given GO text, and writes
    // run.json quietly; extra holds any further options.
    auto run = [&](const std::string& folder, const std::string& go, const std::vector<std::string>& extra) {
        const fs::path work = scratch.make(folder);
        write_bytes(work / "ppi.txt", kCliquePpi);
        write_bytes(work / "go.txt", go);
        std::vector<std::string> args = {"--json", "run.json", "-q"};
        args.insert(args.end(), extra.begin(), extra.end());
        Outcome outcome = run_binary(work, args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return std::make_pair(outcome, work);
    };
    // The default reading of the GAF merges the repeated rows, and the message reports 2 of them.
    const auto [merged, merged_dir] = run("gaf", gaf, {});
    EXPECT_EQ(merged.err,
              "ppi-complexes: go.txt: read as GAF 2.2: 11 rows; 11 annotation pairs (protein from column 2: 0, "
              "column 3: 11, column 11: 0), 0 rows name no protein of the network; 2 rows repeat the (protein, term) "
              "pair of an earlier row and were merged with it: each pair counts once (--keep-gaf-repeats counts "
              "every row)\n");
    const nlohmann::json document = nlohmann::json::parse(read_bytes(merged_dir / "run.json"));
    // The second input of the document, the GO file, records the same 2 repeated rows.
    EXPECT_EQ(document["inputs"][1]["counts"]["repeated_rows"], 2);
    // The GAF read as the pairs file that lists each pair once; with
    // --keep-gaf-repeats, as the one that repeats it (with its warning).
    const auto [plain_once, once_dir] = run("once", once, {});
    // The merged GAF has to give the same results as the pairs file that lists each pair once.
    EXPECT_EQ(read_bytes(merged_dir / "results.txt"), read_bytes(once_dir / "results.txt"));
    const auto [kept, kept_dir] = run("kept", gaf, {"--keep-gaf-repeats"});
    // The GAF kept with every repeat has to match the pairs file that repeats A's second pair
    // three times.
    const auto [plain_thrice, thrice_dir] = run("thrice", thrice, {});
    EXPECT_EQ(read_bytes(kept_dir / "results.txt"), read_bytes(thrice_dir / "results.txt"));
    EXPECT_NE(kept.err.find("ppi-complexes: warning: go.txt: 2 repeated (protein, term) pairs count separately; "
                            "--unique-annotations counts each pair once\n"),
              std::string::npos)
        << kept.err;
    // The objective differs between the two readings (A's second term weighs 3).
    auto objective = [](const fs::path& dir) {
        // dump() gives the objective as JSON text, so the two readings are compared exactly, with
        // no tolerance.
        return nlohmann::json::parse(read_bytes(dir / "run.json"))["complexes"][0]["objective"].dump();
    };
    EXPECT_EQ(objective(merged_dir), objective(once_dir));
    EXPECT_EQ(objective(kept_dir), objective(thrice_dir));
    // A pairs file keeps counting every repeat by default (its documented rule).
    EXPECT_NE(plain_thrice.err.find("2 repeated (protein, term) pairs count separately"), std::string::npos);
}

// ------------------------------------------------------------ JSON

// A document with an absent value, infinities and NaN, read back by
// Python's json (bare NaN/Infinity tokens refused) and by Node's JSON.parse,
// each turning the strings into numbers as the README says.
TEST(JsonNonFinite, PythonAndNodeReadNullInfinityAndNaN) {
    const ppi::Network network = network_of("A B\n");
    ppi::RunRecord record;
    ppi::ComplexRecord complex;
    complex.members = {0, 1};
    // Each scored field gets a different case: infinity, absent, minus infinity, NaN and one
    // finite value.
    complex.objective = std::numeric_limits<float>::infinity();
    complex.go_overlap = std::nullopt;
    complex.density = -std::numeric_limits<double>::infinity();
    complex.p_value = std::numeric_limits<double>::quiet_NaN();
    complex.cohesiveness = 0.25;
    record.complexes.push_back(complex);
    ScratchDir scratch;
    const fs::path file = scratch.path() / "run.json";
    write_bytes(file, ppi::json_document(record, network));
    // The field names are passed to both readers, which print them back in this order.
    const std::string fields = "objective go_overlap density p_value cohesiveness";

    const fs::path python_out = scratch.path() / "python.txt";
    // parse_constant raises on the bare NaN and Infinity tokens, so Python can only read the
    // non-finite values if they are written in another form; float() then turns each value into a
    // number and None stays None.
    const std::string python =
        "import json, sys\n"
        "def refuse(token): raise ValueError('bare ' + token)\n"
        "d = json.load(open(sys.argv[1]), parse_constant=refuse)\n"
        "c = d['complexes'][0]\n"
        "print(' '.join(repr(None if c[k] is None else float(c[k])) for k in sys.argv[2].split()))\n";
    write_bytes(scratch.path() / "read.py", python);
    // Standard output and error both go to one file, so a failing run shows Python's message in
    // the assertion.
    const std::string python_command = "/usr/bin/python3 '" + (scratch.path() / "read.py").string() + "' '" +
                                       file.string() + "' '" + fields + "' > '" + python_out.string() + "' 2>&1";
    ASSERT_EQ(std::system(python_command.c_str()), 0) << read_bytes(python_out);
    EXPECT_EQ(read_bytes(python_out), "inf None -inf nan 0.25\n");

    // Node is optional, and the test is skipped only after the Python half has already passed.
    if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    const fs::path node_out = scratch.path() / "node.txt";
    const std::string node =
        "const fs = require('fs');\n"
        "const c = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).complexes[0];\n"
        "console.log(process.argv[3].split(' ').map((k) => String(c[k] === null ? null : Number(c[k]))).join(' '));\n";
    write_bytes(scratch.path() / "read.js", node);
    const std::string node_command = "node '" + (scratch.path() / "read.js").string() + "' '" + file.string() +
                                     "' '" + fields + "' > '" + node_out.string() + "' 2>&1";
    ASSERT_EQ(std::system(node_command.c_str()), 0) << read_bytes(node_out);
    EXPECT_EQ(read_bytes(node_out), "Infinity null -Infinity NaN 0.25\n");
}

// ------------------------------------------------------------ report notice

std::string page_of(const ppi::RunRecord& record, const ppi::Network& network, const ppi::GoAnnotations& go) {
    // No references and no matches are given, so the page holds only the run's own complexes and
    // the notice under test.
    const std::vector<std::vector<std::string_view>> references;
    const std::vector<ppi::ReferenceMatch> matches;
    const ppi::ReportSources sources{record, network, go, references, matches, {"ppi-complexes"}, "today", std::nullopt,
                                     "{}"};
    return ppi::html_report(sources);
}

TEST(ReportNotice, OpensThePageWhenAScoreIsOutOfRange) {
    const ppi::Network network = network_of("A B\nB C\nC A\n");
    // "A GO:1" appears twice, so the GO file has 1 repeated pair, which the notice cites.
    const std::string go_text = "A GO:1\nA GO:1\nB GO:1\nC GO:1\n";
    const ppi::GoAnnotations go = ppi::parse_annotations(go_text, network, "go.txt");
    ppi::RunRecord record;
    ppi::ComplexRecord complex;
    complex.members = {0, 1, 2};
    complex.objective = 0.5f;
    complex.go_overlap = 1.0f;
    // Three identical complexes with an objective of 0.5 and an overlap of 1.0, all within range.
    record.complexes = {complex, complex, complex};
    // Within range: no notice.
    std::string page = page_of(record, network, go);
    EXPECT_EQ(page.find("id=\"score-notice\""), std::string::npos);
    // The sort note is there even when the notice is not, so the absence of the notice is not just
    // an empty page.
    EXPECT_NE(page.find("id=\"sort-note\""), std::string::npos);

    record.complexes[1].objective = std::numeric_limits<float>::infinity();
    record.complexes[1].go_overlap = std::numeric_limits<float>::infinity();
    // Complex 1 has a non-finite objective and an infinite overlap, and complex 2 an overlap of
    // 2.5: that is 1 non-finite objective, and 2 overlaps above 1 whose largest finite one is 2.5,
    // since the infinite one is left out of the maximum.
    record.complexes[2].go_overlap = 2.5f;
    page = page_of(record, network, go);
    const std::size_t notice = page.find("<aside class=\"notice\" id=\"score-notice\"");
    ASSERT_NE(notice, std::string::npos);
    // Before every section of the page.
    EXPECT_LT(notice, page.find("<section"));
    EXPECT_NE(page.find("1 of 3 complexes have an objective that is not finite, and 2 a GO overlap above 1 (largest "
                        "finite: 2.5). The GO overlap is the share of terms all members carry, at most 1, when each "
                        "(protein, term) pair counts once. The GO file repeats 1 (protein, term) pairs"),
              std::string::npos);
    EXPECT_NE(page.find("run with <code>--unique-annotations</code>"), std::string::npos);
}

// ------------------------------------------------------------ whole runs

struct Dataset {
    std::string ppi, go, reference;
};

Dataset krogan() {
    // PPI_SOURCE_DIR comes from the build and points at the source tree, so the data is read from
    // there and not from the build folder.
    const fs::path folder = fs::path(PPI_SOURCE_DIR) / "tests" / "data" / "workflow" / "krogan-core";
    return {read_bytes(folder / "ppi.txt"), read_bytes(folder / "go.txt"), read_bytes(folder / "truecomplex.txt")};
}

// results.txt: per complex two newlines, then a tab before each member name.
std::vector<std::vector<std::string>> complexes_of_results(const std::string& text) {
    std::vector<std::vector<std::string>> complexes;
    // The lines are read one by one; the empty lines that the two newlines leave before each
    // complex are skipped.
    std::istringstream blocks(text);
    for (std::string block; std::getline(blocks, block);) {
        if (block.empty()) continue;
        auto& members = complexes.emplace_back();
        // substr(1) drops the tab before the first member, so "\tA\tB" splits into {A, B}.
        std::istringstream names(block.substr(1));
        for (std::string name; std::getline(names, name, '\t');) members.push_back(name);
    }
    return complexes;
}

// The pieces by a plain search over the pairs of the file: a member list is
// split where no interaction among its members joins it.
std::vector<std::vector<std::string>> plain_pieces(const std::vector<std::string>& members, const std::string& ppi) {
    // Every pair is stored both ways round so that lookups do not depend on the order in which the
    // file gave them.
    std::set<std::pair<std::string, std::string>> pairs;
    std::istringstream words(ppi);
    std::string a, b;
    // Words are read two at a time across the whole text, so each line is taken to hold exactly
    // one pair.
    while (words >> a >> b) {
        pairs.emplace(a, b);
        pairs.emplace(b, a);
    }
    std::vector<int> piece(members.size(), -1);
    int count = 0;
    // Piece numbers are given in the order of each piece's first member, and members keep their
    // list order within a piece, as connected_pieces does.
    for (std::size_t start = 0; start < members.size(); ++start) {
        if (piece[start] >= 0) continue;
        piece[start] = count;
        std::vector<std::size_t> stack = {start};
        while (!stack.empty()) {
            const std::size_t k = stack.back();
            stack.pop_back();
            for (std::size_t j = 0; j < members.size(); ++j) {
                // Only members of this same list are tried, and j != k ignores self pairs, so no
                // piece joins through an outside protein or through a protein's pair with itself.
                if (piece[j] < 0 && j != k && pairs.count({members[k], members[j]})) {
                    piece[j] = count;
                    stack.push_back(j);
                }
            }
        }
        ++count;
    }
    std::vector<std::vector<std::string>> pieces(static_cast<std::size_t>(count));
    // Every member has a piece by now, since each start without one opens a new piece.
    for (std::size_t k = 0; k < members.size(); ++k) pieces[static_cast<std::size_t>(piece[k])].push_back(members[k]);
    return pieces;
}

TEST(SplitPieces, EveryOutputShowsThePiecesLargeEnoughAndTheTranscriptStays) {
    const Dataset data = krogan();
    ScratchDir scratch;
    auto prepare = [&](const std::string& name) {
        const fs::path work = scratch.make(name);
        write_bytes(work / "ppi.txt", data.ppi);
        write_bytes(work / "go.txt", data.go);
        write_bytes(work / "truecomplex.txt", data.reference);
        return work;
    };
    const fs::path plain = prepare("plain");
    // A run without the selection options gives the detected complexes that the expectations are
    // worked out from.
    const Outcome detected = run_binary(plain, {"--metrics", "metrics.tsv"});
    ASSERT_EQ(detected.status, 0) << detected.err;
    const auto detected_complexes = complexes_of_results(read_bytes(plain / "results.txt"));

    // The expected complexes, worked out from the default run's.
    std::vector<std::vector<std::string>> expected;
    std::size_t split = 0, pieces = 0, dropped = 0;
    for (const auto& members : detected_complexes) {
        const auto parts = plain_pieces(members, data.ppi);
        // split and pieces count only complexes that actually fall apart, matching the counts of
        // select_complexes.
        if (parts.size() > 1) {
            ++split;
            pieces += parts.size();
        }
        for (const auto& part : parts) {
            // The 3 matches the --min-size given below; dropped counts whole complexes and pieces
            // alike.
            if (part.size() < 3) {
                ++dropped;
            } else {
                expected.push_back(part);
            }
        }
    }
    // These guards make sure the dataset still exercises both splitting and dropping.
    ASSERT_GT(split, 0u) << "the dataset no longer gives a complex of disconnected pieces";
    ASSERT_GT(dropped, 0u);

    const fs::path work = prepare("split");
    const Outcome run = run_binary(work, {"--split-pieces", "--min-size", "3", "--metrics", "metrics.tsv", "--tsv",
                                          "t.tsv", "--json", "run.json", "--clusters", "c.txt", "--graphml", "g.graphml",
                                          "--report", "r.html"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard output is identical, so the selection changes only the written outputs and not the
    // transcript.
    EXPECT_EQ(run.out, detected.out);  // the transcript is the detection's
    EXPECT_NE(run.err.find("ppi-complexes: complexes written: " + std::to_string(expected.size()) + ", from the " +
                           std::to_string(detected_complexes.size()) +
                           " detected that the transcript shows: --split-pieces split " + std::to_string(split) +
                           " of them into " + std::to_string(pieces) + " connected pieces, --min-size 3 left out " +
                           std::to_string(dropped) + " complexes or pieces of fewer members\n"),
              std::string::npos)
        << run.err;

    EXPECT_EQ(complexes_of_results(read_bytes(work / "results.txt")), expected);
    // The clusters file: one line per complex, tab-separated.
    std::vector<std::vector<std::string>> clusters;
    std::istringstream lines(read_bytes(work / "c.txt"));
    // The clusters file has one line per complex, with no leading tab.
    for (std::string line; std::getline(lines, line);) {
        auto& members = clusters.emplace_back();
        std::istringstream cells(line);
        for (std::string name; std::getline(cells, name, '\t');) members.push_back(name);
    }
    EXPECT_EQ(clusters, expected);
    // The table: one line per complex after the header, numbered from 0.
    std::istringstream table(read_bytes(work / "t.tsv"));
    std::string row;
    // The first line is the header and is skipped.
    std::getline(table, row);
    std::size_t rows = 0;
    while (std::getline(table, row)) {
        // Each row starts with its index, counted from 0 over the complexes that were written.
        EXPECT_EQ(row.substr(0, row.find('\t')), std::to_string(rows));
        ++rows;
    }
    EXPECT_EQ(rows, expected.size());
    const nlohmann::json document = nlohmann::json::parse(read_bytes(work / "run.json"));
    ASSERT_EQ(document["complexes"].size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(document["complexes"][k]["members"].get<std::vector<std::string>>(), expected[k]);
    }
    // The selection object holds the options and the four counts worked out above.
    EXPECT_EQ(document["selection"], (nlohmann::json{{"split_pieces", true}, {"min_size", 3},
                                                     {"detected", detected_complexes.size()}, {"split", split},
                                                     {"pieces", pieces}, {"dropped", dropped}}));
    // The metrics in the JSON count only the complexes that were written.
    EXPECT_EQ(document["metrics"]["predicted_complexes"], expected.size());
    // GraphML: the members of the complexes left out are marked so.
    const std::string graphml = read_bytes(work / "g.graphml");
    // The members that were left out stay in the GraphML, marked with a left_out value.
    EXPECT_NE(graphml.find(">left_out<"), std::string::npos);
    const std::string report = read_bytes(work / "r.html");
    EXPECT_NE(report.find("<dt title=\"what --split-pieces and --min-size made of the detected complexes\">"
                          "selection</dt><dd>" + std::to_string(expected.size()) + " shown, from the " +
                          std::to_string(detected_complexes.size()) + " detected that the transcript shows: "
                          "<code>--split-pieces</code> split " + std::to_string(split) + " of them into " +
                          std::to_string(pieces) + " connected pieces, <code>--min-size 3</code> left out " +
                          std::to_string(dropped) + " of fewer members</dd>"),
              std::string::npos);
    // The evaluation leads with the standard measures, cited, and labels the
    // transcript's lenient figures after them.
    const std::size_t standard = report.find("<h3>Standard measures</h3>");
    // The headings must come in this order: the standard measures, then the metrics table, then
    // the lenient rule, then the transcript figures.
    const std::size_t lenient = report.find("<h3>The transcript's lenient rule</h3>");
    ASSERT_NE(standard, std::string::npos);
    ASSERT_NE(lenient, std::string::npos);
    EXPECT_LT(standard, report.find("<table class=\"plain\" id=\"metrics\">"));
    EXPECT_LT(report.find("<table class=\"plain\" id=\"metrics\">"), lenient);
    EXPECT_LT(lenient, report.find("id=\"transcript-figures\""));
    for (const char* cited : {"(Bader &amp; Hogue 2003)", "(Brohée &amp; van Helden 2006)",
                              "(Nepusz, Yu &amp; Paccanaro 2012)", "BMC Bioinformatics 4:2", "BMC Bioinformatics 7:488",
                              "Nature Methods 9:471-472"}) {
        EXPECT_NE(report.find(cited), std::string::npos) << cited;
    }
    // The metrics file measures the complexes written.
    const std::string metrics = read_bytes(work / "metrics.tsv");
    // The metrics file, too, counts the complexes that were written.
    EXPECT_NE(metrics.find("predicted_complexes\t" + std::to_string(expected.size()) + "\n"), std::string::npos);
}

TEST(SplitPieces, WithoutTheOptionsEveryOutputStaysAsItWas) {
    const Dataset data = krogan();
    ScratchDir scratch;
    const std::vector<std::string> outputs = {"--metrics", "metrics.tsv", "--tsv", "t.tsv", "--json", "run.json",
                                              "--clusters", "c.txt", "--graphml", "g.graphml"};
    std::map<std::string, std::string> first;
    // One run with no options and one with --min-size 1; the second must not change any byte of
    // the outputs.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, std::vector<std::string>{"--min-size", "1"}}) {
        const fs::path work = scratch.make(extra.empty() ? "plain" : "min1");
        write_bytes(work / "ppi.txt", data.ppi);
        write_bytes(work / "go.txt", data.go);
        write_bytes(work / "truecomplex.txt", data.reference);
        std::vector<std::string> args = outputs;
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome run = run_binary(work, args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Neither run reports a selection on standard error.
        EXPECT_EQ(run.err.find("complexes written"), std::string::npos) << run.err;
        for (const char* file : {"results.txt", "metrics.tsv", "t.tsv", "c.txt", "g.graphml"}) {
            const std::string bytes = read_bytes(work / file);
            // The first run stores each file's bytes, and the second run is compared against them.
            if (first.count(file)) {
                EXPECT_EQ(bytes, first[file]) << file;
            } else {
                first[file] = bytes;
            }
        }
        // The selection key appears in the JSON only when a selection changed something.
        EXPECT_FALSE(nlohmann::json::parse(read_bytes(work / "run.json")).contains("selection"));
    }
}

}  // namespace

namespace {

// CITATION.cff read by PyYAML and checked against the rules of CFF 1.2.0
// (tests/check_citation.py); a copy without its title is refused.
TEST(CitationFile, IsValidCff12) {
    if (std::system("/usr/bin/python3 -c 'import yaml, jsonschema' > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3-yaml and python3-jsonschema are not installed";
    }
    const std::string source = PPI_SOURCE_DIR;
    ScratchDir scratch;
    const fs::path out = scratch.path() / "out.txt";
    // Returns the script's exit status, or -1 when the process did not exit normally, for instance
    // when it was killed by a signal.
    auto check = [&](const fs::path& file) {
        const std::string command = "/usr/bin/python3 '" + source + "/tests/check_citation.py' '" + file.string() +
                                    "' > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(check(fs::path(source) / "CITATION.cff"), 0) << read_bytes(out);
    // A valid file leaves the checker silent.
    EXPECT_EQ(read_bytes(out), "");
    std::string text = read_bytes(fs::path(source) / "CITATION.cff");
    // The title key must start a line after the first; the replacement keeps the length at 7
    // characters and only misspells the key.
    text.replace(text.find("\ntitle:"), 7, "\ntitel:");
    write_bytes(scratch.path() / "CITATION.cff", text);
    EXPECT_EQ(check(scratch.path() / "CITATION.cff"), 1);
    const std::string shown = (scratch.path() / "CITATION.cff").string();
    // The checker reports the unknown key and then the missing title, each line prefixed with the
    // file and the path "(top)".
    EXPECT_EQ(read_bytes(out), shown + ": (top): Additional properties are not allowed ('titel' was unexpected)\n" +
                                   shown + ": (top): 'title' is a required property\n");
}

}  // namespace
