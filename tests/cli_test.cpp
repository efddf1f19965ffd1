// The command line: option parsing on its own, then the built binary run in
// fresh temporary directories on small inputs written here.
//
// The fixture network: a 5-clique A..E whose members each have one more
// partner (F..J, degree 1), so A..E have degree 5 and form group 0; and a
// 5-clique Y1..Y5 of degree 4, group 1. Every protein carries one term (A..E
// T1, F..J T4, Y1..Y5 T9), so every list of clique members has GO overlap 1
// and modularity rises with every member: both cliques grow whole, without
// outliers. Complex 0: inside 5*4 = 20 over degrees 5*5 = 25, modularity 0.8,
// objective 0.8^0.8. Complex 1: 20/20, everything 1.
// With "A T1" twice, T1 weighs 2*1*1*1*1 = 2 over the smallest pair count 1:
// overlap 2 for every list with A (1 without it). The factor 2^0.2 = 1.149
// stays below the smallest modularity factor of a growth step, (4/3)^0.8 =
// 1.259, so the cliques still grow whole; objective 0.8^0.8 * 2^0.2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "binary_runner.hpp"
#include "scratch_devices.hpp"
#include "network/line_shape.hpp"
#include "network/loader.hpp"
#include "evaluation/evaluation.hpp"
#include "evaluation/metrics.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::CommandLine;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

// ---------------------------------------------------------------- parsing

CommandLine parse(std::vector<const char*> args) { return ppi::parse_command_line(args); }

// Without arguments the action is run with the fixed file names, no table or metrics path, the
// evaluation defaults, and messages and warnings on.
TEST(ParseCommandLine, NoArgumentsGiveTheFixedNames) {
    const CommandLine line = parse({});
    ASSERT_EQ(line.action, CommandLine::Action::run);
    EXPECT_EQ(line.options.ppi_path, "ppi.txt");
    EXPECT_EQ(line.options.go_path, "go.txt");
    EXPECT_EQ(line.options.reference_path, "truecomplex.txt");
    EXPECT_EQ(line.options.output_path, "results.txt");
    EXPECT_EQ(line.options.tsv_path, "");
    EXPECT_EQ(line.options.metrics_path, "");
    // An exact comparison: the default must be the very double that the literal 0.2 gives.
    EXPECT_EQ(line.options.metrics.na_threshold, 0.2);
    EXPECT_EQ(line.options.metrics.min_size, 1u);
    EXPECT_FALSE(line.options.metrics.reference_in_network);
    EXPECT_FALSE(line.options.quiet);
    EXPECT_TRUE(line.options.warnings);
    EXPECT_FALSE(line.options.unique_annotations);
}

TEST(ParseCommandLine, EveryOptionInLongForm) {
    // Every option appears once, mixing a separate value with the "--name=value" form. A lone "-"
    // is taken as the separate value of --metrics, while a separate value such as "-x.txt" is
    // refused, as the usage cases show.
    const CommandLine line =
        parse({"--ppi", "p.txt", "--go=g.txt", "--reference", "r.txt", "--output", "o.txt", "--tsv", "t.tsv",
               "--metrics", "-", "--na-threshold", "0.35", "--min-size=3", "--reference-in-network",
               "--unique-annotations", "--quiet", "--no-warnings"});
    ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
    EXPECT_EQ(line.options.ppi_path, "p.txt");
    EXPECT_EQ(line.options.go_path, "g.txt");
    EXPECT_EQ(line.options.reference_path, "r.txt");
    EXPECT_EQ(line.options.output_path, "o.txt");
    EXPECT_EQ(line.options.tsv_path, "t.tsv");
    EXPECT_EQ(line.options.metrics_path, "-");
    EXPECT_EQ(line.options.metrics.na_threshold, 0.35);
    EXPECT_EQ(line.options.metrics.min_size, 3u);
    EXPECT_TRUE(line.options.metrics.reference_in_network);
    EXPECT_TRUE(line.options.unique_annotations);
    EXPECT_TRUE(line.options.quiet);
    EXPECT_FALSE(line.options.warnings);
}

// In a cluster of short flags, the text after o is its value, as in "-qox.txt". When o ends the
// cluster, the next argument is the value.
TEST(ParseCommandLine, ShortFormsClusterAndTakeAttachedValues) {
    struct Case {
        std::vector<const char*> args;
        bool quiet;
        std::string output;
    };
    const Case cases[] = {
        {{"-q"}, true, "results.txt"},
        {{"-o", "x.txt"}, false, "x.txt"},
        {{"-ox.txt"}, false, "x.txt"},
        {{"-qo", "x.txt"}, true, "x.txt"},
        {{"-qox.txt"}, true, "x.txt"},
        {{"--output", "a.txt", "-o", "b.txt"}, false, "b.txt"},  // the last one wins
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        // The first argument names the case in a failure message.
        ASSERT_EQ(line.action, CommandLine::Action::run) << c.args[0] << ": " << line.error;
        EXPECT_EQ(line.options.quiet, c.quiet) << c.args[0];
        EXPECT_EQ(line.options.output_path, c.output) << c.args[0];
    }
}

// Attached values that begin with '-', and the last of a repeated long
// option, for the paths and the numbers alike.
TEST(ParseCommandLine, AttachedDashValuesAndTheLastRepeatWins) {
    struct Case {
        std::vector<const char*> args;
        std::string ppi;
        std::string tsv;
        std::size_t min_size;
        double threshold;
    };
    // Attached values keep a leading '-'. For each option the last occurrence wins, whichever form
    // it was written in.
    const Case cases[] = {
        {{"--ppi=-x.txt"}, "-x.txt", "", 1, 0.2},
        {{"--tsv=-"}, "ppi.txt", "-", 1, 0.2},
        {{"--ppi", "a.txt", "--ppi", "b.txt"}, "b.txt", "", 1, 0.2},
        {{"--ppi=a.txt", "--ppi=-b.txt"}, "-b.txt", "", 1, 0.2},
        {{"--tsv", "a.tsv", "--tsv=b.tsv"}, "ppi.txt", "b.tsv", 1, 0.2},
        {{"--min-size", "3", "--min-size=5"}, "ppi.txt", "", 5, 0.2},
        {{"--min-size=18446744073709551615"}, "ppi.txt", "", 18446744073709551615u, 0.2},  // the largest size
        {{"--na-threshold=0.5", "--na-threshold", "0.25"}, "ppi.txt", "", 1, 0.25},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        ASSERT_EQ(line.action, CommandLine::Action::run) << c.args[0] << ": " << line.error;
        EXPECT_EQ(line.options.ppi_path, c.ppi) << c.args[0];
        EXPECT_EQ(line.options.tsv_path, c.tsv) << c.args[0];
        EXPECT_EQ(line.options.metrics.min_size, c.min_size) << c.args[0];
        EXPECT_EQ(line.options.metrics.na_threshold, c.threshold) << c.args[0];
    }
}

// Both ends of the range are accepted, and exponent notation is read as a number.
TEST(ParseCommandLine, ThresholdBoundsAreInclusive) {
    EXPECT_EQ(parse({"--na-threshold", "0"}).options.metrics.na_threshold, 0.0);
    EXPECT_EQ(parse({"--na-threshold", "1"}).options.metrics.na_threshold, 1.0);
    EXPECT_EQ(parse({"--na-threshold", "1e-1"}).options.metrics.na_threshold, 0.1);
}

TEST(ParseCommandLine, DetectionSettings) {
    struct Case {
        std::vector<const char*> args;
        std::int32_t min_degree;
        double modularity_exponent;
        double overlap_exponent;
    };
    // The defaults are minimum degree 4 and exponents 0.8 for modularity and 0.2 for overlap. The
    // value of --exponents lists modularity first.
    const Case cases[] = {
        {{}, 4, 0.8, 0.2},
        {{"--min-degree", "1"}, 1, 0.8, 0.2},
        {{"--min-degree=10", "--exponents", "1,0.05"}, 10, 1.0, 0.05},
        {{"--exponents", "1,0"}, 4, 1.0, 0.0},
        {{"--exponents=0,0"}, 4, 0.0, 0.0},
        {{"--exponents=1e0,2.5"}, 4, 1.0, 2.5},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
        EXPECT_EQ(line.options.detection.min_degree, c.min_degree);
        EXPECT_EQ(line.options.detection.exponents.modularity, c.modularity_exponent);
        EXPECT_EQ(line.options.detection.exponents.overlap, c.overlap_exponent);
    }
}

TEST(ParseCommandLine, TaxonIsKeptAsWritten) {
    // The id is kept as text, and an empty string means none was given. The usage cases show the
    // spellings that are refused, such as a leading zero or a prefix.
    EXPECT_EQ(parse({}).options.taxon, "");
    EXPECT_EQ(parse({"--taxon", "559292"}).options.taxon, "559292");
    EXPECT_EQ(parse({"--taxon=9606", "--taxon", "4932"}).options.taxon, "4932");
}

TEST(ParseCommandLine, HelpAndVersionEndTheReading) {
    // Help and version end the reading: an unknown option after them is never seen, while one
    // before them is reported first. In -qh, the help is found inside a cluster.
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::help);
    EXPECT_EQ(parse({"-h"}).action, CommandLine::Action::help);
    EXPECT_EQ(parse({"-qh"}).action, CommandLine::Action::help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::version);
    EXPECT_EQ(parse({"--help", "--bogus"}).action, CommandLine::Action::help);
    EXPECT_EQ(parse({"--bogus", "--help"}).action, CommandLine::Action::usage_error);
}

// A usage case: the arguments and the one-line message, given without the program prefix and the
// hint line that the binary adds.
struct UsageCase {
    std::vector<const char*> args;
    const char* error;
};

// Shared by the parser test and the run of the binary.
const std::vector<UsageCase>& usage_cases() {
    // Built once and shared, so the parser and the binary are held to the same cases. Among the
    // rules: "--" ends the options, so anything after it is an argument; an option is never taken
    // as a value ("--ppi --quiet"); and an empty attached value counts as missing.
    static const std::vector<UsageCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--Quiet"}, "unknown option '--Quiet'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-qx"}, "unknown option '-x'"},
        {{"extra.txt"}, "unexpected argument 'extra.txt'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "--quiet"}, "unexpected argument '--quiet'"},
        {{"--ppi"}, "option '--ppi' needs a value"},
        {{"--ppi", "--quiet"}, "option '--ppi' needs a value"},
        {{"--tsv="}, "option '--tsv' needs a value"},
        {{"-o"}, "option '-o' needs a value"},
        {{"--metrics"}, "option '--metrics' needs a value"},
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"--na-threshold", "1.5"}, "invalid value '1.5' for option '--na-threshold' (a number from 0 to 1)"},
        {{"--na-threshold", "-0.5"}, "invalid value '-0.5' for option '--na-threshold' (a number from 0 to 1)"},
        {{"--na-threshold=nan"}, "invalid value 'nan' for option '--na-threshold' (a number from 0 to 1)"},
        {{"--na-threshold", "0.2x"}, "invalid value '0.2x' for option '--na-threshold' (a number from 0 to 1)"},
        {{"--na-threshold"}, "option '--na-threshold' needs a value"},
        {{"--min-size", "0"}, "invalid value '0' for option '--min-size' (a whole number, at least 1)"},
        {{"--min-size=2.5"}, "invalid value '2.5' for option '--min-size' (a whole number, at least 1)"},
        {{"--min-size", "-3"}, "invalid value '-3' for option '--min-size' (a whole number, at least 1)"},
        // One past the largest size: out of range, not wrapped or saturated.
        {{"--min-size=18446744073709551616"},
         "invalid value '18446744073709551616' for option '--min-size' (a whole number, at least 1)"},
        {{"--min-size", "99999999999999999999999"},
         "invalid value '99999999999999999999999' for option '--min-size' (a whole number, at least 1)"},
        // A file name that begins with '-' must be attached.
        {{"--ppi", "-x.txt"}, "option '--ppi' needs a value"},
        {{"--taxon"}, "option '--taxon' needs a value"},
        {{"--taxon", "--quiet"}, "option '--taxon' needs a value"},
        {{"--taxon=taxon:9606"}, "invalid value 'taxon:9606' for option '--taxon' (an NCBI taxon id such as 9606 or 559292)"},
        {{"--taxon", "09606"}, "invalid value '09606' for option '--taxon' (an NCBI taxon id such as 9606 or 559292)"},
        {{"--taxon", "Human"}, "invalid value 'Human' for option '--taxon' (an NCBI taxon id such as 9606 or 559292)"},
        {{"--min-degree", "0"}, "invalid value '0' for option '--min-degree' (a whole number, at least 1)"},
        {{"--min-degree", "-1"}, "invalid value '-1' for option '--min-degree' (a whole number, at least 1)"},
        {{"--min-degree", "4.5"}, "invalid value '4.5' for option '--min-degree' (a whole number, at least 1)"},
        {{"--min-degree", "x"}, "invalid value 'x' for option '--min-degree' (a whole number, at least 1)"},
        {{"--exponents=0.8"}, "invalid value '0.8' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=0.8,"}, "invalid value '0.8,' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=,0.2"}, "invalid value ',0.2' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=-1,0.2"}, "invalid value '-1,0.2' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=0.8,-0.2"}, "invalid value '0.8,-0.2' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=nan,0.2"}, "invalid value 'nan,0.2' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=inf,1"}, "invalid value 'inf,1' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=0.8,0.2,1"}, "invalid value '0.8,0.2,1' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents= 0.8,0.2"}, "invalid value ' 0.8,0.2' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
        {{"--exponents=0.8;0.2"}, "invalid value '0.8;0.2' for option '--exponents' (two numbers of at least 0 separated by a comma, such as 0.8,0.2)"},
    };
    return cases;
}

TEST(ParseCommandLine, UsageErrorsAreOneLine) {
    // Each case must give usage_error with exactly its message.
    for (const UsageCase& c : usage_cases()) {
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.action, CommandLine::Action::usage_error) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

// ---------------------------------------------------------------- line shape

TEST(OddPairLines, CountsLinesOfOneOrThreeNamesButNotBlankOnes) {
    struct Case {
        const char* text;
        std::size_t odd;
        std::size_t first;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"A B\nC D\n", 0, 0},
        {"A B\r\nC\tD", 0, 0},
        {"A B\n\n   \n\t\r\nC D\n", 0, 0},
        {"A\nB C D\n", 2, 1},
        {"A B\nC D\nE F G\nH\n", 2, 3},
        {"A B\nC", 1, 2},  // the last line needs no line end
        {"A B C D\n", 1, 1},
    };
    for (const Case& c : cases) {
        const ppi::LineShape shape = ppi::odd_pair_lines(c.text);
        EXPECT_EQ(shape.odd_lines, c.odd) << c.text;
        EXPECT_EQ(shape.first_odd_line, c.first) << c.text;
    }
}

// ---------------------------------------------------------------- the binary

const std::string kPpi =
    "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\n"
    "A F\nB G\nC H\nD I\nE J\n"
    "Y1 Y2\nY1 Y3\nY1 Y4\nY1 Y5\nY2 Y3\nY2 Y4\nY2 Y5\nY3 Y4\nY3 Y5\nY4 Y5\n";
// Fifteen proteins with one term each, one "protein term" pair per line of five characters; the
// warning cases below cut it at those offsets.
const std::string kGo =
    "A T1\nB T1\nC T1\nD T1\nE T1\n"
    "F T4\nG T4\nH T4\nI T4\nJ T4\n"
    "Y1 T9\nY2 T9\nY3 T9\nY4 T9\nY5 T9\n";
// Two reference complexes, one per line; their line numbers are what best_reference reports.
const std::string kReference = "A B C\nY1 Y2\n";

// The defaults form the clean fixture; a test changes one field to provoke one message.
struct Inputs {
    std::string ppi = kPpi;
    std::string go = kGo;
    std::string reference = kReference;  // empty: no reference file
};

// Returns dir, so a test can create, fill and name its work directory in one expression.
fs::path write_inputs(const fs::path& dir, const Inputs& inputs) {
    write_bytes(dir / "ppi.txt", inputs.ppi);
    write_bytes(dir / "go.txt", inputs.go);
    if (!inputs.reference.empty()) write_bytes(dir / "truecomplex.txt", inputs.reference);
    return dir;
}

// std::getline drops the empty piece after a final separator. So a table ending in a newline gives
// exactly one piece per line, and an empty text gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) pieces.push_back(piece);
    return pieces;
}

// The complexes of a results file ("\n\n" then "\tname" per member).
std::vector<std::vector<std::string>> complexes_of_results(const std::string& results) {
    std::vector<std::vector<std::string>> complexes;
    std::size_t pos = 0;
    while ((pos = results.find("\n\n", pos)) != std::string::npos) {
        pos += 2;
        std::size_t end = results.find("\n\n", pos);
        std::string record = results.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        std::vector<std::string> names = split(record, '\t');
        names.erase(names.begin());  // before the first tab
        complexes.push_back(names);
    }
    return complexes;
}

std::string join(const std::vector<std::string>& names, char separator) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k != 0) text += separator;
        text += names[k];
    }
    return text;
}

// "%.9g" gives nine significant digits, enough to tell any two floats apart; the expected
// objectives are printed with it.
std::string g9(float value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
    return digits;
}

// The order of members within a complex is not pinned down, so the tests compare sorted names.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The prefix of every warning line on standard error.
const std::string kWarning = "ppi-complexes: warning: ";

// The clean fixture: exit 0, no warnings, a transcript, and exactly the two cliques, without the
// pendant partners F..J.
TEST(Cli, CleanInputRunsWithoutAnyMessage) {
    ScratchDir scratch;
    const fs::path work = write_inputs(scratch.make("work"), {});
    const Outcome run = run_binary(work, {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(run.out.empty());
    const auto complexes = complexes_of_results(read_bytes(work / "results.txt"));
    ASSERT_EQ(complexes.size(), 2u);
    EXPECT_EQ(sorted(complexes[0]), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(sorted(complexes[1]), (std::vector<std::string>{"Y1", "Y2", "Y3", "Y4", "Y5"}));
}

// Options that spell out the defaults must change nothing: the same transcript, the same error
// stream and the same results file, byte for byte.
TEST(Cli, DefaultsSpelledOutGiveTheSameRunOnTheBundledExample) {
    ScratchDir scratch;
    const fs::path examples = fs::path(PPI_SOURCE_DIR) / "examples";
    const fs::path plain = scratch.make("plain");
    const fs::path spelled = scratch.make("spelled");
    for (const char* name : {"ppi.txt", "go.txt", "truecomplex.txt"}) {
        fs::copy_file(examples / name, plain / name);
        fs::copy_file(examples / name, spelled / name);
    }
    const Outcome a = run_binary(plain, {});
    const Outcome b = run_binary(spelled, {"--ppi", "ppi.txt", "--go", "go.txt", "--reference", "truecomplex.txt",
                                           "--output", "results.txt", "--na-threshold", "0.2", "--min-size", "1",
                                           "--min-degree", "4", "--exponents", "0.8,0.2"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
    EXPECT_EQ(read_bytes(plain / "results.txt"), read_bytes(spelled / "results.txt"));
    // The run writes nothing but its results into the working directory.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(plain)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"go.txt", "ppi.txt", "results.txt", "truecomplex.txt"}));

    // The same files named from elsewhere: the same transcript and results.
    const fs::path elsewhere = scratch.make("elsewhere");
    // The inputs are named by absolute paths. The output path is relative, so it resolves against
    // the working directory, where out/ does not exist yet.
    const Outcome c = run_binary(elsewhere, {"--ppi", (examples / "ppi.txt").string(), "--go",
                                             (examples / "go.txt").string(), "--reference",
                                             (examples / "truecomplex.txt").string(), "-o", "out/r.txt"});
    EXPECT_EQ(c.status, 1);  // out/ does not exist
    // The failed write is reported without any transcript, so stdout stays empty.
    EXPECT_EQ(c.err, "ppi-complexes: cannot write 'out/r.txt': No such file or directory\n");
    EXPECT_EQ(c.out, "");
    fs::create_directory(elsewhere / "out");
    const Outcome d = run_binary(elsewhere, {"--ppi", (examples / "ppi.txt").string(), "--go",
                                             (examples / "go.txt").string(), "--reference",
                                             (examples / "truecomplex.txt").string(), "-o", "out/r.txt"});
    EXPECT_EQ(d.status, 0);
    // The transcript equals the one from the run that read relative names, so it does not depend
    // on how the inputs were named.
    EXPECT_EQ(d.out, a.out);
    EXPECT_EQ(read_bytes(elsewhere / "out" / "r.txt"), read_bytes(plain / "results.txt"));
    // The results went only where -o pointed.
    EXPECT_FALSE(fs::exists(elsewhere / "results.txt"));
}

// The hand-derived golden cases, read through the options from another
// directory: transcript and results as a run without arguments gives them.
TEST(Cli, GoldenCasesThroughTheOptions) {
    // Each subdirectory of tests/golden holds one case's inputs, expected transcript and expected
    // results. Without that directory the test is skipped.
    const fs::path golden = fs::path(PPI_SOURCE_DIR) / "tests" / "golden";
    if (!fs::is_directory(golden)) GTEST_SKIP() << "no golden cases";
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(golden)) {
        if (!entry.is_directory()) continue;
        const fs::path source = entry.path();
        ++cases;
        ScratchDir scratch;
        const fs::path work = scratch.make("work");
        // --no-warnings keeps stderr empty whatever a golden input holds. The output goes to the
        // scratch directory, so nothing is written into a golden case.
        std::vector<std::string> files = {"--ppi", (source / "ppi.txt").string(), "--go", (source / "go.txt").string(),
                                          "--output", (work / "complexes.txt").string(), "--no-warnings"};
        // A case without references runs, as without options, without the
        // default file (a file named by --reference must exist).
        if (fs::exists(source / "truecomplex.txt")) {
            files.insert(files.end(), {"--reference", (source / "truecomplex.txt").string()});
        }
        const Outcome run = run_binary(work, files);
        EXPECT_EQ(run.status, 0) << source;
        EXPECT_EQ(run.err, "") << source;
        // The hand-written transcript spells NaN as "-nan" and is adapted to this platform's
        // printf first.
        EXPECT_EQ(run.out, ppi::testing::with_printed_nan(read_bytes(source / "transcript.txt"))) << source;
        EXPECT_EQ(read_bytes(work / "complexes.txt"), read_bytes(source / "results.txt")) << source;

        // The quiet rerun overwrites the same results file. -q silences only the transcript, so
        // the results must not change.
        std::vector<std::string> quiet = files;
        quiet.push_back("-q");
        const Outcome silent = run_binary(work, quiet);
        EXPECT_EQ(silent.status, 0) << source;
        EXPECT_EQ(silent.out, "") << source;
        EXPECT_EQ(read_bytes(work / "complexes.txt"), read_bytes(source / "results.txt")) << source;
    }
    // Once the directory exists, it must hold at least one case.
    EXPECT_GT(cases, 0);
}

TEST(Cli, QuietKeepsWarningsAndResults) {
    ScratchDir scratch;
    Inputs inputs;
    // "B A" is "A B" reversed. Pairs are unordered, so it counts as a repeat.
    inputs.ppi += "B A\n";
    const fs::path loud = write_inputs(scratch.make("loud"), inputs);
    const fs::path quiet = write_inputs(scratch.make("quiet"), inputs);
    const Outcome a = run_binary(loud, {});
    const Outcome b = run_binary(quiet, {"--quiet"});
    const std::string warning = kWarning + "ppi.txt: 1 repeated interaction pair (each pair counts once)\n";
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(b.out, "");
    // The warning is printed under --quiet too, and the results are the same.
    EXPECT_EQ(a.err, warning);
    EXPECT_EQ(b.err, warning);
    EXPECT_EQ(read_bytes(loud / "results.txt"), read_bytes(quiet / "results.txt"));
}

TEST(Cli, MissingReferenceKeepsTheEvaluationWithoutReferences) {
    ScratchDir scratch;
    Inputs inputs;
    inputs.reference.clear();
    const fs::path plain = write_inputs(scratch.make("plain"), inputs);
    // The second directory holds the default truecomplex.txt, so its run fails only because it
    // names a missing file.
    const fs::path named = write_inputs(scratch.make("named"), Inputs{});
    const Outcome b = run_binary(plain, {});
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.err, "");
    // A file named by --reference must exist: a mistyped name is no empty evaluation.
    const Outcome named_run = run_binary(named, {"--reference", "nowhere.txt"});
    EXPECT_EQ(named_run.status, 1);
    EXPECT_EQ(named_run.out, "");
    EXPECT_EQ(named_run.err, "ppi-complexes: cannot read 'nowhere.txt': No such file or directory (--reference names "
                             "a file that must exist; without --reference, a missing truecomplex.txt means no "
                             "references)\n");
    // Two complexes and no reference: precision 0/2, 0 references, and the
    // 0/0 recall and F-measure as printf shows NaN.
    const std::string nan_text = ppi::testing::printed_nan();
    // With no references, precision is 0/2, while recall and F-measure are 0/0, which printf shows
    // as NaN. The end of the transcript pins this.
    const std::string tail = std::string("\n precision =0.000000\n true complexes =0\n recall =") + nan_text +
                             "\n f_measure =" + nan_text;
    ASSERT_GE(b.out.size(), tail.size());
    EXPECT_EQ(b.out.substr(b.out.size() - tail.size()), tail);
}

// The fixture's two complexes are 5-cliques: A..E with one pendant each
// (inside 10, boundary 5) and Y1..Y5 alone (inside 10, boundary 0). Inside
// degrees 4 4 4 4 4 against boundary 1 1 1 1 1 or 0 0 0 0 0: U = 0, mean
// 12.5, variance 25/12 (11 - 240/90), so p = Φ(-12/√(25/12 · 25/3)).
// References "A B C" (line 1) and "Y1 Y2" (line 2): NA 9/15 and 4/10. Every
// member carries the complex's term, 5 of the 15 annotated proteins:
// p = q = 1/C(15,5) = 1/3003.
const std::string kAppendedHeader =
    "\tinside_edges\tboundary_edges\tdensity\tcohesiveness\tp_value\tbest_reference\tbest_reference_na\tmatched"
    "\ttop_go_term\ttop_go_members\ttop_go_q\tlabels";

// Checks a row of 18 cells: the six former columns at indexes 0..5 and the appended ones at 6..17.
// p_value (10) and top_go_q (16) are compared as numbers, labels (17) against members (5), and the
// rest as text.
void expect_clique_columns(const std::vector<std::string>& cells, const std::vector<std::string>& expected) {
    ASSERT_EQ(cells.size(), 18u);
    // A pair file gives no labels: each member stands for itself.
    EXPECT_EQ(cells[17], cells[5]);
    // p_value and top_go_q as numbers; the rest as text.
    const double z = -12.0 / std::sqrt(25.0 / 12.0 * 25.0 / 3.0);
    // z is about -2.88, so p is about 0.002.
    EXPECT_NEAR(std::stod(cells[10]), 0.5 * std::erfc(-z / std::sqrt(2.0)), 1e-15);
    EXPECT_NEAR(std::stod(cells[16]), 1.0 / 3003.0, 1e-18);
    const std::vector<std::string> text = {cells[6], cells[7], cells[8], cells[9], cells[11], cells[12],
                                           cells[13], cells[14], cells[15]};
    EXPECT_EQ(text, expected);
}

TEST(Cli, TsvHasOneRowPerComplex) {
    ScratchDir scratch;
    const fs::path work = write_inputs(scratch.make("work"), {});
    // A stale table that the run must replace, not extend.
    write_bytes(work / "table.tsv", "former content");
    const Outcome run = run_binary(work, {"-q", "--tsv", "table.tsv"});
    // ASSERT stops the test before it reads a table that a failed run left unwritten.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto complexes = complexes_of_results(read_bytes(work / "results.txt"));
    ASSERT_EQ(complexes.size(), 2u);
    // The expected objective is 0.8f raised to 0.8 in double, then narrowed to float and printed
    // with %.9g. 0.8f itself prints as 0.800000012.
    const float clique_objective = static_cast<float>(std::pow(static_cast<double>(0.8f), 0.8));
    const std::vector<std::string> rows = split(read_bytes(work / "table.tsv"), '\n');
    // A header and one row per complex; the final newline adds no empty row through split.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "complex\tsize\tobjective\tmodularity\tgo_overlap\tmembers" + kAppendedHeader);
    // The former columns first, unchanged.
    const std::vector<std::string> first = split(rows[1], '\t');
    const std::vector<std::string> second = split(rows[2], '\t');
    ASSERT_GE(first.size(), 6u);
    ASSERT_GE(second.size(), 6u);
    EXPECT_EQ(join({first.begin(), first.begin() + 6}, '\t'),
              "0\t5\t" + g9(clique_objective) + "\t0.800000012\t1\t" + join(complexes[0], ','));
    // The second clique's objective, modularity and overlap are exactly 1, which %.9g prints as
    // "1".
    EXPECT_EQ(join({second.begin(), second.begin() + 6}, '\t'), "1\t5\t1\t1\t1\t" + join(complexes[1], ','));
    // The expected text cells: inside and boundary edges, density, cohesiveness, best reference
    // line, its NA, matched, top term and its member count.
    expect_clique_columns(first, {"10", "5", "1", "0.4", "1", "0.6", "true", "T1", "5"});
    expect_clique_columns(second, {"10", "0", "1", "0.5", "2", "0.4", "true", "T9", "5"});
    // The table ends with a newline.
    EXPECT_EQ(read_bytes(work / "table.tsv").back(), '\n');
}

TEST(Cli, TsvShowsNaForAComplexWithAnUnannotatedMember) {
    ScratchDir scratch;
    Inputs inputs;
    // kGo without the line for E, so complex 0 holds a member without annotation.
    inputs.go = "A T1\nB T1\nC T1\nD T1\nF T4\nG T4\nH T4\nI T4\nJ T4\nY1 T9\nY2 T9\nY3 T9\nY4 T9\nY5 T9\n";
    const fs::path work = write_inputs(scratch.make("work"), inputs);
    const Outcome run = run_binary(work, {"-q", "--tsv", "table.tsv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // E is the only protein of the network without a term: 1 of 15.
    EXPECT_EQ(run.err, kWarning + "go.txt: 1 of 15 proteins of the network has no annotation\n");
    const auto complexes = complexes_of_results(read_bytes(work / "results.txt"));
    ASSERT_EQ(complexes.size(), 2u);
    ASSERT_EQ(sorted(complexes[0]), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // Without the GO factor the objective is modularity^0.8 alone.
    const float clique_objective = static_cast<float>(std::pow(static_cast<double>(0.8f), 0.8));
    const std::vector<std::string> rows = split(read_bytes(work / "table.tsv"), '\n');
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> cells = split(rows[1], '\t');
    ASSERT_EQ(cells.size(), 18u);
    // go_overlap reads NA for that complex.
    EXPECT_EQ(join({cells.begin(), cells.begin() + 6}, '\t'),
              "0\t5\t" + g9(clique_objective) + "\t0.800000012\tNA\t" + join(complexes[0], ','));
    // Four annotated members of fourteen annotated proteins, all with T1 (4 of them):
    // 1/C(14,4) = 1/1001.
    EXPECT_EQ(cells[14], "T1");
    EXPECT_EQ(cells[15], "4");
    EXPECT_NEAR(std::stod(cells[16]), 1.0 / 1001.0, 1e-17);
}

TEST(Cli, UniqueAnnotationsCountsARepeatedPairOnce) {
    ScratchDir scratch;
    Inputs inputs;
    // A second "A T1" line, which counts twice without --unique-annotations.
    inputs.go = "A T1\n" + kGo;
    const fs::path plain = write_inputs(scratch.make("plain"), inputs);
    const fs::path unique = write_inputs(scratch.make("unique"), inputs);
    const Outcome a = run_binary(plain, {"-q", "--tsv", "t.tsv"});
    const Outcome b = run_binary(unique, {"-q", "--tsv", "t.tsv", "--unique-annotations"});
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(a.err, kWarning +
                         "go.txt: 1 repeated (protein, term) pair counts separately; --unique-annotations counts "
                         "each pair once\n");
    // With --unique-annotations the repeat is not reported.
    EXPECT_EQ(b.err, "");
    const double power = std::pow(static_cast<double>(0.8f), 0.8);
    struct Case {
        fs::path dir;
        std::string objective;
        std::string overlap;
    };
    // Without the option, the overlap is 2 and the objective gains the factor 2^0.2. With it, the
    // overlap is 1 and the objective is 0.8f^0.8 alone.
    const Case cases[] = {
        {plain, g9(static_cast<float>(power * std::pow(2.0, 0.2))), "2"},
        {unique, g9(static_cast<float>(power)), "1"},
    };
    for (const Case& c : cases) {
        const auto complexes = complexes_of_results(read_bytes(c.dir / "results.txt"));
        ASSERT_EQ(complexes.size(), 2u);
        ASSERT_EQ(sorted(complexes[0]), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
        const std::vector<std::string> rows = split(read_bytes(c.dir / "t.tsv"), '\n');
        ASSERT_EQ(rows.size(), 3u);
        const std::vector<std::string> cells = split(rows[1], '\t');
        ASSERT_GE(cells.size(), 6u);
        EXPECT_EQ(join({cells.begin(), cells.begin() + 6}, '\t'),
                  "0\t5\t" + c.objective + "\t0.800000012\t" + c.overlap + "\t" + join(complexes[0], ','));
        // The enrichment counts each (protein, term) pair once either way.
        expect_clique_columns(cells, {"10", "5", "1", "0.4", "1", "0.6", "true", "T1", "5"});
    }
}

// Every warning alone, from the clean fixture changed in one place.
TEST(Cli, EachWarningIsOneLineWithCounts) {
    struct Case {
        const char* what;
        Inputs inputs;
        std::string warning;
    };
    // Builds a fixture from the clean one with one change applied.
    auto with = [](auto change) {
        Inputs inputs;
        change(inputs);
        return inputs;
    };
    const std::string odd_ppi = "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\n"
                                "A F B\nG\nC H\nD I\nE J\n"
                                "Y1 Y2\nY1 Y3\nY1 Y4\nY1 Y5\nY2 Y3\nY2 Y4\nY2 Y5\nY3 Y4\nY3 Y5\nY4 Y5\n";
    const std::vector<Case> cases = {
        {"one repeated pair", with([](Inputs& in) { in.ppi += "B A\n"; }),
         "ppi.txt: 1 repeated interaction pair (each pair counts once)"},
        {"repeated pairs", with([](Inputs& in) { in.ppi += "A B\nE D\n"; }),
         "ppi.txt: 2 repeated interaction pairs (each pair counts once)"},
        {"self pairs", with([](Inputs& in) { in.ppi += "F F\nG G\n"; }),
         "ppi.txt: 2 self pairs (a protein paired with itself)"},
        {"ppi lines", with([&](Inputs& in) { in.ppi = odd_ppi; }),
         "ppi.txt: 2 lines do not hold exactly two names (first: line 11); names are paired two at a time across "
         "lines"},
        {"go lines", with([](Inputs& in) { in.go = "\n  \nF T4 G\nT4\n" + kGo.substr(0, 25) + kGo.substr(35); }),
         "go.txt: 2 lines do not hold exactly two names (first: line 3); names are paired two at a time across "
         "lines"},
        {"go lines, the last without a line end", with([](Inputs& in) { in.go += "Y1\tT8 Y2\n\tT8"; }),
         "go.txt: 2 lines do not hold exactly two names (first: line 16); names are paired two at a time across "
         "lines"},
        {"repeated annotations", with([](Inputs& in) { in.go += "A T1\nA T1\nY2 T9\n"; }),
         "go.txt: 3 repeated (protein, term) pairs count separately; --unique-annotations counts each pair once"},
        {"unannotated proteins", with([](Inputs& in) { in.go = kGo.substr(0, 25) + kGo.substr(35); }),
         "go.txt: 2 of 15 proteins of the network have no annotation"},
        {"unknown reference names", with([](Inputs& in) { in.reference = "A B Z\nQ Y1\n"; }),
         "truecomplex.txt: 2 of 5 reference names are not proteins of the network"},
        {"one unknown reference name", with([](Inputs& in) { in.reference = "A  B\n"; }),
         "truecomplex.txt: 1 of 3 reference names is not a protein of the network"},
        {"no pairs", with([](Inputs& in) { in.ppi = "\n"; in.reference.clear(); }),
         "ppi.txt holds no interaction pairs"},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        const fs::path work = write_inputs(scratch.make("work"), c.inputs);
        // -q keeps stdout empty, so stderr must hold exactly the one warning.
        const Outcome run = run_binary(work, {"-q"});
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(run.err, kWarning + c.warning + "\n") << c.what;
    }
}

// Warnings come in input order: those of ppi.txt (repeats, self pairs, line shape), then go.txt,
// then the reference file.
TEST(Cli, AllWarningsInInputOrderAndNoWarningsSilencesThem) {
    ScratchDir scratch;
    Inputs inputs;
    inputs.ppi = "A B C\nD\n" + kPpi + "F F\n";
    // "A T1 A\nT1" pairs A with T1 twice, one repeated annotation.
    inputs.go = "A T1 A\nT1\n" + kGo.substr(10);  // B loses its term
    // X is not a protein of the network: 1 of 2 names.
    inputs.reference = "A X\n";
    const fs::path loud = write_inputs(scratch.make("loud"), inputs);
    const fs::path silent = write_inputs(scratch.make("silent"), inputs);
    const Outcome a = run_binary(loud, {"-q"});
    const Outcome b = run_binary(silent, {"-q", "--no-warnings"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err,
              kWarning + "ppi.txt: 2 repeated interaction pairs (each pair counts once)\n" +
                  kWarning + "ppi.txt: 1 self pair (a protein paired with itself)\n" +
                  kWarning +
                  "ppi.txt: 2 lines do not hold exactly two names (first: line 1); names are paired two at a time "
                  "across lines\n" +
                  kWarning +
                  "go.txt: 2 lines do not hold exactly two names (first: line 1); names are paired two at a time "
                  "across lines\n" +
                  kWarning +
                  "go.txt: 1 repeated (protein, term) pair counts separately; --unique-annotations counts each pair "
                  "once\n" +
                  kWarning + "go.txt: 1 of 15 proteins of the network has no annotation\n" +
                  kWarning + "truecomplex.txt: 1 of 2 reference names is not a protein of the network\n");
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.err, "");
    // --no-warnings changes no result.
    EXPECT_EQ(read_bytes(loud / "results.txt"), read_bytes(silent / "results.txt"));
}

// Worked out by hand: P1 = A..E and P2 = Y1..Y5 (both grow whole), R1 =
// {A, B, C} and R2 = {Y1, Y2}. P1 shares 3 with R1 (NA 9/15 = 0.6), P2
// shares 2 with R2 (NA 4/10 = 0.4), nothing else is shared. Every overlap is
// its row's and column's best, so Sn = PPV = 5/5; the matching pairs P1-R1
// and P2-R2, weight 1.0, MMR 1.0/2; both NA are above 0.25. At 0.5 only
// P1-R1 matches: precision and recall 1/2.
TEST(Cli, MetricsGoToAFileOrToStandardError) {
    ScratchDir scratch;
    const fs::path work = write_inputs(scratch.make("work"), {});
    // The expected metrics table. The cases differ only in the threshold, the shared matched
    // fraction, min_size, the dropped count and the matched counts.
    auto table = [](const char* threshold, const char* matched_share, const char* min_size, const char* dropped,
                    const char* matched) {
        return std::string("predicted_complexes\t2\nreference_complexes\t2\nreferences_in_network\t2\n") +
               "na_threshold\t" + threshold + "\nna_precision\t" + matched_share + "\nna_recall\t" + matched_share +
               "\nna_f_measure\t" + matched_share +
               "\nsensitivity\t1.000000\nppv\t1.000000\naccuracy\t1.000000\nmmr\t0.500000\n"
               "fraction_matched_0.25\t1.000000\nmin_size\t" + min_size + "\nnames_outside_network_dropped\t" +
               dropped + "\nmatched_predictions\t" + matched + "\nmatched_references\t" + matched +
               "\nreference_names\t5\nbest_reference_overlap\t5\nbest_prediction_overlap\t5\ntotal_overlap\t5\n"
               "mmr_weight\t1.000000\nmatched_references_0.25\t2\n";
    };
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // At threshold 0.5 only P1-R1 (NA 0.6) matches, which halves precision, recall and F-measure.
    const Case cases[] = {
        {{}, table("0.2", "1.000000", "1", "0", "2")},
        {{"--na-threshold", "0.5", "--min-size", "2", "--reference-in-network"},
         table("0.5", "0.500000", "2", "1", "1")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> to_file = {"-q", "--metrics", "m.tsv"};
        to_file.insert(to_file.end(), c.args.begin(), c.args.end());
        std::vector<std::string> to_stderr = {"-q", "--metrics", "-"};
        to_stderr.insert(to_stderr.end(), c.args.begin(), c.args.end());
        // -q keeps the transcript out. With a file, stderr stays empty; with "-", stderr carries
        // the table alone.
        const Outcome a = run_binary(work, to_file);
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.err, "");
        EXPECT_EQ(read_bytes(work / "m.tsv"), c.expected);
        const Outcome b = run_binary(work, to_stderr);
        ASSERT_EQ(b.status, 0);
        EXPECT_EQ(b.err, c.expected);
    }
}

TEST(Cli, MetricsWithoutReferenceFileIsAnError) {
    // Asking for metrics makes the missing default reference file an error, and nothing is
    // written, not even results.txt.
    ScratchDir scratch;
    Inputs inputs;
    inputs.reference.clear();
    const fs::path work = write_inputs(scratch.make("work"), inputs);
    const Outcome run = run_binary(work, {"--metrics", "m.tsv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "ppi-complexes: cannot read 'truecomplex.txt': No such file or directory (--metrics needs the "
              "reference complexes)\n");
    EXPECT_FALSE(fs::exists(work / "results.txt"));
    EXPECT_FALSE(fs::exists(work / "m.tsv"));
}

TEST(Cli, BadInputAndFailedWritesExitWithOne) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {"missing ppi", {"--ppi", "none.txt"}, "cannot read 'none.txt': No such file or directory"},
        {"missing go", {"--go", "none.txt"}, "cannot read 'none.txt': No such file or directory"},
        {"unpaired name", {"--ppi", "odd.txt"}, "odd.txt:2: unpaired name 'C' (the file must hold whole pairs)"},
        {"output directory", {"--output", "no/r.txt"}, "cannot write 'no/r.txt': No such file or directory"},
        {"tsv directory", {"--tsv", "no/t.tsv"}, "cannot write 'no/t.tsv': No such file or directory"},
        {"metrics directory", {"--metrics", "no/m.tsv"}, "cannot write 'no/m.tsv': No such file or directory"},
        {"output is a directory", {"--output", "sub"}, "cannot write 'sub': Is a directory"},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        const fs::path work = write_inputs(scratch.make("work"), {});
        write_bytes(work / "odd.txt", "A B\nC\n");
        fs::create_directory(work / "sub");
        // A former results file that each failing run must leave untouched.
        write_bytes(work / "results.txt", "former results");
        const Outcome run = run_binary(work, c.args);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(run.err, "ppi-complexes: " + c.error + "\n") << c.what;
        // Checked before anything is written: the former results stay.
        EXPECT_EQ(read_bytes(work / "results.txt"), "former results") << c.what;
    }
}

// A standard stream that takes no bytes (/dev/full fails every write with
// ENOSPC): a run that needs it fails, and says so on the other stream when
// that one works; a run that writes nothing there is unaffected.
TEST(Cli, FullStandardStream) {
    ScratchDir scratch;
    // A device with the numbers of /dev/full, made here: the program gets it
    // as a standard stream, never the system's own entry.
    const fs::path full = scratch.path() / "full";
    // The device is made in the scratch directory. When that is not possible, the returned reason
    // is reported and the test is skipped.
    if (auto reason = ppi::testing::make_memory_device(full, ppi::testing::kFullDeviceMinor)) GTEST_SKIP() << *reason;
    const fs::path work = write_inputs(scratch.make("work"), {});
    // What the two streams carry when both work.
    const Outcome clean = run_binary(work, {});
    const Outcome metrics = run_binary(work, {"-q", "--metrics", "-"});
    ASSERT_EQ(clean.status, 0);
    ASSERT_EQ(metrics.status, 0);
    ASSERT_FALSE(clean.out.empty());
    ASSERT_FALSE(metrics.err.empty());

    const std::string transcript_error = "ppi-complexes: cannot write the transcript to standard output\n";
    enum class Full { out, err };
    struct Case {
        const char* what;
        std::vector<std::string> args;
        Full full;
        int status;
        std::string other;  // what the other stream carries
    };
    // The status follows what each run needs. Help and version fail on a full stdout, while a
    // quiet run writes nothing there and succeeds. A usage error keeps status 2. A clean run
    // writes nothing to stderr, so its transcript stays whole.
    const Case cases[] = {
        {"transcript", {}, Full::out, 1, transcript_error},
        // A transcript that could not be written fails the run before any output.
        {"transcript before the metrics on stderr", {"--metrics", "-"}, Full::out, 1, transcript_error},
        {"quiet run", {"-q"}, Full::out, 0, ""},
        {"help", {"--help"}, Full::out, 1, ""},
        {"version", {"--version"}, Full::out, 1, ""},
        {"metrics on stderr", {"-q", "--metrics", "-"}, Full::err, 1, ""},
        {"input error", {"--ppi", "none.txt"}, Full::err, 1, ""},
        {"usage error", {"--bogus"}, Full::err, 2, ""},
        {"clean run", {}, Full::err, 0, clean.out},
    };
    for (const Case& c : cases) {
        ppi::testing::StreamTargets targets;
        (c.full == Full::out ? targets.out : targets.err) = full.string();
        const Outcome run = run_binary(work, c.args, false, nullptr, targets);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(c.full == Full::out ? run.err : run.out, c.other) << c.what;
    }
    // Checked without following a link, the device must still be a character device, so no run
    // replaced it with a regular file.
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(full)));
}

// Paths and option values are echoed in messages as the user gave them,
// but a byte a terminal could obey (ESC starts its control sequences) or
// that is no UTF-8 is shown as \xNN, as names from the files are.
TEST(Cli, PathsAndValuesInMessagesAreEscaped) {
    const std::string hint = "\nTry 'ppi-complexes --help' for more information.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // A lone 0xE9 byte is not UTF-8 and is escaped, while its UTF-8 form C3 A9 passes unchanged.
    // "./t\x1B.tsv" and "t\x1B.tsv" name the same file, a usage error with status 2 that shows
    // both spellings escaped. A newline inside an argument appears as \x0A.
    const Case cases[] = {
        {{"--ppi", "\x1B[31mred.txt"}, 1, "ppi-complexes: cannot read '\\x1B[31mred.txt': No such file or directory\n"},
        {{"--ppi", "caf\xE9.txt"}, 1, "ppi-complexes: cannot read 'caf\\xE9.txt': No such file or directory\n"},
        {{"--ppi", "caf\xC3\xA9.txt"}, 1, "ppi-complexes: cannot read 'caf\xC3\xA9.txt': No such file or directory\n"},
        {{"-o", "no\x1B]0;title\x07/r.txt"}, 1,
         "ppi-complexes: cannot write 'no\\x1B]0;title\\x07/r.txt': No such file or directory\n"},
        {{"-q", "--tsv", "t\x1B.tsv", "--clusters", "./t\x1B.tsv"}, 2,
         "ppi-complexes: --clusters './t\\x1B.tsv' is the same file as --tsv 't\\x1B.tsv'; each output needs a file of "
         "its own\n"},
        {{"--taxon", "\x1B[2J"}, 2,
         "ppi-complexes: invalid value '\\x1B[2J' for option '--taxon' (an NCBI taxon id such as 9606 or 559292)" + hint},
        {{"--\x1B[2J"}, 2, "ppi-complexes: unknown option '--\\x1B[2J'" + hint},
        {{"line\nbreak"}, 2, "ppi-complexes: unexpected argument 'line\\x0Abreak'" + hint},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        const fs::path work = write_inputs(scratch.make("work"), {});
        // The fixture inputs exist, so only the argument under test can cause the failure.
        const Outcome run = run_binary(work, c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "") << c.err;
    }
}

// Through the binary, each usage case exits with 2, adds the program prefix and the hint line,
// writes nothing to stdout and creates no results file.
TEST(Cli, BadUsageExitsWithTwoAndTouchesNothing) {
    for (const UsageCase& c : usage_cases()) {
        ScratchDir scratch;
        const fs::path work = write_inputs(scratch.make("work"), {});
        const Outcome run = run_binary(work, std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(run.out, "") << c.error;
        EXPECT_EQ(run.err, std::string("ppi-complexes: ") + c.error +
                               "\nTry 'ppi-complexes --help' for more information.\n");
        EXPECT_FALSE(fs::exists(work / "results.txt")) << c.error;
    }
}

TEST(Cli, HelpListsEveryOptionAndTheExitStatuses) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");  // no inputs: help reads none
    for (const char* flag : {"--help", "-h"}) {
        const Outcome run = run_binary(work, {flag});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        for (const char* option :
             {"--ppi FILE", "--go FILE", "--reference FILE", "-o, --output FILE", "--tsv FILE", "--metrics FILE",
              "--na-threshold X", "--min-size N", "--reference-in-network", "--unique-annotations", "-q, --quiet",
              "--no-warnings", "-h, --help", "--version", "--taxon ID", "%.9g", "0  success",
              "1  bad input (a missing or unreadable file, a name without a partner) or a\n     failed write",
              "2  bad usage of the command line"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        }
        // The help holds no tab and no line longer than 80 characters.
        EXPECT_EQ(run.out.find('\t'), std::string::npos);
        for (const std::string& line : split(run.out, '\n')) EXPECT_LE(line.size(), 80u) << line;
    }
    // Help neither reads nor writes anything in the working directory.
    EXPECT_TRUE(fs::is_empty(work));
}

TEST(Cli, VersionPrintsTheProjectVersion) {
    ScratchDir scratch;
    const Outcome run = run_binary(scratch.make("work"), {"--version"});
    EXPECT_EQ(run.status, 0);
    // The version the project declares, read from its build file: not the
    // macro the binary is built with, so a binary that prints anything else fails.
    const std::string build_file = read_bytes(fs::path(PPI_SOURCE_DIR) / "CMakeLists.txt");
    const std::string declared = "project(ppi-complexes VERSION ";
    const std::size_t at = build_file.find(declared);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + declared.size();
    // The version is the text after the declaration's prefix, up to the next space or closing
    // parenthesis.
    const std::string version = build_file.substr(from, build_file.find_first_of(" )", from) - from);
    EXPECT_EQ(run.out, "ppi-complexes " + version + "\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
