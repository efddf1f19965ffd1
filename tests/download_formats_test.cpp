// Downloaded files read directly: a run on a GAF file, a CORUM, Complex
// Portal or CYC2008 catalogue (and an alias table) gives the very transcript,
// results.txt and metrics of a run on their conversion to the long-standing
// formats by the plain converter of the tests.
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/binary_runner.hpp"
#include "tests/plain_converter.hpp"
#include "tests/scratch_files.hpp"

namespace {

using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;
namespace fs = std::filesystem;

const fs::path kSamples = fs::path(PPI_SOURCE_DIR) / "tests" / "data" / "formats";

std::string sample(const std::string& name) { return read_bytes(kSamples / name); }

// A gzip file's text, unpacked by zlib itself for the plain converter.
std::string gunzip(const fs::path& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path.string());
    std::string text;
    char buffer[65536];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    gzclose(file);
    if (got < 0) throw std::runtime_error("cannot unpack " + path.string());
    return text;
}

// A downloaded file as stored, and its text.
struct Sample {
    std::string stored;
    std::string text;
};

Sample gz_sample(const fs::path& path) { return {read_bytes(path), gunzip(path)}; }

// The shared data folder when it is there (beside the main checkout, or
// named by PPI_SHARED_DATA), else empty.
fs::path shared_data() {
    if (const char* named = std::getenv("PPI_SHARED_DATA")) return named;
    for (const fs::path& candidate : {fs::path(PPI_SOURCE_DIR) / ".." / "shared" / "data",
                                      fs::path(PPI_SOURCE_DIR) / ".." / ".." / "shared" / "data"}) {
        if (fs::is_directory(candidate / "raw")) return candidate;
    }
    return {};
}

// A network over given names: each list's names linked one after the other.
std::string chain_network(const std::vector<std::string>& lines_texts) {
    std::string ppi;
    for (const std::string& text : lines_texts) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream names(line);
            std::string previous, name;
            while (names >> name) {
                if (!previous.empty() && previous != name) ppi += previous + "\t" + name + "\n";
                previous = name;
            }
        }
    }
    return ppi;
}

// GAF column 2 of every data row, as one "line" of names to chain.
std::string gaf_objects(const std::string& gaf) {
    std::istringstream lines(gaf);
    std::string line, out;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '!') continue;
        const std::size_t start = line.find('\t') + 1;
        out += line.substr(start, line.find('\t', start) - start) + " ";
    }
    return out + "\n";
}

struct Downloaded {
    std::string ppi;
    std::string go;         // the annotation file as downloaded
    std::string reference;  // the catalogue as downloaded
    std::string aliases;    // empty: no --aliases
    std::vector<std::string> options;
};

struct Converted {
    std::string go;
    std::string reference;
    // A GAF's repeated rows count once by default: its conversion, which
    // keeps every row, reads alike with --unique-annotations.
    std::vector<std::string> options = {"--unique-annotations"};
};

// Runs both and compares stdout, results.txt and the metrics byte for byte;
// returns the run on the downloaded files.
Outcome expect_same_run(const Downloaded& downloaded, const Converted& converted, const std::string& label) {
    ScratchDir scratch;
    const fs::path direct = scratch.make("direct");
    write_bytes(direct / "ppi.txt", downloaded.ppi);
    write_bytes(direct / "annotations.gaf", downloaded.go);
    write_bytes(direct / "catalogue.txt", downloaded.reference);
    std::vector<std::string> args = {"--go", "annotations.gaf", "--reference", "catalogue.txt", "--metrics",
                                     "metrics.tsv"};
    if (!downloaded.aliases.empty()) {
        write_bytes(direct / "aliases.txt", downloaded.aliases);
        args.insert(args.end(), {"--aliases", "aliases.txt"});
    }
    args.insert(args.end(), downloaded.options.begin(), downloaded.options.end());
    const Outcome run = run_binary(direct, args);

    const fs::path plain = scratch.make("plain");
    write_bytes(plain / "ppi.txt", downloaded.ppi);
    write_bytes(plain / "go.txt", converted.go);
    write_bytes(plain / "truecomplex.txt", converted.reference);
    std::vector<std::string> plain_args = {"--metrics", "metrics.tsv"};
    plain_args.insert(plain_args.end(), converted.options.begin(), converted.options.end());
    const Outcome expected = run_binary(plain, plain_args);

    EXPECT_EQ(run.status, 0) << label << ": " << run.err;
    EXPECT_EQ(expected.status, 0) << label << ": " << expected.err;
    EXPECT_EQ(run.out, expected.out) << label;
    EXPECT_EQ(read_bytes(direct / "results.txt"), read_bytes(plain / "results.txt")) << label;
    EXPECT_EQ(read_bytes(direct / "metrics.tsv"), read_bytes(plain / "metrics.tsv")) << label;
    // A conversion that lost everything would make the comparison empty.
    EXPECT_NE(expected.out.find("true complexes ="), std::string::npos) << label;
    return run;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// --------------------------------------------------------------- yeast
TEST(DownloadedFiles, YeastGafAndCyc2008ReadAsTheirConversion) {
    const std::string ppi = sample("yeast-hq.ppi.txt");
    const plain::Names network = plain::network_names(ppi);
    const std::string cyc = sample("CYC2008_complex.tab.txt");
    struct Case {
        const char* gaf;
        std::vector<std::string> options;
        plain::GafRules rules;
    };
    const Case cases[] = {
        {"biopython_gene_association.goa_yeast.1.gaf", {}, {}},
        {"biopython_gene_association.goa_yeast.1.gaf", {"--evidence-exclude", "IEA,ND", "--aspect", "P,C"},
         {{"IEA", "ND"}, "PC", ""}},
        {"biopython_goa_yeast.gaf", {"--taxon", "559292"}, {{}, "", "559292"}},
        {"ontobio_truncated-pombase.gaf", {}, {}},
        {"ontobio_mgi.gaf", {}, {}},
    };
    for (const Case& c : cases) {
        const std::string gaf = sample(c.gaf);
        expect_same_run({ppi, gaf, cyc, "", c.options},
                        {plain::gaf_to_pairs(gaf, network, c.rules), plain::cyc2008_to_lines(cyc)}, c.gaf);
    }
    // --keep-gaf-repeats: every row counts, as every line of the conversion does.
    const std::string gaf = sample("biopython_gene_association.goa_yeast.1.gaf");
    expect_same_run({ppi, gaf, cyc, "", {"--keep-gaf-repeats"}},
                    {plain::gaf_to_pairs(gaf, network, {}), plain::cyc2008_to_lines(cyc), {}}, "--keep-gaf-repeats");
}

TEST(DownloadedFiles, StringAliasesRecoverUniProtAnnotationsAndTheirConversionAgrees) {
    const std::string ppi = sample("yeast-hq.ppi.txt");
    const plain::Names network = plain::network_names(ppi);
    const std::string cyc = sample("CYC2008_complex.tab.txt");
    const std::string aliases_text = sample("4932.protein.aliases.v12.0.excerpt.txt");
    struct Case {
        std::vector<std::string> sources;
    };
    for (const Case& c : {Case{{}}, Case{{"UniProt_AC"}}, Case{{"SGD_ID", "UniProt_ID"}}}) {
        std::vector<std::string> options;
        std::string label = "all sources";
        if (!c.sources.empty()) {
            label = c.sources[0] + (c.sources.size() > 1 ? "," + c.sources[1] : "");
            options = {"--alias-source", label};
        }
        const plain::Aliases aliases = plain::string_aliases(aliases_text, network, c.sources);
        for (const char* name : {"biopython_goa_yeast.gaf", "biopython_gene_association.goa_yeast.1.gaf"}) {
            const std::string gaf = sample(name);
            expect_same_run({ppi, gaf, cyc, aliases_text, options},
                            {plain::gaf_to_pairs(gaf, network, {}, aliases),
                             plain::map_lines(plain::cyc2008_to_lines(cyc), network, aliases)},
                            std::string(name) + " with " + label);
        }
    }
}

// STRING's aliases as synonym groups, with no input naming a STRING id: a
// network of UniProt entry names (TFC3_YEAST), annotations by accession
// (P34111) and CYC2008 by ORF (YAL001C) meet through the groups they share.
TEST(DownloadedFiles, StringAliasesReconcileNamesWhenNoInputUsesStringIds) {
    const std::string aliases_text = sample("4932.protein.aliases.v12.0.excerpt.txt");
    // The yeast network renamed by each ORF's UniProt entry name.
    std::map<std::string, std::string> entry_name;
    for (const std::string& line : lines_of(aliases_text)) {
        std::istringstream row(line);
        std::string id, alias, source;
        std::getline(row, id, '\t');
        std::getline(row, alias, '\t');
        std::getline(row, source, '\t');
        if (source == "UniProt_ID") entry_name[id.substr(id.find('.') + 1)] = alias;
    }
    std::string ppi;
    std::istringstream pairs(sample("yeast-hq.ppi.txt"));
    std::string a, b;
    while (pairs >> a >> b) {
        if (entry_name.count(a) && entry_name.count(b)) ppi += entry_name[a] + "\t" + entry_name[b] + "\n";
    }
    // Annotations by accession: a GAF's columns 2 and 5 as protein-term pairs.
    std::string go;
    for (const std::string& line : lines_of(sample("biopython_gene_association.goa_yeast.1.gaf"))) {
        if (line.empty() || line[0] == '!') continue;
        std::vector<std::string> columns;
        std::istringstream row(line);
        std::string column;
        while (std::getline(row, column, '\t')) columns.push_back(column);
        go += columns[1] + " " + columns[4] + "\n";
    }
    const std::string cyc = sample("CYC2008_complex.tab.txt");
    const plain::Names network = plain::network_names(ppi);
    const plain::Aliases aliases = plain::string_aliases(aliases_text, network);
    const Outcome run = expect_same_run(
        {ppi, go, cyc, aliases_text, {}},
        {plain::map_pairs(go, network, aliases), plain::map_lines(plain::cyc2008_to_lines(cyc), network, aliases), {}},
        "entry names, accessions and ORFs");
    EXPECT_NE(run.err.find("annotation pairs name their protein through an alias"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("more were recovered through aliases"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(--reference-id orf)"), std::string::npos) << run.err;
}

// --------------------------------------------------------------- human
// No human network over UniProt accessions ships with the tests; the
// catalogues' own members, linked in order, stand in for one.
TEST(DownloadedFiles, HumanCatalogueAndGafReadAsTheirConversion) {
    const std::string corum = sample("coreComplexes.excerpt.txt");
    const std::string portal = sample("homo_sapiens.complexportal.excerpt.tsv");
    const Sample goa = gz_sample(kSamples / "mgsa_gene_association_head.goa_ref_human.gz");
    const std::string ppi = chain_network({plain::corum_to_lines(corum, ""), plain::complex_portal_to_lines(portal, ""),
                                           gaf_objects(goa.text)});
    const plain::Names network = plain::network_names(ppi);
    const std::string pairs = plain::gaf_to_pairs(goa.text, network, {});
    expect_same_run({ppi, goa.stored, corum, "", {}}, {pairs, plain::corum_to_lines(corum, "")}, "CORUM");
    expect_same_run({ppi, goa.stored, corum, "", {"--taxon", "9606"}},
                    {plain::gaf_to_pairs(goa.text, network, {{}, "", "9606"}), plain::corum_to_lines(corum, "Human")},
                    "CORUM --taxon 9606");
    expect_same_run({ppi, goa.stored, corum, "", {"--taxon", "10090"}},
                    {plain::gaf_to_pairs(goa.text, network, {{}, "", "10090"}), plain::corum_to_lines(corum, "Mouse")},
                    "CORUM --taxon 10090");
    expect_same_run({ppi, goa.stored, portal, "", {}}, {pairs, plain::complex_portal_to_lines(portal, "")},
                    "Complex Portal");
    expect_same_run({ppi, goa.stored, portal, "", {"--reference-format", "complexportal", "--go-format", "gaf"}},
                    {pairs, plain::complex_portal_to_lines(portal, "")}, "Complex Portal, formats named");
}

// CORUM's parallel columns of UniProt accessions and Entrez ids, paired up
// where both list as many items: a two-column alias table (accession, Entrez
// id), and a network over the Entrez ids of each complex linked in order.
struct EntrezSide {
    std::string aliases;
    std::string ppi;
};

EntrezSide entrez_side(const std::string& corum) {
    EntrezSide side;
    std::string entrez_lines;
    const std::vector<std::string> lines = lines_of(corum);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> columns;
        std::istringstream row(lines[i]);
        std::string column;
        while (std::getline(row, column, '\t')) columns.push_back(column);
        if (columns.size() < 7 || columns[6] == "None") continue;
        std::vector<std::string> accessions, ids;
        std::istringstream a(columns[5]), b(columns[6]);
        std::string item;
        while (std::getline(a, item, ';')) accessions.push_back(item);
        while (std::getline(b, item, ';')) ids.push_back(item);
        for (const std::string& id : ids) entrez_lines += id + " ";
        entrez_lines += "\n";
        if (accessions.size() != ids.size()) continue;
        for (std::size_t k = 0; k < ids.size(); ++k) side.aliases += accessions[k] + "\t" + ids[k] + "\n";
    }
    side.ppi = chain_network({entrez_lines});
    return side;
}

TEST(DownloadedFiles, AliasTableMapsCatalogueAndGafOntoAnotherNamespace) {
    const std::string corum = sample("coreComplexes.excerpt.txt");
    const Sample goa = gz_sample(kSamples / "mgsa_gene_association_head.goa_ref_human.gz");
    const EntrezSide side = entrez_side(corum);
    const plain::Names network = plain::network_names(side.ppi);
    const plain::Aliases aliases = plain::table_aliases(side.aliases, network);
    const Outcome run = expect_same_run({side.ppi, goa.stored, corum, side.aliases, {"--taxon", "9606"}},
                                        {plain::gaf_to_pairs(goa.text, network, {{}, "", "9606"}, aliases),
                                         plain::map_lines(plain::corum_to_lines(corum, "Human"), network, aliases)},
                                        "CORUM through Entrez ids");
    // Nearly every subunit is recovered: only the few whose columns do not
    // pair up stay outside the network.
    EXPECT_NE(run.err.find("more were recovered through aliases"), std::string::npos) << run.err;
}

// Without an option, a catalogue is read by the column whose names meet the
// network: CORUM's Entrez ids for a network of Entrez ids, its gene names for
// one of gene names, Complex Portal's accessions for one of accessions,
// CYC2008's names for one of names. Each run equals the run on the
// conversion by that column, and says which it took; an option wins.
TEST(DownloadedFiles, CatalogueColumnChosenByTheNamesThatMeetReadsAsItsConversion) {
    const std::string corum = sample("coreComplexes.excerpt.txt");
    const std::string portal = sample("homo_sapiens.complexportal.excerpt.tsv");
    const std::string cyc = sample("CYC2008_complex.tab.txt");
    const Sample goa = gz_sample(kSamples / "mgsa_gene_association_head.goa_ref_human.gz");
    const std::string yeast_gaf = sample("biopython_goa_yeast.gaf");
    const std::string entrez = "subunits(Entrez IDs)";
    const std::string gene_name = "subunits(Gene name)";
    struct Case {
        std::string label;
        std::string ppi;
        std::string gaf;
        std::string stored_gaf;
        std::string catalogue;
        std::vector<std::string> options;
        std::string converted;  // the catalogue by the column expected
        std::string chosen;     // the --reference-id word the stderr line names; empty: none
    };
    const std::string entrez_ppi = entrez_side(corum).ppi;
    const std::string names_ppi = chain_network({plain::corum_to_lines(corum, "", gene_name)});
    const std::string accession_ppi = chain_network({plain::complex_portal_to_lines(portal, "", true)});
    const std::string cyc_names_ppi = chain_network({plain::cyc2008_to_lines(cyc, 1)});
    const std::vector<Case> cases = {
        {"CORUM by Entrez ids", entrez_ppi, goa.text, goa.stored, corum, {}, plain::corum_to_lines(corum, "", entrez),
         "entrez"},
        {"CORUM by gene names", names_ppi, goa.text, goa.stored, corum, {}, plain::corum_to_lines(corum, "", gene_name),
         "gene-name"},
        {"CORUM, --reference-id uniprot wins", entrez_ppi, goa.text, goa.stored, corum, {"--reference-id", "uniprot"},
         plain::corum_to_lines(corum, ""), ""},
        {"Complex Portal by accessions", accession_ppi, goa.text, goa.stored, portal, {},
         plain::complex_portal_to_lines(portal, "", true), "accessions"},
        {"Complex Portal, --reference-id identifiers wins", accession_ppi, goa.text, goa.stored, portal,
         {"--reference-id", "identifiers"}, plain::complex_portal_to_lines(portal, ""), ""},
        {"CYC2008 by names", cyc_names_ppi, yeast_gaf, yeast_gaf, cyc, {}, plain::cyc2008_to_lines(cyc, 1), "name"},
    };
    for (const Case& c : cases) {
        const plain::Names network = plain::network_names(c.ppi);
        const Outcome run = expect_same_run({c.ppi, c.stored_gaf, c.catalogue, "", c.options},
                                            {plain::gaf_to_pairs(c.gaf, network, {}), c.converted}, c.label);
        if (c.chosen.empty()) {
            EXPECT_EQ(run.err.find("whose names meet the network most"), std::string::npos) << c.label << run.err;
        } else {
            EXPECT_NE(run.err.find("(--reference-id " + c.chosen + "), whose names meet the network most"),
                      std::string::npos)
                << c.label << run.err;
        }
    }
}

// The stderr report, counted by hand from the files (awk over the columns):
// the GOA human head has 967 rows, 8 with NOT in column 4; in the linked
// network every column 2 is a protein.
TEST(DownloadedFiles, ReportSaysWhatWasReadAndNoWarningsSilencesIt) {
    const std::string corum = sample("coreComplexes.excerpt.txt");
    const Sample goa = gz_sample(kSamples / "mgsa_gene_association_head.goa_ref_human.gz");
    const std::string ppi = chain_network({plain::corum_to_lines(corum, ""), gaf_objects(goa.text)});
    const plain::Names network = plain::network_names(ppi);
    const Outcome run = expect_same_run(
        {ppi, goa.stored, corum, "", {"--taxon", "9606", "--evidence-exclude", "IEA"}},
        {plain::gaf_to_pairs(goa.text, network, {{"IEA"}, "", "9606"}), plain::corum_to_lines(corum, "Human")},
        "report");
    const std::vector<std::string> lines = lines_of(run.err);
    ASSERT_GE(lines.size(), 3u) << run.err;
    // 967 rows: 8 NOT; of the other 959, 491 IEA; 468 left, all of taxon 9606.
    EXPECT_EQ(lines[0],
              "ppi-complexes: annotations.gaf: read as GAF 2.0: 967 rows, 8 NOT rows dropped, 491 dropped by "
              "--evidence-exclude; 468 annotation pairs (protein from column 2: 468, column 3: 0, column 11: 0), "
              "0 rows name no protein of the network; 114 rows repeat the (protein, term) pair of an earlier row "
              "and were merged with it: each pair counts once (--keep-gaf-repeats counts every row)");
    // The subunit column, chosen: 871 distinct accessions in the Human rows'
    // column 6, of which one (a complex of one subunit) the linked network
    // lacks; the Entrez ids and gene names meet none of its accessions.
    EXPECT_EQ(lines[1],
              "ppi-complexes: catalogue.txt: members named by 'subunits(UniProt IDs)' (--reference-id uniprot), "
              "whose names meet the network most; names in the network by each --reference-id: uniprot 870, "
              "entrez 0, gene-name 0");
    // 315 rows, 187 of them Human, none of those without subunits; 1514
    // subunits in their column 6.
    EXPECT_EQ(lines[2],
              "ppi-complexes: catalogue.txt: read as CORUM: 315 rows, 187 references of 1514 subunits, 128 rows of "
              "other organisms dropped (--taxon 9606)");

    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    write_bytes(work / "ppi.txt", ppi);
    write_bytes(work / "go.txt", goa.stored);
    write_bytes(work / "truecomplex.txt", corum);
    const Outcome quiet = run_binary(work, {"-q", "--no-warnings"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

// ------------------------------------------------- whole shared samples
TEST(DownloadedFiles, WholeSharedSamplesReadAsTheirConversion) {
    const fs::path shared = shared_data();
    if (shared.empty()) GTEST_SKIP() << "no shared data folder (set PPI_SHARED_DATA)";
    const fs::path raw = shared / "raw";
    const std::string cyc = read_bytes(raw / "cyc2008" / "CYC2008_complex.tab.txt");
    for (const char* dataset : {"dip", "biogrid"}) {
        const std::string ppi = read_bytes(shared / dataset / "ppi.txt");
        const plain::Names network = plain::network_names(ppi);
        for (const auto& entry : fs::directory_iterator(raw / "gaf")) {
            if (entry.path().extension() != ".gaf") continue;
            const std::string gaf = read_bytes(entry.path());
            expect_same_run({ppi, gaf, cyc, "", {}}, {plain::gaf_to_pairs(gaf, network, {}), plain::cyc2008_to_lines(cyc)},
                            std::string(dataset) + " " + entry.path().filename().string());
        }
    }
    // The whole STRING alias table and Complex Portal file, gzipped as
    // distributed, and the gzipped GOA human head.
    {
        const std::string ppi = read_bytes(shared / "biogrid" / "ppi.txt");
        const plain::Names network = plain::network_names(ppi);
        const Sample aliases_file = gz_sample(raw / "string" / "4932.protein.aliases.v12.0.txt.gz");
        const plain::Aliases aliases = plain::string_aliases(aliases_file.text, network);
        const std::string gaf = read_bytes(raw / "gaf" / "biopython_goa_yeast.gaf");
        expect_same_run({ppi, gaf, cyc, aliases_file.stored, {}},
                        {plain::gaf_to_pairs(gaf, network, {}, aliases),
                         plain::map_lines(plain::cyc2008_to_lines(cyc), network, aliases)},
                        "biogrid with the STRING aliases");
        const Sample portal = gz_sample(raw / "complexportal" / "homo_sapiens.tsv.gz");
        const Sample goa = gz_sample(raw / "gaf" / "mgsa_gene_association_head.goa_ref_human.gz");
        const std::string human = chain_network({plain::complex_portal_to_lines(portal.text, ""), gaf_objects(goa.text)});
        const plain::Names human_network = plain::network_names(human);
        expect_same_run({human, goa.stored, portal.stored, "", {"--taxon", "9606"}},
                        {plain::gaf_to_pairs(goa.text, human_network, {{}, "", "9606"}),
                         plain::complex_portal_to_lines(portal.text, "9606")},
                        "whole Complex Portal file");
    }
    // The whole CORUM core set against the human PIPs network (Entrez ids),
    // through CORUM's own accession-to-Entrez pairs.
    const std::string corum = read_bytes(raw / "corum" / "coreComplexes.txt");
    const std::string ppi = read_bytes(shared / "human-pips" / "ppi.txt");
    const plain::Names network = plain::network_names(ppi);
    const std::string alias_table = entrez_side(corum).aliases;
    const plain::Aliases aliases = plain::table_aliases(alias_table, network);
    const std::string go = read_bytes(shared / "human-pips" / "go.txt");
    for (const char* organism : {"", "Human"}) {
        std::vector<std::string> options = {"--go-format", "pairs"};
        if (*organism) options.insert(options.end(), {"--taxon", "9606"});
        expect_same_run({ppi, go, corum, alias_table, options},
                        {go, plain::map_lines(plain::corum_to_lines(corum, organism), network, aliases), {}},
                        std::string("CORUM ") + organism);
    }
}

}  // namespace
