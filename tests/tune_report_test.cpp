// The page of `tune --report`: a heat-map cell per setting with its figure
// and command line, the chosen setting's complexes exactly as a run of its
// command line shows them, escaping, and the table and page written together
// or not at all. What a browser shows is checked in tests/browser/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "binary_runner.hpp"
#include "export/html_heat_map.hpp"
#include "scratch_files.hpp"

namespace ppi {
namespace {

namespace fs = std::filesystem;
using testing::copy_example;
using testing::count_of;
using testing::EnvironmentVariable;
using testing::Outcome;
using testing::read_bytes;
using testing::run_binary;
using testing::ScratchDir;
using testing::write_bytes;

constexpr const char* kEpoch = "1765584000";

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) return "no " + from;
    const std::size_t end = text.find(to, start);
    return end == std::string::npos ? "no " + to : text.substr(start, end - start);
}

std::vector<std::vector<std::string>> tsv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& row = rows.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) row.push_back(cell);
    }
    return rows;
}

// Six settings over three panels (one combination is absent), one of
// them the program's default, and the tooltips' commands as a run reads them.
constexpr const char* kGrid =
    "min_degree\texponents\tunique_annotations\tsplit_pieces\n"
    "4\t0.8,0.2\tno\tno\n"
    "3\t0.8,0.2\tno\tno\n"
    "5\t1,0\tno\tno\n"
    "4\t1,0\tno\tno\n"
    "6\t1,0.05\tno\tyes\n"
    "4\t1,0\tyes\tyes\n";

// Names of the example's commonest GO terms, which the page shows too.
constexpr const char* kTermNames =
    "format-version: 1.2\n\n[Term]\nid: GO:0005634\nname: nucleus\n\n[Term]\nid: GO:0005737\nname: cytoplasm\n\n"
    "[Term]\nid: GO:0005739\nname: mitochondrion\n\n[Term]\nid: GO:0005730\nname: nucleolus\n\n"
    "[Term]\nid: GO:0006364\nname: rRNA processing\n";

TEST(TuneReport, ACellPerSettingAndTheChosenComplexesAsTheirOwnRunShowsThem) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    copy_example(work);
    write_bytes(work / "grid.tsv", kGrid);
    write_bytes(work / "go.obo", kTermNames);
    const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", kEpoch);
    const Outcome tuned = run_binary(work, {"tune", "--grid", "grid.tsv", "--report", "tune.html", "-j", "2",
                                            "--no-warnings", "--go-names", "go.obo"});
    ASSERT_EQ(tuned.status, 0) << tuned.err;
    EXPECT_NE(tuned.out.find("table: tuning.tsv\nreport: tune.html\n"), std::string::npos) << tuned.out;
    const std::string page = read_bytes(work / "tune.html");

    // One cell per row of the table, each with its figure to three decimals
    // and its whole command line first in its tooltip.
    const auto rows = tsv_rows(read_bytes(work / "tuning.tsv"));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(count_of(page, "<g class=\"cell"), 6u);
    EXPECT_EQ(count_of(page, "<svg class=\"chart heat\""), 4u);  // the legend and three panels
    EXPECT_EQ(count_of(page, "<g class=\"cell best\"") + count_of(page, "<g class=\"cell fold best\""), 1u);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        std::string command =
            "ppi-complexes --no-warnings --go-names go.obo --min-degree " + row[1] + " --exponents " + row[2];
        if (row[3] == "yes") command += " --unique-annotations";
        if (row[4] == "yes") command += " --split-pieces --min-size 3";
        const std::size_t title = page.find("<title>" + command + "\n");
        ASSERT_NE(title, std::string::npos) << command;
        char shown[32];
        std::snprintf(shown, sizeof shown, ">%.3f</text></g>", std::stod(row[6]));
        EXPECT_EQ(page.find("</g>", title), page.find(shown, title) + std::string(shown).size() - 4) << command;
        EXPECT_NE(page.find("\n" + row[5] + " complexes", title), std::string::npos) << command;
        const bool best = row.back() == "yes";
        const std::size_t cell = page.rfind("<g class=\"cell", title);
        EXPECT_EQ(page.substr(cell, page.find('>', cell) - cell).ends_with("best\""), best) << command;
        if (best) {
            EXPECT_NE(tuned.out.find("command: " + command + "\n"), std::string::npos) << tuned.out;
            // The chosen setting's complexes: what its own run's report shows, byte for byte.
            std::vector<std::string> plain = {"-q", "--report", "plain.html", "--no-warnings"};
            std::istringstream words(command.substr(std::string("ppi-complexes ").size()));
            for (std::string word; words >> word;) plain.push_back(word);
            const Outcome run = run_binary(work, plain);
            ASSERT_EQ(run.status, 0) << run.err;
            const std::string own = between(read_bytes(work / "plain.html"), "<section id=\"complexes\">", "</main>");
            EXPECT_GT(own.size(), 1000u);
            EXPECT_NE(own.find("<span class=\"term-name\">"), std::string::npos);
            EXPECT_EQ(between(page, "<section id=\"complexes\">", "</main>"), own);
        }
    }
    // The program's default setting is in the grid and in the summary.
    EXPECT_NE(page.find("<dt title=\"the program&#39;s default setting on the same folds, for comparison\">default "
                        "setting</dt>"),
              std::string::npos);
    // Reproducible with SOURCE_DATE_EPOCH: a second run writes the same bytes.
    EXPECT_NE(page.find("2025-12-13 00:00:00 UTC"), std::string::npos);
    const fs::path again = scratch.make("again");
    copy_example(again);
    write_bytes(again / "grid.tsv", kGrid);
    write_bytes(again / "go.obo", kTermNames);
    ASSERT_EQ(run_binary(again, {"tune", "--grid", "grid.tsv", "--report", "tune.html", "-j", "2", "--no-warnings",
                                 "--go-names", "go.obo"})
                  .status,
              0);
    EXPECT_EQ(read_bytes(again / "tune.html"), page);
}

TEST(TuneReport, NamesAndPathsFromTheInputsStayText) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    // A clique whose members are markup, in a file whose name is markup.
    const std::vector<std::string> clique = {"P1", "P2", "P3", "<img/src=x/onerror=alert(1)>",
                                             "</script><script>alert(1)</script>"};
    std::string ppi, go;
    for (std::size_t a = 0; a < clique.size(); ++a) {
        for (std::size_t b = a + 1; b < clique.size(); ++b) ppi += clique[a] + " " + clique[b] + "\n";
        go += clique[a] + " GO:0005634\n";
    }
    write_bytes(work / "<b>x.txt", ppi);
    write_bytes(work / "go.txt", go);
    write_bytes(work / "truecomplex.txt", "P1 P2 </script><script>alert(1)</script>\nP3 P1\n");
    write_bytes(work / "grid.tsv", "min_degree\n3\n4\n");
    const Outcome tuned = run_binary(
        work, {"tune", "--ppi", "<b>x.txt", "--grid", "grid.tsv", "--folds", "2", "--report", "tune.html", "--no-warnings"});
    ASSERT_EQ(tuned.status, 0) << tuned.err;
    const std::string page = read_bytes(work / "tune.html");
    EXPECT_EQ(count_of(page, "<script"), 2u);  // the chosen run's data and the page's own script
    EXPECT_EQ(count_of(page, "<img"), 0u);
    EXPECT_EQ(count_of(page, "<b>"), 0u);
    EXPECT_NE(page.find("&lt;img/src=x/onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("<title>ppi-complexes --ppi &#39;&lt;b&gt;x.txt&#39; --no-warnings --min-degree 3 "),
              std::string::npos);
}

// The page is an output like the table: both are written at the end, and a
// failure or a clash leaves neither.
TEST(TuneReport, ClashesAndFailuresLeaveNeitherTheTableNorThePage) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    copy_example(work);
    write_bytes(work / "grid.tsv", "min_degree\n4\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"--report", "tuning.tsv"}, 2,
         "ppi-complexes: --report 'tuning.tsv' is the same file as --output 'tuning.tsv'; each output needs a file "
         "of its own\n"},
        {{"--report", "ppi.txt"}, 2, "ppi-complexes: --report 'ppi.txt' is the same file as --ppi 'ppi.txt'; an output may not replace an "
         "input\n"},
        {{"--report", "missing/tune.html"}, 1,
         "ppi-complexes: cannot write 'missing/tune.html': No such file or directory\n"},
        {{"--report"}, 2,
         "ppi-complexes: tune: option '--report' needs a value\nTry 'ppi-complexes tune --help' for more "
         "information.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"tune", "--grid", "grid.tsv", "--no-warnings"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = run_binary(work, args);
        EXPECT_EQ(outcome.status, c.status) << c.args[0];
        EXPECT_EQ(outcome.err, c.error);
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(work / "tuning.tsv"));
        EXPECT_FALSE(fs::exists(work / "missing"));
    }
    // A bad SOURCE_DATE_EPOCH is refused before anything is read or written.
    const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", "yesterday");
    const Outcome dated = run_binary(work, {"tune", "--grid", "grid.tsv", "--report", "tune.html"});
    EXPECT_EQ(dated.status, 1);
    EXPECT_EQ(dated.err, "ppi-complexes: SOURCE_DATE_EPOCH: not a whole number of seconds since 1970: 'yesterday'\n");
    EXPECT_FALSE(fs::exists(work / "tuning.tsv"));
    EXPECT_FALSE(fs::exists(work / "tune.html"));
}

TEST(HeatMap, ColoursSpanTheRampAndCellsShowTheirFigures) {
    const HeatScale scale{0.5, 1.5};
    struct Case {
        double value;
        const char* colour;
    };
    // The ramp's stops, its ends beyond the scale, and three quarters between
    // two stops (213.25, 223.5 and 52.25 rounded).
    const Case cases[] = {{0.5, "#440154"}, {0.75, "#3b528b"}, {1.0, "#21918c"}, {1.25, "#5ec962"},
                          {1.5, "#fde725"}, {-1.0, "#440154"}, {7.0, "#fde725"}, {1.4375, "#d5e034"}};
    for (const Case& c : cases) EXPECT_EQ(heat_colour(c.value, scale), c.colour) << c.value;
    // Every figure equal: the scale is one point, drawn at its high end.
    EXPECT_EQ(heat_colour(0.5, HeatScale{0.5, 0.5}), "#fde725");

    const std::string map = heat_map("t", "rows", {"a", "<b>"}, "columns", {"1", "2"},
                                     {{0, 0, 0.1, "low", ""}, {1, 1, std::nan(""), "none & \"more\"", "best"}}, scale);
    EXPECT_EQ(count_of(map, "<g class=\"cell"), 2u);
    EXPECT_NE(map.find("<g class=\"cell\"><title>low</title><rect x=\"96.0\" y=\"44.0\" width=\"50.0\" height=\"26.0\" "
                       "fill=\"#440154\"/><text x=\"121.0\" y=\"61.0\" text-anchor=\"middle\" class=\"on-dark\">0.100"
                       "</text></g>"),
              std::string::npos)
        << map;
    EXPECT_NE(map.find("<g class=\"cell best\"><title>none &amp; &quot;more&quot;</title><rect x=\"148.0\" y=\"72.0\" "
                       "width=\"50.0\" height=\"26.0\" fill=\"#e4e7e9\"/><text x=\"173.0\" y=\"89.0\" "
                       "text-anchor=\"middle\">NA</text></g>"),
              std::string::npos)
        << map;
    EXPECT_NE(map.find(">&lt;b&gt;</text>"), std::string::npos);
}

}  // namespace
}  // namespace ppi
