// The choice of an id column by the names that meet: the chooser on small
// tables, then whole runs on the real samples (tests/data), where the
// column taken meets at least as many names as every column an option could
// name, and the stderr line gives, for each column, what the readers
// themselves match when told to read by it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "formats/id_choice.hpp"
#include "formats/network_reading.hpp"
#include "io/gzip_data.hpp"
#include "network/loader.hpp"
#include "tests/binary_runner.hpp"
#include "tests/scratch_files.hpp"

namespace {

using ppi::IdCandidate;
using ppi::IdChooser;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;
namespace fs = std::filesystem;

// ---- the chooser

IdCandidate candidate(const std::string& word, const std::vector<std::string_view>& names) {
    IdCandidate c;
    c.word = word;
    c.names = names;
    return c;
}

struct ChooserCase {
    std::string label;
    std::vector<IdCandidate> network;
    std::vector<IdCandidate> references;
    std::vector<std::vector<std::string_view>> rows;  // annotation rows, names in reading order
    std::size_t network_chosen;
    std::size_t reference_chosen;
    std::vector<std::size_t> annotated;
    std::vector<std::size_t> referenced;
    std::vector<std::size_t> reference_met;
};

std::ostream& operator<<(std::ostream& out, const ChooserCase& c) { return out << c.label; }

std::vector<ChooserCase> chooser_cases() {
    return {
        {"most_annotated_wins",
         {candidate("orf", {"YAL001C", "YBR002W"}), candidate("symbol", {"TFC3", "RER2"})},
         {},
         {{"P34111", "TFC3", "YAL001C"}, {"P35196", "RER2"}},
         1, 0, {1, 2}, {0, 0}, {}},
        // A row counts for a column once, by its first name the column holds,
        // as the GAF reader matches it: here both names are in column 0.
        {"a_row_is_matched_once_by_its_first_name",
         {candidate("a", {"A", "B"}), candidate("b", {"B"})},
         {},
         {{"A", "B"}},
         0, 0, {1, 1}, {0, 0}, {}},
        {"a_tie_keeps_the_earlier_column",
         {candidate("first", {"A"}), candidate("second", {"B"})},
         {},
         {{"A"}, {"B"}},
         0, 0, {1, 1}, {0, 0}, {}},
        {"nothing_meets_the_earlier_column",
         {candidate("first", {"A"}), candidate("second", {"B"})}, {}, {}, 0, 0, {0, 0}, {0, 0}, {}},
        // The network and the catalogue column are chosen together: the pair
        // that meets most, each column's best reference column beside it.
        {"network_and_reference_chosen_together",
         {candidate("acc", {"P1", "P2"}), candidate("entrez", {"11", "12", "13"})},
         {candidate("uniprot", {"P1"}), candidate("entrez", {"11", "12", "13", "99"})},
         {},
         1, 1, {0, 0}, {1, 3}, {0, 3}},
        // Annotations and references add up: 2 + 0 against 1 + 2.
        {"annotations_and_references_add_up",
         {candidate("x", {"A", "B"}), candidate("y", {"a", "b"})},
         {candidate("lines", {"a", "b", "c"})},
         {{"A"}, {"B"}, {"a"}},
         1, 0, {2, 1}, {0, 2}, {2}},
        // Repeated rows and repeated names count once.
        {"distinct_names_count",
         {candidate("x", {"A"}), candidate("y", {"B"})},
         {candidate("lines", {"B"})},
         {{"A"}, {"A"}, {"A"}},
         0, 0, {1, 0}, {0, 1}, {0}},
    };
}

class Chooser : public testing::TestWithParam<ChooserCase> {};

TEST_P(Chooser, PicksTheColumnThatMeetsMost) {
    const ChooserCase& c = GetParam();
    IdChooser chooser(c.network, c.references);
    for (const auto& row : c.rows) chooser.see_annotation_row(row);
    const IdChooser::Choice choice = chooser.choose();
    EXPECT_EQ(choice.network, c.network_chosen);
    EXPECT_EQ(choice.reference, c.reference_chosen);
    EXPECT_EQ(choice.annotated, c.annotated);
    EXPECT_EQ(choice.referenced, c.referenced);
    EXPECT_EQ(choice.reference_met, c.reference_met);
}

INSTANTIATE_TEST_SUITE_P(Cases, Chooser, testing::ValuesIn(chooser_cases()),
                         [](const auto& info) { return info.param.label; });

// ---- whole runs on the real samples

const fs::path kData = fs::path(PPI_SOURCE_DIR) / "tests" / "data";

std::string text_of(const fs::path& path) {
    const std::string stored = read_bytes(path);
    if (stored.size() < 2 || static_cast<unsigned char>(stored[0]) != 0x1f ||
        static_cast<unsigned char>(stored[1]) != 0x8b) {
        return stored;
    }
    const ppi::FileBytes unpacked = ppi::decompress_gzip(stored, "sample", std::uint64_t{1} << 30);
    return std::string(unpacked.begin(), unpacked.end());
}

// What one choice of the network's column meets, counted by the readers
// themselves: the proteins the GAF reader annotates, and the most catalogue
// names (of any of its columns) that are proteins of that network.
struct Met {
    std::size_t annotated = 0;
    std::size_t referenced = 0;
};

Met met_by(const std::string& ppi, ppi::NetworkReadOptions options, const std::string& gaf,
           const std::string& catalogue, const std::string& taxon) {
    const ppi::PairReading reading = ppi::read_downloaded_network(ppi, ppi::NetworkFormat::detect, "ppi", options, taxon);
    const ppi::Network network = ppi::network_from_pairs(reading.pairs);
    Met met;
    ppi::GafFilters filters;
    filters.taxon = taxon;
    const ppi::GafReading annotations = ppi::read_gaf(gaf, network, nullptr, filters, "go");
    std::set<ppi::ProteinId> annotated;
    for (const auto& [protein, term] : annotations.pairs.rows) annotated.insert(protein);
    met.annotated = annotated.size();
    const ppi::ReferenceFormat format = ppi::detect_reference_format(catalogue);
    ppi::CatalogueOptions catalogue_options;
    catalogue_options.taxon = taxon;
    for (const IdCandidate& column : ppi::catalogue_candidates(catalogue, format, catalogue_options, "ref")) {
        catalogue_options.id = column.word;
        const ppi::FileBytes bytes(catalogue.begin(), catalogue.end());
        ppi::CatalogueReading references =
            format == ppi::ReferenceFormat::corum ? ppi::read_corum(bytes, catalogue_options, "ref")
            : format == ppi::ReferenceFormat::complex_portal ? ppi::read_complex_portal(bytes, catalogue_options, "ref")
                                                             : ppi::read_cyc2008(bytes, catalogue_options, "ref");
        std::set<std::string_view> found;
        for (const auto& members : references.set.members) {
            for (std::string_view name : members) {
                if (network.proteins.find(name) != ppi::NameIndex::kAbsent) found.insert(name);
            }
        }
        met.referenced = std::max(met.referenced, found.size());
    }
    return met;
}

// "symbol 40+35, systematic 3+0" after "by each --id: " on the choice line.
std::map<std::string, Met> listed(const std::string& err, const std::string& option, std::string& chosen) {
    std::map<std::string, Met> figures;
    const std::size_t at = err.find("(" + option + " ");
    if (at == std::string::npos) return figures;
    chosen = err.substr(at + option.size() + 2, err.find(')', at) - at - option.size() - 2);
    const std::string mark = "by each " + option + ": ";
    std::size_t pos = err.find(mark, at);
    if (pos == std::string::npos) return figures;
    pos += mark.size();
    const std::string list = err.substr(pos, err.find('\n', pos) - pos);
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(", ", start);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(start, end - start);
        const std::size_t blank = item.rfind(' ');
        const std::size_t plus = item.find('+', blank);
        figures[item.substr(0, blank)] = {std::stoul(item.substr(blank + 1, plus - blank - 1)),
                                          std::stoul(item.substr(plus + 1))};
        start = end + 2;
    }
    return figures;
}

struct SampleCase {
    std::string label;
    std::string ppi;  // under tests/data
    std::string gaf;
    std::string catalogue;
    std::string taxon;
    std::string option;                // --id or --id-namespace
    std::vector<std::string> columns;  // every column the file offers
    std::string expected;              // the column taken
    bool meets = true;                 // some column meets names
};

std::ostream& operator<<(std::ostream& out, const SampleCase& c) { return out << c.label; }

const std::vector<std::string> kTab2 = {"symbol", "systematic", "entrez", "biogrid"};
const std::vector<std::string> kTab3 = {"systematic", "symbol",    "entrez", "biogrid",
                                        "swissprot",  "trembl", "refseq"};

std::vector<SampleCase> sample_cases() {
    const std::string tab2 = "network/biogrid/indra_biogrid_test_2018.tab2.txt";
    const std::string tab3 = "network/biogrid/indra_biogrid_test.tab3.txt";
    const std::string intact = "network/mitab/psimi_intact.sample.tsv";
    const std::string innatedb = "network/mitab/psimi_innatedb_mitab_27_example.txt";
    const std::string goa_human = "formats/mgsa_gene_association_head.goa_ref_human.gz";
    const std::string goa_yeast = "formats/biopython_goa_yeast.gaf";
    const std::string goa_yeast_2 = "formats/biopython_gene_association.goa_yeast.1.gaf";
    const std::string corum = "formats/coreComplexes.excerpt.txt";
    const std::string portal = "formats/homo_sapiens.complexportal.excerpt.tsv";
    const std::string cyc = "formats/CYC2008_complex.tab.txt";
    return {
        // Human genes: the symbols meet CORUM's gene names (and the Entrez
        // ids its Entrez column as often; the symbol is listed first).
        {"biogrid_tab2_human_corum", tab2, goa_human, corum, "9606", "--id", kTab2, "symbol"},
        // Of every organism: the symbols meet 7 CORUM gene names, the Entrez
        // ids and SWISS-PROT accessions 6 of its other columns.
        {"biogrid_tab3_corum", tab3, goa_human, corum, "", "--id", kTab3, "symbol"},
        // Yeast rows: the systematic names meet CYC2008's ORFs.
        {"biogrid_tab3_yeast_cyc2008", tab3, goa_yeast, cyc, "559292", "--id", kTab3, "systematic"},
        // Every organism: the symbols meet more of CYC2008's names than the
        // systematic names meet of its ORFs.
        {"biogrid_tab3_cyc2008_names", tab3, goa_yeast, cyc, "", "--id", kTab3, "symbol"},
        {"mitab25_yeast_gaf_cyc2008", intact, goa_yeast_2, cyc, "", "--id-namespace",
         {"uniprotkb", "intact", "uniparc"}, "uniprotkb"},
        {"mitab25_yeast_gaf_corum", intact, goa_yeast_2, corum, "", "--id-namespace",
         {"uniprotkb", "intact", "uniparc"}, "uniprotkb"},
        {"mitab25_complex_portal", intact, goa_human, portal, "", "--id-namespace",
         {"uniprotkb", "intact", "uniparc"}, "uniprotkb", false},
        // No UniProt ids in columns 1 to 4: InnateDB's own ids, listed first.
        {"mitab_innatedb_complex_portal", innatedb, goa_human, portal, "", "--id-namespace",
         {"innatedb", "ensembl"}, "innatedb", false},
    };
}

class SampleChoice : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleChoice, TakesAColumnThatMeetsAsManyNamesAsAnyAndListsThem) {
    const SampleCase& c = GetParam();
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    write_bytes(work / "network.txt", read_bytes(kData / c.ppi));
    write_bytes(work / "go.gaf", read_bytes(kData / c.gaf));
    write_bytes(work / "catalogue.txt", read_bytes(kData / c.catalogue));
    std::vector<std::string> args = {"-q", "--ppi", "network.txt", "--go", "go.gaf", "--reference", "catalogue.txt"};
    if (!c.taxon.empty()) args.insert(args.end(), {"--taxon", c.taxon});
    std::vector<std::string> recorded = args;
    recorded.insert(recorded.end(), {"--json", "run.json"});
    const ppi::testing::Outcome run = run_binary(work, recorded);
    ASSERT_EQ(run.status, 0) << run.err;
    // The record names the column read, as if it had been given.
    const nlohmann::json options = nlohmann::json::parse(read_bytes(work / "run.json"))["options"];
    EXPECT_EQ(options[c.option.substr(2)], c.expected);
    EXPECT_NE(options["reference-id"], "");

    std::string chosen;
    const std::map<std::string, Met> figures = listed(run.err, c.option, chosen);
    EXPECT_EQ(chosen, c.expected) << run.err;
    std::set<std::string> words;
    for (const auto& [word, met] : figures) words.insert(word);
    EXPECT_EQ(words, std::set<std::string>(c.columns.begin(), c.columns.end())) << run.err;

    const std::string ppi = text_of(kData / c.ppi);
    const std::string gaf = text_of(kData / c.gaf);
    const std::string catalogue = text_of(kData / c.catalogue);
    const Met& taken = figures.at(chosen);
    for (const std::string& word : c.columns) {
        ppi::NetworkReadOptions options;
        if (c.option == "--id") options.biogrid_id = *ppi::biogrid_id_of(word);
        else options.id_namespace = word;
        const Met met = met_by(ppi, options, gaf, catalogue, c.taxon);
        EXPECT_EQ(figures.at(word).annotated, met.annotated) << word;
        EXPECT_EQ(figures.at(word).referenced, met.referenced) << word;
        EXPECT_GE(taken.annotated + taken.referenced, met.annotated + met.referenced) << word;
    }
    // The figures are no report of nothing: the column taken meets names.
    if (c.meets) {
        EXPECT_GT(taken.annotated + taken.referenced, 0u) << run.err;
    }
    // An option always wins, and then nothing is chosen or said.
    for (const std::string& word : c.columns) {
        std::vector<std::string> named = args;
        named.insert(named.end(), {c.option, word});
        const ppi::testing::Outcome explicit_run = run_binary(work, named);
        ASSERT_EQ(explicit_run.status, 0) << explicit_run.err;
        EXPECT_EQ(explicit_run.err.find("whose names meet the other inputs most"), std::string::npos) << word;
    }
    // --no-warnings silences the line, as it does the readers' lines.
    args.push_back("--no-warnings");
    EXPECT_EQ(run_binary(work, args).err, "");
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleChoice, testing::ValuesIn(sample_cases()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
