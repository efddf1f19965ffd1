// Readable labels and links out: the kind an identifier is, the rule that
// picks one label per protein, the readers that give labels (BioGRID,
// PSI-MITAB, GAF), every writer's labels (table, JSON, GraphML, report)
// escaped, and runs on the real samples. What a browser makes of the links
// is checked in tests/browser/.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/network_input.hpp"
#include "binary_runner.hpp"
#include "export/complex_table.hpp"
#include "export/database_links.hpp"
#include "export/graphml.hpp"
#include "export/html_escape.hpp"
#include "export/html_parts.hpp"
#include "export/json_document.hpp"
#include "formats/aliases.hpp"
#include "formats/gaf.hpp"
#include "formats/mitab_cells.hpp"
#include "formats/readers.hpp"
#include "network/identifier_kind.hpp"
#include "network/protein_labels.hpp"
#include "scratch_files.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::IdKind;
using ppi::LabelSource;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

// Checks how protein names become readable labels and database links, from classifying an
// identifier through to every output that shows them. The first tests drive the pure functions
// directly: identifier_kind and page_key, the URL builders, and ProteinLabels, which keeps one
// label per protein by source precedence. Reader tests then feed sample files or hand-built rows
// through read_biogrid, read_mitab, read_gaf and read_aliases and compare the labels they return.
// Writer tests build one small labelled record and check that the TSV, JSON, GraphML and HTML
// writers each escape labels in their own way. The last tests run the built program on the sample
// files found under kSamples and parse its outputs.
const std::string kSamples = std::string(PPI_SOURCE_DIR) + "/tests/data/";

// The shape of a name is tried first, and the column's kind is used only when the shape says
// nothing. So "P04637" in an Entrez column is still UniProt, while a bare "7157" needs the Entrez
// column to count as a gene id. page_key drops an isoform suffix, a chain suffix or an Ensembl
// version: "P04637-2" gives "P04637" and "ENSP00000269305.4" gives "ENSP00000269305".
TEST(IdentifierKind, TheShapeOrTheColumnTellsTheDatabase) {
    // One identifier, the kind its source column claims (unknown when the column claims nothing),
    // and the kind and page key it should end with.
    struct Case {
        std::string name;
        IdKind column;
        IdKind expected;
        std::string key;  // what the database's page is found by
    };
    const std::vector<Case> cases = {
        {"P04637", IdKind::unknown, IdKind::uniprot, "P04637"},
        {"Q9UBT3", IdKind::unknown, IdKind::uniprot, "Q9UBT3"},
        {"A0A024RBG1", IdKind::unknown, IdKind::uniprot, "A0A024RBG1"},  // ten characters
        {"P04637-2", IdKind::unknown, IdKind::uniprot, "P04637"},        // an isoform: the entry's page
        {"P04637-PRO_0000185709", IdKind::unknown, IdKind::unknown, ""},  // a chain, told only by its column
        {"P04637-PRO_0000185709", IdKind::uniprot, IdKind::uniprot, "P04637"},
        {"p04637", IdKind::unknown, IdKind::unknown, ""},
        {"P0463", IdKind::unknown, IdKind::unknown, ""},
        {"O1234X", IdKind::unknown, IdKind::unknown, ""},
        {"YAL001C", IdKind::unknown, IdKind::sgd, "YAL001C"},
        {"YDR374W-A", IdKind::unknown, IdKind::sgd, "YDR374W-A"},
        {"Q0010", IdKind::unknown, IdKind::sgd, "Q0010"},           // mitochondrial
        {"S000000001", IdKind::unknown, IdKind::sgd, "S000000001"},  // an SGD id
        {"YZL001C", IdKind::unknown, IdKind::unknown, ""},           // no chromosome Z
        {"YAL001", IdKind::unknown, IdKind::unknown, ""},
        {"ENSG00000141510", IdKind::unknown, IdKind::ensembl, "ENSG00000141510"},
        {"ENSMUSG00000059552", IdKind::unknown, IdKind::ensembl, "ENSMUSG00000059552"},
        {"ENSP00000269305.4", IdKind::unknown, IdKind::ensembl, "ENSP00000269305"},  // a version
        {"ENSG0000014151", IdKind::unknown, IdKind::unknown, ""},   // ten digits
        {"ENSX00000141510", IdKind::unknown, IdKind::unknown, ""},  // no such feature
        {"7157", IdKind::unknown, IdKind::unknown, ""},             // a number is no kind by itself
        {"7157", IdKind::ncbi_gene, IdKind::ncbi_gene, "7157"},     // but BioGRID's Entrez column tells it
        {"7157a", IdKind::ncbi_gene, IdKind::unknown, ""},
        {"P04637", IdKind::ncbi_gene, IdKind::uniprot, "P04637"},   // the shape goes first
        {"TP53", IdKind::unknown, IdKind::unknown, ""},
        {"RP4-547C9.3", IdKind::unknown, IdKind::unknown, ""},
        {"", IdKind::unknown, IdKind::unknown, ""},
    };
    // The page key is checked only for names that got a kind, since an unknown name has no page to
    // key.
    for (const Case& c : cases) {
        const IdKind kind = ppi::identifier_kind(c.name, c.column);
        EXPECT_EQ(kind, c.expected) << c.name;
        if (kind != IdKind::unknown) {
            EXPECT_EQ(ppi::page_key(c.name, kind), c.key) << c.name;
        }
    }
}

// protein_page combines the kind with the page key, so versions and isoforms link to the base
// entry. A name that fits no pattern gets "", even in a UniProt column, so markup cannot reach an
// href. reference_page accepts only ids whose shape its catalogue uses.
TEST(DatabaseLinks, EachKindHasItsPageAndOthersNone) {
    struct Case {
        std::string name;
        IdKind column;
        std::string url;
    };
    // "7157" with no column hint is only a number, so it gets no URL.
    const std::vector<Case> cases = {
        {"P04637-2", IdKind::unknown, "https://www.uniprot.org/uniprotkb/P04637/entry"},
        {"7157", IdKind::ncbi_gene, "https://www.ncbi.nlm.nih.gov/gene/7157"},
        {"YAL001C", IdKind::unknown, "https://www.yeastgenome.org/locus/YAL001C"},
        {"S000000001", IdKind::unknown, "https://www.yeastgenome.org/locus/S000000001"},
        {"ENSG00000141510.17", IdKind::unknown, "https://www.ensembl.org/id/ENSG00000141510"},
        {"7157", IdKind::unknown, ""},
        {"<a href=x>", IdKind::uniprot, ""},
    };
    // The streamed name marks which case failed.
    for (const Case& c : cases) EXPECT_EQ(ppi::protein_page(c.name, c.column), c.url) << c.name;

    struct Reference {
        std::string format;
        std::string id;
        std::string url;
    };
    // CORUM takes plain numbers and Complex Portal takes "CPX-" plus digits, with any ".n" version
    // dropped ("CPX-2158.1" gives "CPX-2158"). Any other format, an empty id, or an id with extra
    // characters gets "".
    const std::vector<Reference> references = {
        {"corum", "1", "https://identifiers.org/corum:1"},
        {"corum", "CPX-1", ""},
        {"complexportal", "CPX-1", "https://www.ebi.ac.uk/complexportal/complex/CPX-1"},
        {"complexportal", "CPX-2158.1", "https://www.ebi.ac.uk/complexportal/complex/CPX-2158"},
        {"complexportal", "CPX-", ""},
        {"complexportal", "CPX-1\"><script>", ""},
        {"cyc2008", "1", ""},
        {"lines", "", ""},
        {"", "1", ""},
    };
    // Format and id are streamed side by side, so "corum1" names the failing case.
    for (const Reference& r : references) EXPECT_EQ(ppi::reference_page(r.format, r.id), r.url) << r.format << r.id;
}

// Every byte except ASCII letters, digits and "-._~" becomes %XX with uppercase hex. Worked
// example: a space gives %20, "/" gives %2F and "%" gives %25. Each byte of a multi-byte UTF-8
// character is encoded on its own. Because "/" is encoded, an identifier cannot add a path segment
// to the URL.
TEST(DatabaseLinks, UrlSegmentsKeepOnlyUnreservedBytes) {
    std::string url;
    ppi::append_url_segment(url, "a b/<\"&'%#?\xC3\xA9-._~Z9");
    EXPECT_EQ(url, "a%20b%2F%3C%22%26%27%25%23%3F%C3%A9-._~Z9");
}

// The network reader's label goes before the GAF's, whichever is offered
// first; within one source the first stays.
TEST(ProteinLabels, OneLabelPerProteinByPrecedenceThenFileOrder) {
    // Trace for protein 0: the GAF's "TP53-gaf" comes first and is then replaced by the network's
    // "TP53". The later "P53" and "LATER" are dropped, because a source of the same or lower rank
    // never replaces a label it already has.
    ppi::ProteinLabels labels;
    labels.offer(0, "P04637", "TP53-gaf", LabelSource::annotations);
    labels.offer(0, "P04637", "TP53", LabelSource::network);
    labels.offer(0, "P04637", "P53", LabelSource::network);
    labels.offer(0, "P04637", "LATER", LabelSource::annotations);
    // "-" and "" are refused as well, so protein 1 ends unlabelled.
    labels.offer(1, "MDM2", "MDM2", LabelSource::network);  // the name itself is no label
    labels.offer(1, "MDM2", "-", LabelSource::network);
    labels.offer(1, "MDM2", "", LabelSource::annotations);
    // A label that happens to be another protein's name is still kept; only the protein's own name
    // is refused.
    labels.offer(3, "Q00987", "MDM2", LabelSource::annotations);
    // A negative index is ignored and does not change count().
    labels.offer(-1, "absent", "X", LabelSource::network);
    EXPECT_EQ(labels.of(0), "TP53");
    EXPECT_EQ(labels.of(1), "");
    // An index that was never offered, or one past the end, reads as "".
    EXPECT_EQ(labels.of(2), "");
    EXPECT_EQ(labels.of(3), "MDM2");
    EXPECT_EQ(labels.of(99), "");
    // count() counts labelled proteins only: indices 0 and 3.
    EXPECT_EQ(labels.count(), 2u);

    // Merged as the run merges the GAF's labels into the network's.
    ppi::ProteinLabels network;
    // Only B has a network label, so A can be filled only from the GAF.
    network.offer(1, "B", "FROM-NETWORK", LabelSource::network);
    ppi::ProteinLabels gaf;
    gaf.offer(0, "A", "FROM-GAF-A", LabelSource::annotations);
    gaf.offer(1, "B", "FROM-GAF-B", LabelSource::annotations);
    // The names list gives each index's name, used as in offer() to refuse a label equal to its
    // own name. B keeps FROM-NETWORK because the network outranks annotations, and A, which had
    // nothing, takes FROM-GAF-A.
    network.merge(gaf, {"A", "B"});
    EXPECT_EQ(network.of(0), "FROM-GAF-A");
    EXPECT_EQ(network.of(1), "FROM-NETWORK");
}

// Only an alias tagged exactly "gene name" counts, whether written as "db:value(gene name)" or as
// "gene name:value". Synonyms and locus names are skipped wherever they appear in the cell, and
// surrounding quotes are removed.
TEST(MitabGeneName, BothSpellingsAndNeverASynonym) {
    struct Case {
        std::string cell;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"uniprotkb:KAL1(gene name)|uniprotkb:ADMLX(gene name synonym)", "KAL1"},
        {"uniprotkb:BFGFR(gene name synonym)|uniprotkb:FGFR1(gene name)", "FGFR1"},
        {"gene name synonym:RPS18A|locus name:YDR025W|gene name:RPS11B", "RPS11B"},
        {"psi-mi:\"a b\"(gene name)", "a b"},
        {"uniprotkb:ADMLX(gene name synonym)", ""},
        {"locus name:YOR239W/YOR240W", ""},
        {"-", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ppi::mitab_gene_name(c.cell), c.expected) << c.cell;
}

// The BioGRID TAB 2.0 sample's rows, read by hand: 6416/2318 (MAP2K4/FLNC,
// no systematic names), 2033/7020 (systematic names RP1-85F18.1 and
// RP1-290I10.1, clone names for EP300 and TFAP2A).
TEST(ReaderLabels, BiogridKeepsTheOfficialSymbolsBesideTheChosenColumn) {
    // The last argument is left empty for every reader in these tests.
    const std::string text = read_bytes(kSamples + "network/biogrid/indra_biogrid_test_2018.tab2.txt");
    ppi::NetworkReadOptions options;
    // With systematic names, the name column does not tell the database, so names_kind is unknown.
    options.biogrid_id = ppi::BiogridId::systematic;
    const ppi::PairReading names = ppi::read_biogrid(text, "b.txt", options, "");
    // labels runs parallel to pairs, one (first, second) entry per kept row.
    ASSERT_EQ(names.labels.size(), names.pairs.size());
    EXPECT_EQ(names.names_kind, IdKind::unknown);
    // The row is located by name, so the check does not depend on its position in the file.
    std::size_t k = 0;
    while (k < names.pairs.size() && names.pairs[k].first != "RP1-85F18.1") ++k;
    ASSERT_LT(k, names.pairs.size());
    EXPECT_EQ(names.labels[k].first, "EP300");
    EXPECT_EQ(names.pairs[k].second, "RP1-290I10.1");
    EXPECT_EQ(names.labels[k].second, "TFAP2A");

    // Reading the same text with the Entrez column makes the names gene ids, and they take the
    // symbols as labels.
    options.biogrid_id = ppi::BiogridId::entrez;
    const ppi::PairReading entrez = ppi::read_biogrid(text, "b.txt", options, "");
    EXPECT_EQ(entrez.names_kind, IdKind::ncbi_gene);
    EXPECT_EQ(entrez.pairs[0].first, "6416");
    EXPECT_EQ(entrez.labels[0].first, "MAP2K4");
    EXPECT_EQ(entrez.labels[0].second, "FLNC");

    // TAB 3.0's UniProt column: the names are UniProt accessions.
    options.biogrid_id = ppi::BiogridId::swissprot;
    const std::string tab3 = read_bytes(kSamples + "network/biogrid/indra_biogrid_test.tab3.txt");
    const ppi::PairReading uniprot = ppi::read_biogrid(tab3, "b3.txt", options, "");
    EXPECT_EQ(uniprot.names_kind, IdKind::uniprot);
    ASSERT_EQ(uniprot.labels.size(), uniprot.pairs.size());
}

// The IntAct sample's second row, read by hand: P23352 (KAL1) with P11362 (FGFR1).
TEST(ReaderLabels, MitabKeepsTheGeneNameAlias) {
    const std::string text = read_bytes(kSamples + "network/mitab/psimi_intact_19696444_27.txt");
    // With default options the UniProt accessions become the names, and the gene-name alias of
    // each side becomes its label.
    const ppi::PairReading reading = ppi::read_mitab(text, "m.txt", {}, "");
    ASSERT_EQ(reading.labels.size(), reading.pairs.size());
    EXPECT_EQ(reading.names_kind, IdKind::uniprot);
    ASSERT_GE(reading.pairs.size(), 2u);
    EXPECT_EQ(reading.pairs[0].first, "P23352");
    EXPECT_EQ(reading.pairs[0].second, "P11362");
    EXPECT_EQ(reading.labels[0].first, "KAL1");
    EXPECT_EQ(reading.labels[0].second, "FGFR1");
}

// GAF column 2 finds the protein, either directly or through the synonyms column. Column 3 labels
// it, and only the first kept row for each protein counts; a NOT-qualified row is not kept.
// "LATER" loses to "ABC1" for that reason. TFC3's row would give it its own name, and Q00002 has
// no rows at all.
TEST(ReaderLabels, GafColumnThreeOfTheFirstKeptRow) {
    const ppi::Network network = ppi::testing::network_from("Q00001 YBR002W\nTFC3 Q00002\n");
    auto row = [](const std::string& id, const std::string& symbol, const std::string& qualifier,
                  const std::string& synonyms) {
        // A GAF 2.2 row of 17 tab-separated columns: id in column 2, symbol in 3, qualifier in 4
        // and synonyms in 11.
        return "SGD\t" + id + "\t" + symbol + "\t" + qualifier + "\tGO:1\tPMID:1\tIDA\t\tP\tname\t" + synonyms +
               "\tprotein\ttaxon:4932\t20240101\tSGD\t\t\n";
    };
    const std::string text = "!gaf-version: 2.2\n" + row("Q00001", "NEG1", "NOT", "") +  // dropped: no label
                             row("Q00001", "ABC1", "", "") + row("Q00001", "LATER", "", "") +
                             row("S0001", "TFC3", "", "") +                          // the name itself
                             row("S0002", "RPC9", "", "YBR002W");
    const ppi::GafReading reading = ppi::read_gaf(text, network, nullptr, {}, "go.gaf");
    EXPECT_EQ(reading.labels.of(network.proteins.find("Q00001")), "ABC1");
    EXPECT_EQ(reading.labels.of(network.proteins.find("YBR002W")), "RPC9");
    EXPECT_EQ(reading.labels.of(network.proteins.find("TFC3")), "");
    EXPECT_EQ(reading.labels.of(network.proteins.find("Q00002")), "");
}

// A PSI-MITAB row of the fifteen columns of 2.5, aliases as given.
std::string mitab_row(const std::string& a, const std::string& b, const std::string& alias_a,
                      const std::string& alias_b) {
    // Fifteen tab-separated columns: the two ids, two empty alt-id columns, the two alias cells,
    // then fixed method, publication, taxa and type values, with "-" for the last three.
    return "uniprotkb:" + a + "\tuniprotkb:" + b + "\t-\t-\t" + alias_a + "\t" + alias_b +
           "\tpsi-mi:\"MI:0018\"\t-\tpubmed:1\ttaxid:9606\ttaxid:9606\tpsi-mi:\"MI:0915\"(physical association)"
           "\t-\t-\t-\n";
}

// The network a run reads carries the first label each protein's rows give:
// a protein whose first row has none takes the next row's that has one.
TEST(ReaderLabels, TheRunsNetworkTakesEachProteinsFirstLabel) {
    // The network goes through load_network_input, the path a run uses, not through read_mitab
    // alone.
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    // Trace: P04637's first row has "-", so its second row gives TP53. Q00987 keeps MDM2 over the
    // later LATER, and P38398 keeps BRCA1 over OTHER. Q9Y6K9's only alias is its own name, which
    // is no label.
    write_bytes(work / "net.mitab",
                mitab_row("P04637", "Q00987", "-", "uniprotkb:MDM2(gene name)") +
                    mitab_row("P04637", "P38398", "uniprotkb:TP53(gene name)", "uniprotkb:BRCA1(gene name)") +
                    mitab_row("P38398", "Q00987", "uniprotkb:OTHER(gene name)", "uniprotkb:LATER(gene name)") +
                    mitab_row("Q9Y6K9", "P04637", "uniprotkb:Q9Y6K9(gene name)", "-"));
    ppi::RunOptions options;
    options.ppi_path = (work / "net.mitab").string();
    ppi::InputSummary summary;
    const ppi::NetworkInput input = ppi::load_network_input(options, summary);
    const ppi::Network& network = input.network;
    // The four rows name four distinct proteins.
    ASSERT_EQ(network.protein_count(), 4);
    EXPECT_EQ(network.labels.names_kind, IdKind::uniprot);
    EXPECT_EQ(network.labels.of(network.proteins.find("P04637")), "TP53");
    EXPECT_EQ(network.labels.of(network.proteins.find("Q00987")), "MDM2");
    EXPECT_EQ(network.labels.of(network.proteins.find("P38398")), "BRCA1");
    EXPECT_EQ(network.labels.of(network.proteins.find("Q9Y6K9")), "");  // its name is no label
}

// One complex of three members, two of them labelled (one label hostile),
// as every writer of the record sees it.
struct LabelledRun {
    // Built from "P04637 Q00987 / Q00987 YAL001C / YAL001C X<1>", in which the offers and the
    // record use indices 0 to 3 for those names in that order.
    ppi::Network network;
    ppi::RunRecord record;
    ppi::GoAnnotations go;

    // With labelled false no label is offered at all, which exercises each writer's no-labels
    // form. YAL001C gets no label even in the labelled run, so the writers also meet an unlabelled
    // member.
    explicit LabelledRun(bool labelled) {
        network = ppi::testing::network_from("P04637 Q00987\nQ00987 YAL001C\nYAL001C X<1>\n");
        if (labelled) {
            network.labels.offer(0, "P04637", "TP53", LabelSource::network);
            // This label packs a comma, markup characters, both quote marks and a tab, so that
            // each writer's escaping shows.
            network.labels.offer(1, "Q00987", "MDM2,<b>&\"'\t", LabelSource::network);
        }
        // An empty annotation set, since write_graphml needs one.
        go = ppi::testing::annotations_from("", network);
        ppi::ComplexRecord complex;
        // Members 0 to 2 form the complex; protein 3, X<1>, stays outside it as ungrouped with
        // complex_of -1.
        complex.members = {0, 1, 2};
        record.complexes.push_back(complex);
        record.complex_of = {0, 0, 0, -1};
        record.status = {ppi::ProteinStatus::member, ppi::ProteinStatus::member, ppi::ProteinStatus::member,
                         ppi::ProteinStatus::ungrouped};
    }
};

// The labels column is always last, whether or not the run has labels. Each member shows its label
// or else its own name. The comma and tab in a label are backslash-escaped like member names,
// while <, &, " and ' pass through unchanged.
TEST(WriterLabels, TsvLabelsColumnLastAndEscapedLikeTheMembers) {
    for (bool labelled : {true, false}) {
        const LabelledRun run(labelled);
        const std::string table = ppi::complex_table_tsv(run.record, run.network);
        const std::string header = table.substr(0, table.find('\n'));
        EXPECT_TRUE(header.ends_with("\ttop_go_q\tlabels")) << header;
        // Everything after the header line is the single complex's row.
        const std::string row = table.substr(header.size() + 1);
        const std::string expected = labelled ? "\tTP53,MDM2\\,<b>&\"'\\t,YAL001C\n" : "\tP04637,Q00987,YAL001C\n";
        EXPECT_TRUE(row.ends_with(expected)) << row;
    }
}

// JSON "labels" is an array parallel to "members", with null for an unlabelled member. The label
// string is stored raw, with escaping left to the JSON encoder. When no protein has a label the
// key is omitted.
TEST(WriterLabels, JsonLabelsBesideTheMembersOnlyWhenARunHasLabels) {
    const LabelledRun labelled(true);
    const nlohmann::json document = nlohmann::json::parse(ppi::json_document(labelled.record, labelled.network));
    EXPECT_EQ(document["complexes"][0]["members"], nlohmann::json({"P04637", "Q00987", "YAL001C"}));
    EXPECT_EQ(document["complexes"][0]["labels"], nlohmann::json({"TP53", "MDM2,<b>&\"'\t", nullptr}));
    const LabelledRun plain(false);
    const nlohmann::json without = nlohmann::json::parse(ppi::json_document(plain.record, plain.network));
    EXPECT_FALSE(without["complexes"][0].contains("labels"));
}

// The label gets its own key, d7, declared before the graph element. Its values are XML-escaped,
// with ' as &apos; and the tab as &#9;, and a d7 value follows d4 inside a labelled node.
TEST(WriterLabels, GraphmlDeclaresTheLabelKeyAndEscapesTheValues) {
    auto graphml = [](const LabelledRun& run) {
        std::string text;
        ppi::write_graphml(run.record, run.network, run.go, [&](std::string_view piece) { text += piece; });
        return text;
    };
    const std::string text = graphml(LabelledRun(true));
    // The declaration uses id="d7", so the key="d7"> count below sees data elements only.
    const std::string key = "<key id=\"d7\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n";
    ASSERT_NE(text.find(key), std::string::npos);
    EXPECT_LT(text.find(key), text.find("<graph "));
    EXPECT_NE(text.find("<data key=\"d0\">P04637</data>"), std::string::npos);
    EXPECT_NE(text.find("<data key=\"d4\">member</data><data key=\"d7\">TP53</data></node>"), std::string::npos);
    EXPECT_NE(text.find("<data key=\"d7\">MDM2,&lt;b&gt;&amp;&quot;&apos;&#9;</data>"), std::string::npos);
    // Two labels, so two values: the unlabelled proteins have none.
    std::size_t values = 0;
    // Searching again from at + 1 counts each occurrence once.
    for (std::size_t at = text.find("key=\"d7\">"); at != std::string::npos; at = text.find("key=\"d7\">", at + 1)) {
        ++values;
    }
    EXPECT_EQ(values, 2u);
    // A run without labels declares no label key at all.
    EXPECT_EQ(graphml(LabelledRun(false)).find("d7"), std::string::npos);
}

// A labelled protein of known kind becomes a database link showing its label, with the name in the
// title for hover. HTML escaping here writes ' as &#39; and leaves the tab raw. An unlabelled one
// shows its name as the link text with no title, and a name of unknown kind with no label is only
// escaped text.
TEST(WriterLabels, ReportShowsTheLabelWithTheIdOnHoverAndLinksByKind) {
    const LabelledRun run(true);
    struct Case {
        ppi::ProteinId protein;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "<a class=\"db\" rel=\"noopener noreferrer\" href=\"https://www.uniprot.org/uniprotkb/P04637/entry\" "
            "title=\"P04637\">TP53</a>"},
        {1, "<a class=\"db\" rel=\"noopener noreferrer\" href=\"https://www.uniprot.org/uniprotkb/Q00987/entry\" "
            "title=\"Q00987\">MDM2,&lt;b&gt;&amp;&quot;&#39;\t</a>"},
        {2, "<a class=\"db\" rel=\"noopener noreferrer\" href=\"https://www.yeastgenome.org/locus/YAL001C\">YAL001C</a>"},
        {3, "X&lt;1&gt;"},
    };
    for (const Case& c : cases) {
        std::string out;
        ppi::append_protein(out, run.network, c.protein);
        EXPECT_EQ(out, c.expected);
    }
    // A label on a name of no known kind: the name on hover, no link.
    ppi::Network network = ppi::testing::network_from("gene<1> B\n");
    // The label is offered under its own raw name; the title shows that name escaped.
    network.labels.offer(0, "gene<1>", "G1", LabelSource::network);
    std::string out;
    ppi::append_protein(out, network, 0);
    EXPECT_EQ(out, "<span title=\"gene&lt;1&gt;\">G1</span>");
}

// A best reference links to its catalogue only when reference_page knows the format, with the
// reference id as the hover title. Other formats show only the escaped name, and a complex without
// a best reference shows nothing.
TEST(WriterLabels, ReportLinksABestReferenceToItsCatalogue) {
    ppi::RunRecord record;
    ppi::ComplexRecord complex;
    // Setting best_reference is what makes append_reference write anything.
    complex.best_reference = 0;
    complex.best_reference_name = "BCL6-HDAC4 <complex>";
    complex.best_reference_id = "1";
    struct Case {
        std::string format;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"corum", "<a class=\"ref\" rel=\"noopener noreferrer\" href=\"https://identifiers.org/corum:1\" "
                  "title=\"1\">BCL6-HDAC4 &lt;complex&gt;</a>"},
        {"cyc2008", "BCL6-HDAC4 &lt;complex&gt;"},
        {"lines", "BCL6-HDAC4 &lt;complex&gt;"},
    };
    for (const Case& c : cases) {
        record.reference_format = c.format;
        std::string out;
        ppi::append_reference(out, record, complex);
        EXPECT_EQ(out, c.expected) << c.format;
    }
    // With the optional reset, the same record writes an empty string.
    complex.best_reference.reset();
    std::string none;
    ppi::append_reference(none, record, complex);
    EXPECT_EQ(none, "");
}

// The node of each protein, from the GraphML as the program wrote it: name -> label ("" for none).
std::map<std::string, std::string> graphml_labels(const std::string& text) {
    std::map<std::string, std::string> labels;
    for (std::size_t at = text.find("<node "); at != std::string::npos; at = text.find("<node ", at + 1)) {
        const std::size_t end = text.find("</node>", at);
        const std::string node = text.substr(at, end - at);
        const std::size_t name = node.find("key=\"d0\">") + 9;
        const std::size_t label = node.find("key=\"d7\">");
        labels[node.substr(name, node.find('<', name) - name)] =
            label == std::string::npos ? "" : node.substr(label + 9, node.find('<', label + 9) - label - 9);
    }
    return labels;
}

// Real files: the BioGRID TAB 2.0 sample labels its systematic (clone) names and Entrez
// ids with the official symbols; the GOA human head labels UniProt
// accessions with column 3.
TEST(LabelledRuns, BiogridSampleAndGoaHumanHead) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    // The runs find an empty go.txt in their working directory.
    write_bytes(work / "go.txt", "");
    const std::string biogrid = kSamples + "network/biogrid/indra_biogrid_test_2018.tab2.txt";
    // With --id systematic, clone names such as RP1-85F18.1 take the official symbol as their
    // label.
    const auto plain = run_binary(work, {"-q", "--ppi", biogrid, "--id", "systematic", "--graphml", "names.graphml"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto names = graphml_labels(read_bytes(work / "names.graphml"));
    EXPECT_EQ(names.at("RP1-85F18.1"), "EP300");
    const auto symbols_run = run_binary(work, {"-q", "--ppi", biogrid, "--id", "symbol", "--graphml", "symbols.graphml"});
    ASSERT_EQ(symbols_run.status, 0) << symbols_run.err;
    // Named by their symbols already: no label, and no label key.
    EXPECT_EQ(read_bytes(work / "symbols.graphml").find("attr.name=\"label\""), std::string::npos);
    // With Entrez ids every protein has an official symbol, so the count below expects each node
    // to be labelled.
    const auto entrez = run_binary(work, {"-q", "--ppi", biogrid, "--id", "entrez", "--graphml", "entrez.graphml"});
    ASSERT_EQ(entrez.status, 0) << entrez.err;
    const auto ids = graphml_labels(read_bytes(work / "entrez.graphml"));
    EXPECT_EQ(ids.at("6416"), "MAP2K4");
    EXPECT_EQ(ids.at("6118"), "RPA2");
    std::size_t labelled = 0;
    for (const auto& [name, label] : ids) labelled += label.empty() ? 0 : 1;
    EXPECT_EQ(labelled, ids.size());

    // Rows 1-3 of the GOA head: A0A183 LCE6A, A0A5B9 TRBC2, A0AUZ9 KANSL1L.
    write_bytes(work / "uniprot.txt", "A0A183 A0A5B9\nA0A5B9 A0AUZ9\nA0AUZ9 NOTINGAF\n");
    // The GAF sample is gzip-compressed and is passed as-is.
    const auto goa = run_binary(work, {"-q", "--ppi", "uniprot.txt", "--go",
                                       kSamples + "formats/mgsa_gene_association_head.goa_ref_human.gz",
                                       "--graphml", "goa.graphml"});
    ASSERT_EQ(goa.status, 0) << goa.err;
    const auto symbols = graphml_labels(read_bytes(work / "goa.graphml"));
    EXPECT_EQ(symbols, (std::map<std::string, std::string>{
                           {"A0A183", "LCE6A"}, {"A0A5B9", "TRBC2"}, {"A0AUZ9", "KANSL1L"}, {"NOTINGAF", ""}}));
}

// An alias table labels a protein with its gene name: STRING's
// UniProt_GN_Name, UniProt idmapping.dat's Gene_Name; the first stays, a
// group in conflict labels nothing, and --alias-source does not take labels
// away. Rows as in STRING v12's yeast file and UniProt's idmapping.dat.
TEST(AliasLabels, GeneNamesOfStringAndIdmappingGroups) {
    // Only UniProt_GN_Name rows label: SSA1 comes first and is kept over SSA1-LATER, while
    // SGD_NAME gives YAL001C nothing. YBR002W keeps RER2 even though a synonym row names YAL001C,
    // because a row's own id decides. The YXX001W group reaches both YAL005C and YAL001C through
    // synonyms, so its CONFLICT labels neither.
    const ppi::Network orfs = ppi::testing::network_from("YAL005C YAL001C\nYAL001C YBR002W\n");
    const std::string string_file =
        "#string_protein_id\talias\tsource\n"
        "4932.YAL005C\tP10591\tUniProt_AC\n"
        "4932.YAL005C\tSSA1\tUniProt_GN_Name\n"
        "4932.YAL005C\tSSA1-LATER\tUniProt_GN_Name\n"
        "4932.YAL001C\tTFC3\tSGD_NAME\n"               // no gene-name source: no label
        "4932.YBR002W\tRER2\tUniProt_GN_Name\n"
        "4932.YBR002W\tYAL001C\tKEGG_NAME_SYNONYM\n"  // its own id decides: still YBR002W
        "4932.YXX001W\tYAL005C\tSGD_SYNONYM\n"        // a group that meets two proteins
        "4932.YXX001W\tYAL001C\tSGD_SYNONYM\n"
        "4932.YXX001W\tCONFLICT\tUniProt_GN_Name\n";
    // Limiting the id sources to UniProt_AC must leave the labels unchanged.
    for (const std::vector<std::string>& sources : {std::vector<std::string>{}, {"UniProt_AC"}}) {
        const std::string text = string_file;
        const ppi::AliasTable table =
            ppi::read_aliases(ppi::FileBytes(text.begin(), text.end()), orfs, {sources}, "s.txt");
        EXPECT_EQ(table.labels.of(orfs.proteins.find("YAL005C")), "SSA1");
        EXPECT_EQ(table.labels.of(orfs.proteins.find("YAL001C")), "");
        EXPECT_EQ(table.labels.of(orfs.proteins.find("YBR002W")), "RER2");
        EXPECT_EQ(table.labels.count(), 2u);
    }

    const ppi::Network accessions = ppi::testing::network_from("P10591 P32589\n");
    const std::string idmapping = "P10591\tUniProtKB-ID\tHSP71_YEAST\nP10591\tGene_Name\tSSA1\n"
                                  "P32589\tGene_ORFName\tYPL106C\n";
    // This file is recognised by its layout as the idmapping format. Gene_Name labels a protein,
    // while Gene_ORFName and UniProtKB-ID do not.
    const ppi::AliasTable table =
        ppi::read_aliases(ppi::FileBytes(idmapping.begin(), idmapping.end()), accessions, {}, "idmapping.dat");
    ASSERT_EQ(table.format, "uniprot-idmapping");
    EXPECT_EQ(table.labels.of(accessions.proteins.find("P10591")), "SSA1");
    EXPECT_EQ(table.labels.of(accessions.proteins.find("P32589")), "");

    // Last in precedence: a GAF's column 3 or the network's own symbol wins.
    ppi::ProteinLabels labels;
    labels.offer(0, "P10591", "FROM-ALIASES", LabelSource::aliases);
    labels.offer(0, "P10591", "FROM-GAF", LabelSource::annotations);
    labels.offer(1, "P32589", "FROM-NETWORK", LabelSource::network);
    labels.offer(1, "P32589", "FROM-ALIASES", LabelSource::aliases);
    EXPECT_EQ(labels.of(0), "FROM-GAF");
    EXPECT_EQ(labels.of(1), "FROM-NETWORK");
}

// A run with --aliases shows the alias table's gene names in every output.
TEST(LabelledRuns, AliasTableGeneNamesReachTheOutputs) {
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    write_bytes(work / "go.txt", "");
    write_bytes(work / "net.txt", "YAL005C YAL001C\nYAL001C YBR002W\n");
    write_bytes(work / "aliases.txt", "#string_protein_id\talias\tsource\n4932.YAL005C\tSSA1\tUniProt_GN_Name\n");
    // The run uses the default GO file go.txt, written empty above. Only YAL005C has a gene-name
    // row, so only it is labelled in the GraphML.
    const auto run = run_binary(work, {"-q", "--ppi", "net.txt", "--aliases", "aliases.txt", "--graphml", "n.graphml"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(graphml_labels(read_bytes(work / "n.graphml")),
              (std::map<std::string, std::string>{{"YAL005C", "SSA1"}, {"YAL001C", ""}, {"YBR002W", ""}}));
}

// A clique of every member named, one pair per line.
std::string clique_pairs(const std::vector<std::string>& members) {
    // n members give n(n-1)/2 lines: the 13 Complex Portal members give 78 pairs and CORUM's 8
    // give 28.
    std::string text;
    for (std::size_t a = 0; a < members.size(); ++a) {
        for (std::size_t b = a + 1; b < members.size(); ++b) text += members[a] + " " + members[b] + "\n";
    }
    return text;
}

// The catalogue samples: a network that is one complex of each (read by
// hand: CPX-1196's thirteen proteins; CORUM 23, BLOC-1's eight), whose best
// reference then links to its page, and whose UniProt members link to UniProt.
TEST(LabelledRuns, BestReferencesLinkToTheCatalogueSamples) {
    struct Case {
        std::string reference;
        std::vector<std::string> members;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"homo_sapiens.complexportal.excerpt.tsv",
         {"Q86U86", "Q68CP9", "Q8WUB8", "P60709", "O94805", "Q9NPI1", "Q969G3", "Q92925", "Q96GM5", "Q8TAQ2",
          "Q92922", "Q12824", "P51532"},
         "https://www.ebi.ac.uk/complexportal/complex/CPX-1196"},
        {"coreComplexes.excerpt.txt",
         {"O95295", "P78537", "Q6QNY0", "Q6QNY1", "Q8TDH9", "Q96EV8", "Q9NUP1", "Q9UL45"},
         "https://identifiers.org/corum:23"},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        const fs::path work = scratch.make("work");
        write_bytes(work / "ppi.txt", clique_pairs(c.members));
        write_bytes(work / "go.txt", "");
        // No --ppi is passed; the network is the ppi.txt written into the working directory.
        const auto run = run_binary(work, {"-q", "--reference", kSamples + "formats/" + c.reference, "--report",
                                           "report.html", "--json", "run.json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string page = read_bytes(work / "report.html");
        // Only the opening of the link is matched, since its title and text come from the
        // catalogue file.
        EXPECT_NE(page.find("<a class=\"ref\" rel=\"noopener noreferrer\" href=\"" + c.page + "\""), std::string::npos)
            << c.reference;
        for (const std::string& member : c.members) {
            // An unlabelled member's link has no title, so the accession follows the href
            // directly.
            EXPECT_NE(page.find("href=\"https://www.uniprot.org/uniprotkb/" + member + "/entry\">" + member + "</a>"),
                      std::string::npos)
                << member;
        }
        // No protein has a label: the JSON has none to write.
        const nlohmann::json document = nlohmann::json::parse(read_bytes(work / "run.json"));
        // A complex must have been found for the missing labels key to mean anything.
        ASSERT_FALSE(document["complexes"].empty());
        EXPECT_FALSE(document["complexes"][0].contains("labels"));
    }
}

}  // namespace
