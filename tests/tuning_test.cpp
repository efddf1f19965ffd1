// Held-out tuning: the fold assignment, the grid table, the choice of a
// setting, and a one-setting grid against the plain run's metrics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "binary_runner.hpp"
#include "io/input_error.hpp"
#include "scratch_files.hpp"
#include "tuning/folds.hpp"
#include "tuning/grid.hpp"
#include "tuning/tune.hpp"

namespace ppi {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::run_binary;
using testing::ScratchDir;
using testing::write_bytes;

// Fold sizes may differ by at most one: 1001 references in 5 folds must come out as one fold of
// 201 and four of 200, and 7 in 2 as 4 and 3.
TEST(Folds, EveryReferenceInOneFoldOfEvenSizeAndTheSameForASeed) {
    for (std::size_t count : {5u, 7u, 408u, 1001u}) {
        for (std::uint32_t folds : {2u, 5u}) {
            const std::vector<std::uint32_t> fold_of = assign_folds(count, folds, 42);
            ASSERT_EQ(fold_of.size(), count);
            std::vector<std::size_t> sizes(folds, 0);
            for (std::uint32_t fold : fold_of) {
                // The bound is checked before the count so that ++sizes[fold] never indexes past
                // the vector when a fold number is out of range.
                ASSERT_LT(fold, folds);
                ++sizes[fold];
            }
            const auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
            EXPECT_LE(*most - *least, 1u) << count << " in " << folds;
            // A second call with the same seed must give the same vector, element for element.
            EXPECT_EQ(assign_folds(count, folds, 42), fold_of);
        }
    }
    // Another seed deals otherwise, and the deal is no plain round robin.
    const std::vector<std::uint32_t> first = assign_folds(408, 5, 1);
    EXPECT_NE(assign_folds(408, 5, 2), first);
    std::vector<std::uint32_t> round_robin(408);
    for (std::size_t r = 0; r < round_robin.size(); ++r) round_robin[r] = static_cast<std::uint32_t>(r % 5);
    EXPECT_NE(first, round_robin);
}

// The pairwise loop makes 180*179/2 = 16110 comparisons through TuningSetting's operator==, so any
// two equal settings are reported with both indices.
TEST(Grid, DefaultGridStartsWithTheProgramsSettingAndHoldsNoRepeat) {
    const std::vector<TuningSetting> grid = default_grid();
    ASSERT_EQ(grid.size(), 180u);
    EXPECT_TRUE(grid.front() == TuningSetting{});
    for (std::size_t a = 0; a < grid.size(); ++a) {
        for (std::size_t b = a + 1; b < grid.size(); ++b) EXPECT_FALSE(grid[a] == grid[b]) << a << " " << b;
    }
}

TEST(Grid, TablesAndTheirErrors) {
    // The '#' line and the blank line are skipped, and the trailing "\r\n" is read like "\n", so
    // only the two setting lines become settings.
    const std::vector<TuningSetting> read =
        parse_grid("# my settings\nmin_degree\texponents\tunique_annotations\n6\t1,0.05\tyes\n\n4\t0.8,0.2\tno\r\n",
                   "grid.tsv");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0] == (TuningSetting{DetectionSettings{6, Exponents{1.0, 0.05}}, true}));
    // The row 4, 0.8,0.2, no equals a default-constructed setting, which is why the default
    // command lines further down spell out --min-degree 4 --exponents 0.8,0.2.
    EXPECT_TRUE(read[1] == TuningSetting{});
    // A column left out keeps the default.
    const std::vector<TuningSetting> degrees = parse_grid("min_degree\n5\n9\n", "g");
    ASSERT_EQ(degrees.size(), 2u);
    EXPECT_TRUE(degrees[1] == (TuningSetting{DetectionSettings{9, Exponents{}}, false}));
    // setting_arguments always writes degree and exponents, and writes a yes flag as a bare option
    // with no value.
    EXPECT_EQ(setting_arguments(read[0]),
              (std::vector<std::string>{"--min-degree", "6", "--exponents", "1,0.05", "--unique-annotations"}));
    // Columns may come in any order. A split_pieces yes adds --split-pieces and --min-size 3 after
    // the default degree and exponents.
    const std::vector<TuningSetting> pieces = parse_grid("split_pieces\tmin_degree\nyes\t5\n", "g");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(setting_arguments(pieces[0]), (std::vector<std::string>{"--min-degree", "5", "--exponents", "0.8,0.2",
                                                                      "--split-pieces", "--min-size", "3"}));

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"degree\n4\n", "g.tsv:1: unknown column 'degree' (the columns are min_degree, exponents, unique_annotations and split_pieces)"},
        {"split_pieces\n2\n", "g.tsv:2: split_pieces '2' is not yes or no"},
        {"min_degree\texponents\n4\n", "g.tsv:2: 1 cells where the header names 2"},
        {"min_degree\n0\n", "g.tsv:2: min_degree '0' is not a whole number of at least 1"},
        {"exponents\n0.8\n", "g.tsv:2: exponents '0.8' are not two numbers of at least 0 separated by a comma, such as 0.8,0.2"},
        {"exponents\n-1,0.2\n", "g.tsv:2: exponents '-1,0.2' are not two numbers of at least 0 separated by a comma, such as 0.8,0.2"},
        {"unique_annotations\nmaybe\n", "g.tsv:2: unique_annotations 'maybe' is not yes or no"},
        {"min_degree\n", "g.tsv: no settings (a header line, then one setting per line)"},
    };
    for (const Case& c : cases) {
        try {
            (void)parse_grid(c.text, "g.tsv");
            // Reached only when parse_grid returns instead of throwing.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST(Grid, BestSettingIsTheHighestEarliestNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ties go to the earlier index, so 0.3 at index 1 beats 0.3 at index 2. A NaN never beats a
    // number, and when every score is NaN the answer is index 0.
    EXPECT_EQ(best_setting({0.1, 0.3, 0.3, 0.2}, 4), 1u);
    EXPECT_EQ(best_setting({nan, 0.0, nan}, 3), 1u);
    EXPECT_EQ(best_setting({nan, nan}, 2), 0u);
    // Settings past the choosable ones never win.
    EXPECT_EQ(best_setting({0.1, 0.2, 0.9}, 2), 1u);
}

// The key is matched with its tab, so "na_f" would not match a "na_f_measure" line. When no line
// has the key, "absent" is returned, which cannot equal a metric from the tuning table.
std::string metric_of(const std::string& metrics, const std::string& key) {
    std::istringstream lines(metrics);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(key + "\t")) return line.substr(key.size() + 1);
    }
    return "absent";
}

// Tuning over a grid of one setting scores, on all references, exactly what
// --metrics gives for a plain run with that setting; the ready command line
// names it.
TEST(Tune, OneSettingGridEqualsThePlainRunsMetrics) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    const fs::path examples = fs::path(PPI_SOURCE_DIR) / "examples";
    // Both runs execute in work and read these default file names; truecomplex.txt supplies the
    // reference complexes that tuning scores against.
    for (const char* name : {"ppi.txt", "go.txt", "truecomplex.txt"}) fs::copy_file(examples / name, work / name);
    struct Case {
        const char* grid;
        std::vector<std::string> run_options;
        const char* metric;
        const char* key;
    };
    // Each case holds the one-line grid, the plain run's equivalent options, the name given to
    // --metric, and the key that metric has in the --metrics file (na_f is written as
    // na_f_measure).
    const Case cases[] = {
        {"min_degree\texponents\tunique_annotations\n4\t0.8,0.2\tno\n", {}, "na_f", "na_f_measure"},
        {"min_degree\texponents\tunique_annotations\n6\t1,0.05\tyes\n",
         {"--min-degree", "6", "--exponents", "1,0.05", "--unique-annotations"}, "mmr", "mmr"},
        {"min_degree\texponents\n3\t1,0\n", {"--min-degree", "3", "--exponents", "1,0"}, "accuracy", "accuracy"},
        {"split_pieces\tunique_annotations\nyes\tyes\n",
         {"--min-degree", "4", "--exponents", "0.8,0.2", "--unique-annotations", "--split-pieces", "--min-size", "3"},
         "na_f", "na_f_measure"},
    };
    for (const Case& c : cases) {
        write_bytes(work / "grid.tsv", c.grid);
        const testing::Outcome tuned =
            run_binary(work, {"tune", "--grid", "grid.tsv", "--metric", c.metric, "-j", "2", "--no-warnings"});
        ASSERT_EQ(tuned.status, 0) << tuned.err;
        std::vector<std::string> plain_args = {"-q", "--no-warnings", "--metrics", "plain.metrics"};
        // The setting's options are appended so the plain run uses exactly the grid's single
        // setting. An empty list leaves the program's defaults.
        plain_args.insert(plain_args.end(), c.run_options.begin(), c.run_options.end());
        const testing::Outcome plain = run_binary(work, plain_args);
        ASSERT_EQ(plain.status, 0) << plain.err;
        const std::string expected = metric_of(read_bytes(work / "plain.metrics"), c.key);

        // tuning.tsv holds a header, then one row per setting. The first cell is the setting's
        // number, counted from 1, and the seventh cell holds its score on all references, compared
        // as text with the plain run's value.
        std::istringstream rows(read_bytes(work / "tuning.tsv"));
        std::string header;
        std::string row;
        std::getline(rows, header);
        std::getline(rows, row);
        std::vector<std::string> cells;
        std::istringstream split(row);
        for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
        ASSERT_GE(cells.size(), 7u) << row;
        EXPECT_EQ(cells[0], "1");
        EXPECT_EQ(cells[6], expected) << c.grid;
        // The printed best score must be the same text as the plain metric, labelled as in-sample.
        EXPECT_NE(tuned.out.find("best on all references (in-sample, so optimistic): " + expected), std::string::npos)
            << tuned.out;
        std::string command = "command: ppi-complexes --no-warnings";
        // For the first case, whose run_options are empty, the expected command spells out the
        // defaults, because the printed command always names degree and exponents.
        const std::vector<std::string> setting =
            c.run_options.empty() ? std::vector<std::string>{"--min-degree", "4", "--exponents", "0.8,0.2"}
                                  : c.run_options;
        for (const std::string& word : setting) command += " " + word;
        // The trailing newline ensures the command ends after the setting's words, with nothing
        // appended.
        EXPECT_NE(tuned.out.find(command + "\n"), std::string::npos) << tuned.out;
    }
}

TEST(Tune, UsageErrorsAndAMissingReference) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    const fs::path examples = fs::path(PPI_SOURCE_DIR) / "examples";
    // truecomplex.txt is left out on purpose, so the bare tune case fails for lack of reference
    // complexes.
    for (const char* name : {"ppi.txt", "go.txt"}) fs::copy_file(examples / name, work / name);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
    };
    const char* hint = "Try 'ppi-complexes tune --help' for more information.\n";
    // Usage errors exit with status 2 and are followed by the help hint; the missing reference
    // exits with 1 and has no hint.
    const Case cases[] = {
        {{"tune", "--exponents", "1,0"}, 2,
         "ppi-complexes: tune: option '--exponents' is a dimension of the grid; give the settings in --grid FILE\n"},
        {{"tune", "--folds", "1"}, 2, "ppi-complexes: tune: invalid value '1' for option '--folds' (a whole number from 2 to 1000)\n"},
        {{"tune", "--metric=f1"}, 2, "ppi-complexes: tune: invalid value 'f1' for option '--metric' (na_f, accuracy or mmr)\n"},
        {{"tune", "--tsv", "t.tsv"}, 2,
         "ppi-complexes: tune: option '--tsv' is not taken here: tune writes its table (--tuning FILE)\n"},
        {{"tune", "--grid"}, 2, "ppi-complexes: tune: option '--grid' needs a value\n"},
        {{"tune"}, 1, "ppi-complexes: truecomplex.txt: tune needs reference complexes to score the settings against\n"},
    };
    for (const Case& c : cases) {
        const testing::Outcome outcome = run_binary(work, c.args);
        EXPECT_EQ(outcome.status, c.status) << c.error;
        EXPECT_EQ(outcome.err, std::string(c.error) + (c.status == 2 ? hint : "")) << c.args[1];
        // Every failure, whether usage or input, must leave stdout empty and write no tuning.tsv.
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(work / "tuning.tsv"));
    }
}

}  // namespace
}  // namespace ppi
