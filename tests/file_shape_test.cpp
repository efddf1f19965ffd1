// Everyday mistakes with input files, and their near misses: the built
// binary on a small clean fixture with one file changed. A mistake whose
// meaning is beyond doubt (a weighted edge list, a CSV network, a line of
// column titles, a GAF without its version line, bare CR line ends) must give
// the very transcript and results.txt of a run on the corrected file, with
// one line on stderr saying how the file was read; one that is not must stop
// with one line naming the file, the cause and the fix. A near miss (a file
// that only looks a little like a mistake) must read exactly as the plain
// reading (--ppi-format pairs, --go-format pairs) reads it.
//
// The fixture is that of the bad-input suite, with GO term ids as terms:
// a 5-clique A..E whose members each have one more partner (F..J), and a
// 5-clique Y1..Y5; every protein carries one term; no warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <functional>
#include <map>
#include <random>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "binary_runner.hpp"
#include "fuzz/shape_checks.hpp"
#include "formats/pair_shape.hpp"
#include "network/edge_weights.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

const std::string kPpi =
    "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\n"
    "A F\nB G\nC H\nD I\nE J\n"
    "Y1 Y2\nY1 Y3\nY1 Y4\nY1 Y5\nY2 Y3\nY2 Y4\nY2 Y5\nY3 Y4\nY3 Y5\nY4 Y5\n";  // 25 lines
const std::string kGo =
    "A GO:0005634\nB GO:0005634\nC GO:0005634\nD GO:0005634\nE GO:0005634\n"
    "F GO:0005737\nG GO:0005737\nH GO:0005737\nI GO:0005737\nJ GO:0005737\n"
    "Y1 GO:0016020\nY2 GO:0016020\nY3 GO:0016020\nY4 GO:0016020\nY5 GO:0016020\n";  // 15 lines
const std::string kReference = "A B C\nY1 Y2\n";

// Each line of `text` rewritten by `line_of(first, second)`.
using LineOf = std::function<std::string(const std::string&, const std::string&, int)>;
std::string each_pair(const std::string& text, const LineOf& line_of) {
    std::istringstream lines(text);
    std::string a, b, out;
    int n = 0;
    while (lines >> a >> b) out += line_of(a, b, ++n);
    return out;
}
std::string replaced(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from) c = to;
    }
    return text;
}

// A GAF 1.0 row (15 columns) annotating `protein` with `term`.
std::string gaf_row(const std::string& protein, const std::string& term, const std::string& taxon = "taxon:559292") {
    return "SGD\t" + protein + "\t" + protein + "\t\t" + term + "\tPMID:1\tIDA\t\tC\t\t\tprotein\t" + taxon +
           "\t20110101\tSGD\n";
}
std::string gaf_of(const std::string& pairs, const std::string& taxon = "taxon:559292") {
    return each_pair(pairs, [&](const std::string& p, const std::string& t, int) { return gaf_row(p, t, taxon); });
}

using Files = std::map<std::string, std::string>;

struct ShapeCase {
    const char* label;
    Files files;                    // over the clean fixture
    std::vector<std::string> args;  // the command line
    int status;
    std::string err;  // stderr, exact
    // For a run that completes: the files (over the clean fixture) and the
    // command line of the run whose transcript and results.txt it must
    // give byte for byte. Not compared when `compared` is false.
    Files corrected = {};
    std::vector<std::string> corrected_args = {};
    bool compared = true;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

std::string error(const std::string& message) { return "ppi-complexes: " + message + "\n"; }
std::string note(const std::string& message) { return "ppi-complexes: " + message + "\n"; }
std::string warning(const std::string& message) { return "ppi-complexes: warning: " + message + "\n"; }

ShapeCase refused(const char* label, Files files, std::vector<std::string> args, const std::string& message) {
    return {label, std::move(files), std::move(args), 1, error(message)};
}
// Read as the corrected files are read (the clean fixture unless given).
ShapeCase read_as(const char* label, Files files, std::vector<std::string> args, const std::string& err,
                  Files corrected = {}, std::vector<std::string> corrected_args = {}) {
    return {label, std::move(files), std::move(args), 0, err, std::move(corrected), std::move(corrected_args)};
}
// A run that completes with these messages; its complexes are not the point.
ShapeCase warned(const char* label, Files files, std::vector<std::string> args, const std::string& err) {
    return {label, std::move(files), std::move(args), 0, err, {}, {}, false};
}

const std::string kWeighted = each_pair(kPpi, [](const std::string& a, const std::string& b, int n) {
    return a + " " + b + " " + (n % 2 ? "0.9" : "1e-3") + "\n";
});
const std::string kCsv =
    each_pair(kPpi, [](const std::string& a, const std::string& b, int) { return a + "," + b + "\n"; });
const std::string kQuotedCsv = each_pair(kPpi, [](const std::string& a, const std::string& b, int) {
    return "\"" + a + "\", \"" + b + "\",0.5\r\n";
});
const std::string kSwappedGo =
    each_pair(kGo, [](const std::string& p, const std::string& t, int) { return t + " " + p + "\n"; });
// The fixture's network with "A 42" as its third line: a protein named 42.
const std::string kNumberOnLine3 = kPpi.substr(0, 8) + "A 42\n" + kPpi.substr(8);
// A network that holds a protein named like a GO term, in three of 27 interactions.
const std::string kPpiWithTermName = kPpi + "GO:0000001 A\nGO:0000001 Y1\nGO:0000001 F\n";

const std::string kWeightedLine = "read as a weighted edge list (two names and a number on every line): 25 pairs, "
                                  "15 proteins; the weights are kept (a repeated pair keeps its largest) but no "
                                  "score uses them yet; --ppi-format pairs reads every field as a name";
const std::string kGafLine = "go.txt: read as GAF 1.0: 15 rows; 15 annotation pairs (protein from column 2: 15, "
                             "column 3: 0, column 11: 0), 0 rows name no protein of the network";

const std::vector<ShapeCase>& cases() {
    static const std::vector<ShapeCase> table = {
        // --ppi and --go swapped: refused, whichever file comes first.
        refused("ppi_and_go_swapped", {{"ppi.txt", kGo}, {"go.txt", kPpi}}, {},
                "ppi.txt: looks like GO annotations: 15 of 15 interactions hold a GO term id (such as "
                "'GO:0005634'): did you swap --ppi and --go? (--ppi-format pairs reads the file as a network all "
                "the same)"),
        // Near miss: one protein named like a term reads as it always has.
        read_as("protein_named_like_a_go_term", {{"ppi.txt", kPpiWithTermName}}, {},
                warning("go.txt: 1 of 16 proteins of the network has no annotation"),
                {{"ppi.txt", kPpiWithTermName}}, {"--ppi-format", "pairs"}),

        // A weighted edge list: 25 lines, 75 words (odd: once an unpaired
        // name), read as the pairs it holds.
        read_as("weighted_edge_list", {{"ppi.txt", kWeighted}}, {}, note("ppi.txt: " + kWeightedLine)),
        read_as("weighted_edge_list_even_lines", {{"ppi.txt", kWeighted + "A B 0.5\n"}}, {},
                note("ppi.txt: read as a weighted edge list (two names and a number on every line): 26 pairs, "
                     "15 proteins; the weights are kept (a repeated pair keeps its largest) but no score uses them "
                     "yet; --ppi-format pairs reads every field as a name") +
                    warning("ppi.txt: 1 repeated interaction pair (each pair counts once)")),
        read_as("weighted_edge_list_with_titles", {{"ppi.txt", "source target weight\n" + kWeighted}}, {},
                note("ppi.txt:1: 'source target weight' skipped as column titles (neither name appears again in "
                     "the file); " + kWeightedLine)),
        // Near miss: one line without its number is no weighted list; the
        // error says what the other lines hold.
        refused("weighted_edge_list_one_number_missing",
                {{"ppi.txt", kWeighted.substr(0, kWeighted.rfind("Y4 Y5")) + "Y4 Y5 x\n"}}, {},
                "ppi.txt:25: unpaired name 'x' (the file must hold whole pairs; 24 of 25 lines hold two names and a "
                "number (first: line 1), as a weighted edge list does; such a list is read as one when every line "
                "holds two names and a number)"),
        // Near miss: a real two-column file whose third line holds a number.
        read_as("two_columns_a_number_on_line_3", {{"ppi.txt", kNumberOnLine3}}, {},
                warning("go.txt: 1 of 16 proteins of the network has no annotation"),
                {{"ppi.txt", kNumberOnLine3}}, {"--ppi-format", "pairs"}),
        // Forced plain reading of a weighted list: the long-standing error, with the hint.
        refused("weighted_edge_list_forced_plain", {{"ppi.txt", kWeighted}}, {"--ppi-format", "pairs"},
                "ppi.txt:25: unpaired name '0.9' (the file must hold whole pairs; 25 of 25 lines hold two names and "
                "a number (first: line 1), as a weighted edge list does; such a list is read as one when every line "
                "holds two names and a number)"),

        // CSV networks.
        read_as("csv_network", {{"ppi.txt", kCsv}}, {},
                note("ppi.txt: read as CSV (two comma-separated names on every line): 25 pairs, 15 proteins; "
                     "--ppi-format pairs reads every line as white-space-separated names")),
        read_as("csv_network_with_titles", {{"ppi.txt", "Interactor_A,Interactor_B\n" + kCsv}}, {},
                note("ppi.txt:1: 'Interactor_A,Interactor_B' skipped as column titles (neither name appears again "
                     "in the file); read as CSV (two comma-separated names on every line): 25 pairs, 15 proteins; "
                     "--ppi-format pairs reads every line as white-space-separated names")),
        read_as("csv_network_quoted_weighted_crlf", {{"ppi.txt", kQuotedCsv}}, {},
                note("ppi.txt: read as CSV with weights (two names and a number, comma-separated, on every line): "
                     "25 pairs, 15 proteins; the weights are kept (a repeated pair keeps its largest) but no score "
                     "uses them yet; --ppi-format pairs reads every line as white-space-separated names")),

        // A line of column titles.
        read_as("title_line", {{"ppi.txt", "protein_a protein_b\n" + kPpi}}, {},
                note("ppi.txt:1: 'protein_a protein_b' skipped as column titles (neither name appears again in the "
                     "file); --ppi-format pairs reads it as a pair")),
        // Near miss: title-like names that stand again in the file are proteins.
        read_as("title_like_names_that_are_proteins", {{"ppi.txt", "node1 node2\n" + kPpi + "node1 A\nnode2 Y1\n"}},
                {}, warning("go.txt: 2 of 17 proteins of the network have no annotation"),
                {{"ppi.txt", "node1 node2\n" + kPpi + "node1 A\nnode2 Y1\n"}}, {"--ppi-format", "pairs"}),

        // A GAF without a version line (GAF 1.0).
        read_as("gaf_without_version_line", {{"go.txt", "!generated by hand\n" + gaf_of(kGo)}}, {},
                note(kGafLine + "; told by its rows (15 to 17 tab-separated columns, a GO id in column 5) as it has "
                                "no !gaf-version line; --go-format pairs reads it as pairs")),
        // Forced as pairs: 15 rows of 9 words (the three empty columns are
        // no words), an odd count: the error says what the rows are.
        refused("gaf_without_version_line_forced_pairs", {{"go.txt", gaf_of(kGo)}}, {"--go-format", "pairs"},
                "go.txt:15: dangling token 'SGD' (the file must hold whole protein-term pairs; 15 of 15 lines are "
                "GAF rows, tab-separated with a GO id in column 5 (first: line 1): --go-format gaf reads the file "
                "as GAF)"),
        // Term first, protein second.
        refused("go_columns_swapped", {{"go.txt", kSwappedGo}}, {},
                "go.txt: column 1 holds GO ids and column 2 protein names (15 of 15 lines, such as 'GO:0005634 A'; "
                "15 of them name a protein of the network): the columns are swapped; write each line as protein, "
                "then term (awk '{print $2, $1}' swaps them)"),
        // Near miss: a protein named like a term, annotated as usual.
        read_as("go_file_with_protein_named_like_a_term",
                {{"ppi.txt", kPpiWithTermName}, {"go.txt", kGo + "GO:0000001 GO:0005634\n"}}, {}, "",
                {{"ppi.txt", kPpiWithTermName}, {"go.txt", kGo + "GO:0000001 GO:0005634\n"}},
                {"--ppi-format", "pairs", "--go-format", "pairs"}),

        // Names that do not meet the network's, and why.
        warned("go_names_of_another_case", {{"go.txt", each_pair(kGo, [](const std::string& p, const std::string& t, int) {
                                                  std::string lower = p;
                                                  for (char& c : lower) c = static_cast<char>(std::tolower(c));
                                                  return lower + " " + t + "\n";
                                              })}},
               {},
               warning("go.txt: 15 of 15 proteins of the network have no annotation; 15 of 15 annotation rows name "
                       "no protein of the network: 15 names match a protein of the network only when case is ignored "
                       "('a' is 'A' there): names are compared byte for byte, so write them as the network does")),
        warned("go_names_of_another_kind",
               {{"ppi.txt", "YAL001C YAL002W\nYAL001C YAL003W\nYAL002W YAL003W\n"},
                {"go.txt", "P12345 GO:0005634\nQ9Z2D6 GO:0005634\nYAL001C GO:0005737\n"},
                {"truecomplex.txt", "P12345 Q9Z2D6\n"}},
               {},
               warning("go.txt: 2 of 3 proteins of the network have no annotation; 2 of 3 annotation rows name no "
                       "protein of the network: the GO file's names look like UniProt accessions ('P12345') and the "
                       "network's like yeast systematic names ('YAL001C'): use --aliases, or --id for BioGRID") +
                   warning("truecomplex.txt: 2 of 2 reference names are not proteins of the network: the reference "
                           "file's names look like UniProt accessions ('P12345') and the network's like yeast "
                           "systematic names ('YAL001C'): use --aliases, or --id for BioGRID")),
        warned("gaf_of_another_taxon", {{"go.txt", "!gaf-version: 2.0\n" + gaf_of(kGo)}}, {"--taxon", "4932"},
               note("go.txt: read as GAF 2.0: 15 rows, 15 dropped by --taxon; 0 annotation pairs (protein from "
                    "column 2: 0, column 3: 0, column 11: 0), 0 rows name no protein of the network") +
                   warning("go.txt: 15 of 15 proteins of the network have no annotation; the GAF's rows are taxon "
                           "559292 (15 rows); --taxon 4932 kept none")),

        warned("gaf_of_another_organism",
               {{"go.txt", "!gaf-version: 2.2\n" + gaf_row("MGI:1", "GO:0005634", "taxon:10090") +
                               gaf_row("MGI:2", "GO:0005737", "taxon:10090")}},
               {},
               note("go.txt: read as GAF 2.2: 2 rows; 0 annotation pairs (protein from column 2: 0, column 3: 0, "
                    "column 11: 0), 2 rows name no protein of the network") +
                   warning("go.txt: 15 of 15 proteins of the network have no annotation; 2 of 2 annotation rows "
                           "name no protein of the network: its rows are taxon 10090 (2 rows): a GAF of another "
                           "organism?")),

        // Bare CR line ends, in every reader.
        read_as("reference_with_cr_line_ends", {{"truecomplex.txt", replaced(kReference, '\n', '\r')}}, {}, ""),
        read_as("gaf_with_cr_line_ends", {{"go.txt", replaced("!gaf-version: 2.0\n" + gaf_of(kGo), '\n', '\r')}}, {},
                note("go.txt: read as GAF 2.0: 15 rows; 15 annotation pairs (protein from column 2: 15, column 3: 0, "
                     "column 11: 0), 0 rows name no protein of the network")),
        read_as("all_three_with_cr_line_ends",
                {{"ppi.txt", replaced(kPpi, '\n', '\r')},
                 {"go.txt", replaced(kGo, '\n', '\r')},
                 {"truecomplex.txt", replaced(kReference, '\n', '\r')}},
                {}, ""),

        // A missing input named on the command line is an error; only the
        // default reference file may be absent.
        refused("reference_name_mistyped", {}, {"--reference", "truecomplexes.txt"},
                "cannot read 'truecomplexes.txt': No such file or directory (--reference names a file that must "
                "exist; without --reference, a missing truecomplex.txt means no references)"),
        read_as("reference_named_as_the_default", {}, {"--reference", "truecomplex.txt"}, ""),
    };
    return table;
}

class FileShapes : public testing::TestWithParam<ShapeCase> {};

Outcome run_on(const Files& files, const std::vector<std::string>& args, const ScratchDir& scratch,
               const std::string& name, std::string* results) {
    const fs::path work = scratch.make(name);
    Files all = {{"ppi.txt", kPpi}, {"go.txt", kGo}, {"truecomplex.txt", kReference}};
    for (const auto& [file, content] : files) all[file] = content;
    for (const auto& [file, content] : all) write_bytes(work / file, content);
    Outcome outcome = run_binary(work, args);
    if (results) *results = fs::exists(work / "results.txt") ? read_bytes(work / "results.txt") : "(none)";
    return outcome;
}

TEST_P(FileShapes, ReadAsMeantOrRefusedWithTheCause) {
    const ShapeCase& c = GetParam();
    ScratchDir scratch;
    std::string results;
    const Outcome run = run_on(c.files, c.args, scratch, "run", &results);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.status != 0) {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(results, "(none)");
        return;
    }
    if (!c.compared) return;
    std::string corrected_results;
    const Outcome corrected = run_on(c.corrected, c.corrected_args, scratch, "corrected", &corrected_results);
    ASSERT_EQ(corrected.status, 0) << corrected.err;
    EXPECT_EQ(run.out, corrected.out);
    EXPECT_EQ(results, corrected_results);
    EXPECT_NE(results, "(none)");
}

INSTANTIATE_TEST_SUITE_P(Mistakes, FileShapes, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.label; });

// The weights of a weighted list stay with the network: one per adjacency
// entry, the largest where a pair repeats (in either order).
TEST(WeightedEdgeList, KeepsTheLargestWeightOfEachPair) {
    const std::string text = "A B 0.5\nB A 0.9\nA C 1e-3\nC C -2\nB A 0.7\n";
    const ppi::ShapedPairs shaped = ppi::shape_of_pairs(text);
    ASSERT_EQ(shaped.shape, ppi::PairShape::weighted);
    ppi::Network network = ppi::network_from_pairs(shaped.pairs);
    ppi::attach_pair_weights(network, shaped.pairs, shaped.weights);
    // Ids: A 0, B 1, C 2. Rows: A {B, C}, B {A}, C {A, C}.
    EXPECT_EQ(network.neighbours, (std::vector<ppi::ProteinId>{1, 2, 0, 0, 2}));
    EXPECT_EQ(network.weights, (std::vector<double>{0.9, 1e-3, 0.9, 1e-3, -2.0}));
}

// Random weighted lists and CSV files, with and without titles, CR LF or
// LF: each is recognised, and its network, weights included, is the one the
// plain loader builds from the same pairs one per line (the fuzz check).
TEST(PairShape, RandomShapedFilesReadAsTheirPairs) {
    std::mt19937 random(20261213);
    const char* const separators[] = {" ", "\t", ",", ", "};
    for (int round = 0; round < 300; ++round) {
        const std::string separator = separators[random() % 4];
        const bool comma = separator.find(',') != std::string::npos;
        const bool weighted = !comma || random() % 2 == 0;
        const bool titled = random() % 3 == 0;
        const std::string end = random() % 2 ? "\r\n" : "\n";
        std::string text;
        if (titled) text += "protein_a" + separator + "protein_b" + (weighted ? separator + "score" : "") + end;
        const int lines = 1 + static_cast<int>(random() % 40);
        for (int line = 0; line < lines; ++line) {
            text += "P" + std::to_string(random() % 12) + separator + "P" + std::to_string(random() % 12);
            if (weighted) text += separator + std::to_string(static_cast<int>(random() % 2001) - 1000) + "e-3";
            text += end;
            if (random() % 10 == 0) text += end;  // a blank line
        }
        const ppi::ShapedPairs shaped = ppi::shape_of_pairs(text);
        const ppi::PairShape expected = comma ? (weighted ? ppi::PairShape::csv_weighted : ppi::PairShape::csv)
                                              : ppi::PairShape::weighted;
        ASSERT_EQ(shaped.shape, expected) << text;
        EXPECT_EQ(shaped.header, titled) << text;
        EXPECT_EQ(shaped.pairs.size(), static_cast<std::size_t>(lines)) << text;
        EXPECT_NO_THROW(ppi::fuzz::check_shape_reader({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
            << text;
    }
}

// The plain shape costs a look at the first line: a file whose first line
// holds two names is plain whatever follows.
TEST(PairShape, FirstLineOfTwoNamesIsPlain) {
    EXPECT_EQ(ppi::shape_of_pairs("A B\nC,D\nE F 1\n").shape, ppi::PairShape::plain);
    EXPECT_EQ(ppi::shape_of_pairs("").shape, ppi::PairShape::plain);
    EXPECT_EQ(ppi::shape_of_pairs("\n \n").shape, ppi::PairShape::plain);
    // Titles: words of the list, with a, b, 1 or 2 and separators; nothing else.
    EXPECT_TRUE(ppi::shape_of_pairs("#Protein1 Protein2\nA B\n").header);
    EXPECT_TRUE(ppi::shape_of_pairs("uniprot_id_a UniProt-ID-B\nA B\n").header);
    EXPECT_FALSE(ppi::shape_of_pairs("proteinase proteinb\nA B\n").header);
    EXPECT_FALSE(ppi::shape_of_pairs("a b\nA B\n").header);
    EXPECT_FALSE(ppi::shape_of_pairs("gene_a gene_b\n").header);  // no pair after it: not read as titles
    // A third field that is no finite number is no weight.
    EXPECT_EQ(ppi::shape_of_pairs("A B nan\nC D 1\n").shape, ppi::PairShape::plain);
    EXPECT_EQ(ppi::shape_of_pairs("A B 1\nC D inf\n").shape, ppi::PairShape::plain);
    EXPECT_EQ(ppi::shape_of_pairs("A,B\nC,D,1\n").shape, ppi::PairShape::plain);
    EXPECT_EQ(ppi::shape_of_pairs("A,B\nC D,E\n").shape, ppi::PairShape::plain);
}

// The record of a run lists every option that changes what was read or
// computed, defaults included.
TEST(OptionsInForce, JsonAndReportListTheReadingOptions) {
    ScratchDir scratch;
    const fs::path work = scratch.make("run");
    write_bytes(work / "ppi.txt", kPpi);
    write_bytes(work / "go.txt", "!gaf-version: 2.0\n" + gaf_of(kGo));
    write_bytes(work / "truecomplex.txt", kReference);
    write_bytes(work / "aliases.tsv", "a\tA\n");
    const Outcome run = run_binary(work, {"-q", "--json", "run.json", "--report", "run.html", "--taxon", "559292",
                                          "--evidence-exclude", "IEA,ND", "--aspect", "C,P", "--min-score", "700",
                                          "--aliases", "aliases.tsv", "--go-format", "gaf"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json options = nlohmann::json::parse(read_bytes(work / "run.json"))["options"];
    EXPECT_EQ(options["taxon"], "559292");
    EXPECT_EQ(options["evidence-exclude"], "IEA,ND");
    EXPECT_EQ(options["aspect"], "C,P");
    EXPECT_EQ(options["min-score"], 700);
    EXPECT_EQ(options["aliases"], "aliases.tsv");
    EXPECT_EQ(options["go-format"], "gaf");
    EXPECT_EQ(options["ppi-format"], "");
    EXPECT_EQ(options["reference-format"], "");
    EXPECT_EQ(options["alias-source"], "");
    EXPECT_EQ(options["id"], "");
    // A pair file offers no id columns: nothing was chosen.
    EXPECT_EQ(options["id-namespace"], "");
    EXPECT_EQ(options["reference-id"], "");
    EXPECT_EQ(options["all-interactions"], false);
    EXPECT_EQ(options["no-expanded"], false);
    EXPECT_EQ(options["keep-taxon-prefix"], false);
    EXPECT_EQ(options["max-input-size"], 4294967296ULL);
    EXPECT_EQ(options["report"], "run.html");
    const std::string page = read_bytes(work / "run.html");
    for (const char* shown : {"<code>--taxon 559292</code>", "<code>--evidence-exclude IEA,ND</code>",
                              "<code>--min-score 700</code>", "<code>--aliases aliases.tsv</code>",
                              "<code>--keep-taxon-prefix off</code>"}) {
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
    }
}

}  // namespace
