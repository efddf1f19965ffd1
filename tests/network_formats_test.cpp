// Interaction files as downloaded: detection by the first line, each reader
// against the plain converter on the real samples (tests/data/network, see
// SOURCES.md there), whole runs on a sample against runs on its conversion,
// the stderr report and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "binary_runner.hpp"
#include "formats/network_reading.hpp"
#include "io/input_error.hpp"
#include "plain_network_converter.hpp"

namespace {

using ppi::BiogridId;
using ppi::NetworkFormat;
using ppi::NetworkReadOptions;
using ppi::testing::as_pair_file;
using ppi::testing::plain_convert;
using ppi::testing::PlainPairs;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

// Root of the sample files, taken from the PPI_SOURCE_DIR macro that the build supplies.
const std::string kSamples = std::string(PPI_SOURCE_DIR) + "/tests/data/network/";

// Reads one sample whole, given its path below the samples root.
std::string sample(const std::string& name) { return read_bytes(kSamples + name); }

// Copies each read pair in order, so comparisons see both duplicates and the order of the rows.
PlainPairs pairs_of(const ppi::PairReading& reading) {
    PlainPairs pairs;
    for (const ppi::NamePair& pair : reading.pairs) pairs.emplace_back(pair.first, pair.second);
    return pairs;
}

// ---- detection

struct DetectCase {
    // The label also names the generated test, through the name generator of the instantiation.
    std::string label;
    std::string text;
    NetworkFormat expected;
};

// Lets googletest print a failing case as its label instead of a byte dump.
std::ostream& operator<<(std::ostream& out, const DetectCase& c) { return out << c.label; }

std::vector<DetectCase> detect_cases() {
    // Fifteen tab-separated cells with db:id interactors in the first two and taxid cells in the
    // tenth and eleventh; the case after it drops the first cell to leave fourteen.
    const std::string mitab_row =
        "uniprotkb:P1\tuniprotkb:P2\t-\t-\t-\t-\t-\t-\t-\ttaxid:9606\ttaxid:9606\t-\t-\t-\t-\n";
    return {
        {"biogrid_tab3_sample", sample("biogrid/indra_biogrid_test.tab3.txt"), NetworkFormat::biogrid},
        {"biogrid_tab2_sample", sample("biogrid/indra_biogrid_test_2018.tab2.txt"), NetworkFormat::biogrid},
        {"biogrid_header_without_hash", "BioGRID Interaction ID\tx\n", NetworkFormat::biogrid},
        {"mitab_dip_hash_header", sample("mitab/psimi_dip.test1.mitab"), NetworkFormat::mitab},
        {"mitab_intact_header_without_hash", sample("mitab/psimi_intact.sample.tsv"), NetworkFormat::mitab},
        {"mitab_innatedb_header", sample("mitab/psimi_innatedb_mitab_27_example.txt"), NetworkFormat::mitab},
        {"mitab_without_header", sample("mitab/psimi_intact_19696444_27.txt"), NetworkFormat::mitab},
        {"mitab_row_of_15_db_ids", mitab_row, NetworkFormat::mitab},
        {"string_detailed", sample("string/4932.protein.physical.links.detailed.v12.0.head3000.txt"),
         NetworkFormat::string},
        {"string_full", sample("string/kgcovid_9606.protein.links.full.v11.0.txt"), NetworkFormat::string},
        {"string_plain_header", "protein1 protein2 combined_score\n", NetworkFormat::string},
        // Pair files stay pair files, even when they come close.
        {"pairs", "A B\nB C\n", NetworkFormat::pairs},
        {"empty", "", NetworkFormat::pairs},
        {"string_names_without_score_column", "protein1 protein2\nprotein2 protein3\n", NetworkFormat::pairs},
        {"string_header_with_tabs", "protein1\tprotein2\tcombined_score\n", NetworkFormat::pairs},
        {"mitab_row_of_14_columns", mitab_row.substr(mitab_row.find('\t') + 1), NetworkFormat::pairs},
        {"15_tab_cells_without_db_ids", "A\tB\tC\tD\tE\tF\tG\tH\tI\tJ\tK\tL\tM\tN\tO\n", NetworkFormat::pairs},
        {"biogrid_name_later_in_line", "A #BioGRID Interaction ID\n", NetworkFormat::pairs},
    };
}

class DetectNetworkFormat : public testing::TestWithParam<DetectCase> {};

// Detection is given the whole text of a sample, although only its first line should decide the
// format.
TEST_P(DetectNetworkFormat, ByTheFirstLine) {
    EXPECT_EQ(ppi::detect_network_format(GetParam().text), GetParam().expected);
}

// The name generator turns each label into the test name, so labels use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DetectNetworkFormat, testing::ValuesIn(detect_cases()),
                         [](const auto& info) { return info.param.label; });

// ---- readers against the plain converter, on the samples

struct ReaderCase {
    // options and taxon feed the library call, args give the same choices to the program, and
    // expected_pairs is a count made independently of either.
    std::string label;
    std::string file;
    NetworkFormat format;
    NetworkReadOptions options;
    std::string taxon;
    std::vector<std::string> args;  // the same choices on the command line
    std::size_t expected_pairs;     // counted by hand (awk) on the sample
};

std::ostream& operator<<(std::ostream& out, const ReaderCase& c) { return out << c.label; }

// Runs one change on default options; a captureless lambda converts to the function pointer this
// takes.
NetworkReadOptions with(void (*change)(NetworkReadOptions&)) {
    NetworkReadOptions options;
    change(options);
    return options;
}

std::vector<ReaderCase> reader_cases() {
    const std::string tab3 = "biogrid/indra_biogrid_test.tab3.txt";
    const std::string tab2 = "biogrid/indra_biogrid_test_2018.tab2.txt";
    const std::string intact27 = "mitab/psimi_intact_19696444_27.txt";
    const std::string intact25 = "mitab/psimi_intact.sample.tsv";
    const std::string innatedb = "mitab/psimi_innatedb_mitab_27_example.txt";
    const std::string dip = "mitab/psimi_dip.test1.mitab";
    const std::string yeast = "string/4932.protein.physical.links.detailed.v12.0.head3000.txt";
    const std::string human = "string/kgcovid_9606.protein.links.full.v11.0.txt";
    // Default options, shared by every case that changes none.
    const NetworkReadOptions plain;
    return {
        {"biogrid_tab3", tab3, NetworkFormat::biogrid, plain, "", {}, 24},
        {"biogrid_tab3_all", tab3, NetworkFormat::biogrid, with([](auto& o) { o.all_interactions = true; }), "",
         {"--all-interactions"}, 50},
        {"biogrid_tab3_yeast", tab3, NetworkFormat::biogrid, plain, "559292", {"--taxon", "559292"}, 4},
        {"biogrid_tab3_symbol", tab3, NetworkFormat::biogrid, with([](auto& o) { o.biogrid_id = BiogridId::symbol; }),
         "", {"--id", "symbol"}, 24},
        {"biogrid_tab3_systematic", tab3, NetworkFormat::biogrid,
         with([](auto& o) { o.biogrid_id = BiogridId::systematic; }), "", {"--id", "systematic"}, 8},
        {"biogrid_tab2", tab2, NetworkFormat::biogrid, plain, "", {}, 50},
        {"biogrid_tab2_entrez", tab2, NetworkFormat::biogrid, with([](auto& o) { o.biogrid_id = BiogridId::entrez; }),
         "", {"--id", "entrez"}, 50},
        {"biogrid_tab2_biogrid_ids", tab2, NetworkFormat::biogrid,
         with([](auto& o) { o.biogrid_id = BiogridId::biogrid; }), "", {"--id", "biogrid"}, 50},
        {"biogrid_tab2_human", tab2, NetworkFormat::biogrid, plain, "9606", {"--taxon", "9606"}, 50},
        {"mitab27_headerless", intact27, NetworkFormat::mitab, plain, "", {}, 11},
        {"mitab27_no_expanded", intact27, NetworkFormat::mitab, with([](auto& o) { o.drop_expanded = true; }), "",
         {"--no-expanded"}, 7},
        {"mitab27_all", intact27, NetworkFormat::mitab, with([](auto& o) { o.all_interactions = true; }), "",
         {"--all-interactions"}, 13},
        {"mitab27_intact_ids", intact27, NetworkFormat::mitab, with([](auto& o) { o.id_namespace = "intact"; }), "",
         {"--id-namespace", "intact"}, 13},
        {"mitab25", intact25, NetworkFormat::mitab, plain, "", {}, 194},
        {"mitab25_yeast", intact25, NetworkFormat::mitab, plain, "4932", {"--taxon", "4932"}, 57},
        {"mitab_innatedb", innatedb, NetworkFormat::mitab, plain, "", {}, 0},
        {"mitab_innatedb_own_ids", innatedb, NetworkFormat::mitab,
         with([](auto& o) { o.id_namespace = "innatedb"; }), "", {"--id-namespace", "innatedb"}, 14},
        {"mitab_dip", dip, NetworkFormat::mitab, plain, "", {}, 2},
        {"string_yeast", yeast, NetworkFormat::string, plain, "", {}, 1393},
        {"string_yeast_700", yeast, NetworkFormat::string, with([](auto& o) { o.min_score = 700; }), "",
         {"--min-score", "700"}, 767},
        {"string_yeast_prefix", yeast, NetworkFormat::string, with([](auto& o) { o.keep_taxon_prefix = true; }), "",
         {"--keep-taxon-prefix"}, 1393},
        {"string_human_full", human, NetworkFormat::string, plain, "", {}, 2},
        {"string_human_all", human, NetworkFormat::string, with([](auto& o) { o.min_score = 0; }), "",
         {"--min-score", "0"}, 9},
    };
}

class SampleReading : public testing::TestWithParam<ReaderCase> {};

// The column a run chose, from its stderr line "... (--id symbol), whose
// names meet ...", or nothing when it chose none.
std::optional<std::string> chosen_id_word(const std::string& err, const std::string& option) {
    const std::string mark = "(" + option + " ";
    const std::size_t at = err.find(mark);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + mark.size();
    const std::size_t end = err.find("), whose names meet", start);
    if (end == std::string::npos) return std::nullopt;
    return err.substr(start, end - start);
}

TEST_P(SampleReading, ReaderGivesThePlainConversion) {
    const ReaderCase& c = GetParam();
    const std::string text = sample(c.file);
    // The reader and the plain converter get the same text, format, options and taxon; only their
    // results differ if either is wrong.
    const ppi::PairReading reading = ppi::read_downloaded_network(text, c.format, c.file, c.options, c.taxon);
    const std::optional<PlainPairs> plain = plain_convert(text, c.format, c.options, c.taxon);
    // The converter returns nothing when it cannot convert, and every sample here must be
    // convertible.
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(pairs_of(reading), *plain);
    EXPECT_EQ(reading.pairs.size(), c.expected_pairs);
    // Every row is kept or dropped for one reason.
    std::uint64_t dropped = 0;
    for (const ppi::RowCount& count : reading.dropped) dropped += count.rows;
    EXPECT_EQ(reading.rows, reading.pairs.size() + dropped);
}

// The program on the sample and on its plain conversion: the same transcript
// and the same results.txt, byte for byte.
TEST_P(SampleReading, WholeRunEqualsTheRunOnTheConversion) {
    const ReaderCase& c = GetParam();
    const std::string text = sample(c.file);
    std::optional<PlainPairs> plain = plain_convert(text, c.format, c.options, c.taxon);
    ASSERT_TRUE(plain.has_value());
    // Annotations and a reference over the converted names, so that every
    // phase has something to do.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& [first, second] : *plain) {
        for (const std::string& name : {first, second}) {
            if (seen.insert(name).second) names.push_back(name);
        }
    }
    std::string go;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name gets one of three GO terms by its position plus a term common to all, so
        // annotation has both shared and distinct terms to work on.
        go += names[i] + " GO:000000" + std::to_string(i % 3) + "\n" + names[i] + " GO:0000009\n";
    }
    std::string reference;
    // The reference is a single complex of the first four names at most; with no pairs it is just
    // an empty line.
    for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 4); ++i) reference += (i ? " " : "") + names[i];
    reference += "\n";

    ScratchDir scratch;
    const auto downloaded = scratch.make("downloaded");
    const auto converted = scratch.make("converted");
    for (const auto& dir : {downloaded, converted}) {
        write_bytes(dir / "go.txt", go);
        write_bytes(dir / "truecomplex.txt", reference);
    }
    write_bytes(downloaded / "network.txt", text);
    // The downloaded run reads network.txt through --ppi and also writes the network it read to
    // written.txt.
    std::vector<std::string> args = {"--ppi", "network.txt", "--write-network", "written.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ppi::testing::Outcome from_download = run_binary(downloaded, args);
    // Where the options name no id column and the file offers several, the
    // run chooses one and says which: the conversion by that column is the
    // yardstick.
    NetworkReadOptions chosen_options = c.options;
    const std::optional<std::string> chosen = chosen_id_word(from_download.err, "--id");
    const std::optional<std::string> chosen_namespace = chosen_id_word(from_download.err, "--id-namespace");
    // biogrid_id_of is dereferenced directly, so the word from stderr must be one it recognises.
    if (chosen) chosen_options.biogrid_id = *ppi::biogrid_id_of(*chosen);
    if (chosen_namespace) chosen_options.id_namespace = *chosen_namespace;
    plain = plain_convert(text, c.format, chosen_options, c.taxon);
    ASSERT_TRUE(plain.has_value());
    // The conversion is written as a plain pair file named ppi.txt, and that run is given no
    // arguments at all.
    write_bytes(converted / "ppi.txt", as_pair_file(*plain));
    const ppi::testing::Outcome from_conversion = run_binary(converted);
    // Both exit statuses are checked before any output is compared, and each failure prints that
    // run's stderr.
    ASSERT_EQ(from_download.status, 0) << from_download.err;
    ASSERT_EQ(from_conversion.status, 0) << from_conversion.err;
    EXPECT_EQ(from_download.out, from_conversion.out);
    EXPECT_EQ(read_bytes(downloaded / "results.txt"), read_bytes(converted / "results.txt"));

    // --write-network: the conversion's distinct pairs (a pair and its
    // reverse are one), each where it first appears, as it first appears.
    std::string expected;
    std::set<std::pair<std::string, std::string>> written;
    for (const auto& [first, second] : *plain) {
        if (written.count({second, first}) != 0 || !written.insert({first, second}).second) continue;
        expected += first + "\t" + second + "\n";
    }
    EXPECT_EQ(read_bytes(downloaded / "written.txt"), expected);
    // Read back as a pair file, it gives the same run.
    const auto again = scratch.make("again");
    write_bytes(again / "go.txt", go);
    write_bytes(again / "truecomplex.txt", reference);
    write_bytes(again / "ppi.txt", read_bytes(downloaded / "written.txt"));
    const ppi::testing::Outcome from_written = run_binary(again, {"--write-network", "again.txt"});
    ASSERT_EQ(from_written.status, 0) << from_written.err;
    EXPECT_EQ(from_written.out, from_download.out);
    EXPECT_EQ(read_bytes(again / "results.txt"), read_bytes(downloaded / "results.txt"));
    EXPECT_EQ(read_bytes(again / "again.txt"), expected) << "a written network writes itself";
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReading, testing::ValuesIn(reader_cases()),
                         [](const auto& info) { return info.param.label; });

// ---- the rules of the rows, one small text each, with the options as given on the command line

struct RowCase {
    std::string label;
    std::string text;
    std::vector<const char*> args;
    PlainPairs expected;
};

std::ostream& operator<<(std::ostream& out, const RowCase& c) { return out << c.label; }

// A BioGRID header with organism columns, so the taxon of each interactor can be checked row by
// row.
const std::string kBiogridWithOrganisms =
    "#BioGRID Interaction ID\tSystematic Name Interactor A\tSystematic Name Interactor B\t"
    "Official Symbol Interactor A\tOfficial Symbol Interactor B\tExperimental System Type\t"
    "Organism Interactor A\tOrganism Interactor B\n";

// A fifteen-column PSI-MITAB header starting with '#'; the rows below fill the same columns.
const std::string kMitabHeader = "#ID interactor A\tID interactor B\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\n";

std::string mitab_row(const std::string& a, const std::string& b) {
    // Both interactors are of taxon 4932 and every other cell is "-".
    return a + "\t" + b + "\t-\t-\t-\t-\t-\t-\t-\ttaxid:4932\ttaxid:4932\t-\t-\t-\t-\n";
}

std::vector<RowCase> row_cases() {
    return {
        // --taxon keeps a row only when both interactors are of the taxon.
        {"biogrid_taxon_of_both_interactors",
         kBiogridWithOrganisms + "1\tYAL001C\tYBR002W\tTFC3\tRER2\tphysical\t559292\t559292\n"
                                 "2\tYAL001C\t-\tTFC3\tTP53\tphysical\t559292\t9606\n"
                                 "3\t-\tYBR002W\tTP53\tRER2\tphysical\t9606\t559292\n",
         {"--taxon", "559292"},
         {{"YAL001C", "YBR002W"}}},
        // A remark in parentheses after an id is no part of it.
        {"mitab_remark_after_an_id",
         kMitabHeader + mitab_row("uniprotkb:P1(yeast protein)", "uniprotkb:P2") +
             mitab_row("uniprotkb:P3", "uniprotkb:P4 (a remark)"),
         {},
         {{"P1", "P2"}, {"P3", "P4"}}},
        // The taxon prefix ends at the first dot: the rest may hold dots of its own.
        {"string_taxon_prefix_to_the_first_dot",
         "protein1 protein2 combined_score\n3702.AT1G01010.1 3702.AT1G01020.1 900\n",
         {},
         {{"AT1G01010.1", "AT1G01020.1"}}},
        // 1000 is the end of the range, and valid: only rows of 1000 stay.
        {"string_min_score_at_the_range_end",
         "protein1 protein2 combined_score\n4932.A 4932.B 1000\n4932.A 4932.C 999\n",
         {"--min-score", "1000"},
         {{"A", "B"}}},
    };
}

class RowRules : public testing::TestWithParam<RowCase> {};

TEST_P(RowRules, KeptPairsAndNames) {
    const RowCase& c = GetParam();
    // The parse must end in a run; otherwise its error text is shown.
    const ppi::CommandLine line = ppi::parse_command_line(c.args);
    ASSERT_EQ(line.action, ppi::CommandLine::Action::run) << line.error;
    const ppi::NetworkReadOptions& options = line.options.network;
    // Format and options come from the parsed command line, and the taxon from the top-level
    // options, exactly as the program would pass them.
    const ppi::PairReading reading =
        ppi::read_downloaded_network(c.text, options.format, "network.txt", options, line.options.taxon);
    EXPECT_EQ(pairs_of(reading), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowRules, testing::ValuesIn(row_cases()),
                         [](const auto& info) { return info.param.label; });

}  // namespace

namespace {

// ---- the stderr report of each sample: counts taken by hand (awk) from the files

struct ReportCase {
    std::string label;
    std::string file;
    std::vector<std::string> args;
    std::string report;
};

std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.label; }

class SampleReport : public testing::TestWithParam<ReportCase> {};

TEST_P(SampleReport, OneLineSaysWhatWasReadAndKept) {
    const ReportCase& c = GetParam();
    ScratchDir scratch;
    const auto work = scratch.make("work");
    // The go.txt written is empty; only the network is read from a sample.
    write_bytes(work / "network.txt", sample(c.file));
    write_bytes(work / "go.txt", "");
    std::vector<std::string> args = {"-q", "--ppi", "network.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ppi::testing::Outcome outcome = run_binary(work, args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The line among the others (the choice of an id column comes first).
    EXPECT_NE(outcome.err.find("ppi-complexes: network.txt: " + c.report + "\n"), std::string::npos) << outcome.err;
    // --no-warnings silences it, like the warnings.
    args.push_back("--no-warnings");
    // With --no-warnings added, stderr must be entirely empty, not just free of the report line.
    EXPECT_EQ(run_binary(work, args).err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleReport,
    testing::Values(
        ReportCase{"biogrid_tab3", "biogrid/indra_biogrid_test.tab3.txt", {},
                   "BioGRID TAB 3.0: 50 rows, 24 pairs kept, 26 dropped (26 genetic; --all-interactions keeps them), "
                   "48 proteins"},
        ReportCase{"biogrid_tab3_yeast", "biogrid/indra_biogrid_test.tab3.txt", {"--taxon", "559292"},
                   "BioGRID TAB 3.0: 50 rows, 4 pairs kept, 46 dropped (26 genetic; --all-interactions keeps them, "
                   "20 of another organism than 559292), 8 proteins"},
        ReportCase{"biogrid_tab2_systematic", "biogrid/indra_biogrid_test_2018.tab2.txt", {"--id", "systematic"},
                   "BioGRID TAB 2.0: 50 rows, 3 pairs kept, 47 dropped (47 no systematic name), 6 proteins"},
        ReportCase{"mitab27", "mitab/psimi_intact_19696444_27.txt", {},
                   "PSI-MITAB 2.7: 15 rows, 11 pairs kept (4 from spoke-expanded complexes), 4 dropped "
                   "(2 colocalization, 2 without a uniprotkb id), 4 proteins"},
        ReportCase{"mitab25", "mitab/psimi_intact.sample.tsv", {},
                   "PSI-MITAB 2.5: 199 rows, 194 pairs kept, 5 dropped (3 colocalization, 2 without a uniprotkb id), "
                   "375 proteins"},
        ReportCase{"mitab_innatedb", "mitab/psimi_innatedb_mitab_27_example.txt", {},
                   "PSI-MITAB 2.7: 14 rows, 14 pairs kept, 0 dropped, 15 proteins"},
        ReportCase{"mitab_innatedb_uniprotkb", "mitab/psimi_innatedb_mitab_27_example.txt",
                   {"--id-namespace", "uniprotkb"},
                   "PSI-MITAB 2.7: 14 rows, 0 pairs kept, 14 dropped (14 without a uniprotkb id), 0 proteins"},
        ReportCase{"string_full_all", "string/kgcovid_9606.protein.links.full.v11.0.txt", {"--min-score", "0"},
                   "STRING links (.full): 9 rows, 9 pairs kept (combined_score >= 0), 0 dropped, 10 proteins "
                   "(taxon prefix stripped; --keep-taxon-prefix keeps it); the format lists every pair in both "
                   "orders: 9 distinct pairs"}),
    [](const auto& info) { return info.param.label; });

// ---- usage errors of the new options

TEST(NetworkOptions, InvalidValuesAreUsageErrors) {
    // Each invalid value must give exit status 2 and a first line of stderr naming the value, the
    // option and the accepted values.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--ppi-format", "xml"}, "invalid value 'xml' for option '--ppi-format' (pairs, biogrid, mitab or string)"},
        {{"--id", "uniprot"}, "invalid value 'uniprot' for option '--id' (symbol, systematic, entrez, biogrid, swissprot, trembl or "
         "refseq)"},
        {{"--id-namespace", "uniprotkb:"},
         "invalid value 'uniprotkb:' for option '--id-namespace' (a database name such as uniprotkb, without the colon)"},
        {{"--min-score", "1001"}, "invalid value '1001' for option '--min-score' (a whole number from 0 to 1000)"},
        {{"--min-score", "-1"}, "invalid value '-1' for option '--min-score' (a whole number from 0 to 1000)"},
        {{"--min-score", "0.4"}, "invalid value '0.4' for option '--min-score' (a whole number from 0 to 1000)"},
    };
    ScratchDir scratch;
    // One empty work directory serves every case.
    const auto work = scratch.make("work");
    for (const auto& [args, message] : cases) {
        const ppi::testing::Outcome outcome = run_binary(work, args);
        EXPECT_EQ(outcome.status, 2);
        // Only the first line of stderr is compared, so any text after it is free.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "ppi-complexes: " + message);
    }
}

}  // namespace
