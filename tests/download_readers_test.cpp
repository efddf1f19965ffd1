// The readers of downloaded formats on small texts: which pairs, members and
// labels they give, what they count, and the exact messages for rows they
// cannot read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/aliases.hpp"
#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "io/input_error.hpp"
#include "tests/test_support.hpp"

namespace {

using ppi::FileBytes;
using ppi::InputError;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Lists = std::vector<std::vector<std::string_view>>;

// Copies the characters of text into a FileBytes, the byte form that the catalogue and alias
// readers take; read_gaf takes the text itself.
FileBytes bytes_of(const std::string& text) { return FileBytes(text.begin(), text.end()); }

// A GAF row from its 17 columns, written as they would be in the file.
std::string gaf_row(const std::string& id, const std::string& symbol, const std::string& qualifier,
                    const std::string& term, const std::string& evidence = "IDA", const std::string& aspect = "P",
                    const std::string& synonyms = "", const std::string& taxon = "taxon:4932") {
    // Columns in order are DB, the id (2), the symbol (3), the qualifier (4), the GO term (5), a
    // reference, the evidence (7), an empty column, the aspect (9), a name, the synonyms (11), a
    // type and the taxon (13), then filler and two empty trailing columns: 16 tabs, 17 columns and
    // a final newline.
    return "SGD\t" + id + "\t" + symbol + "\t" + qualifier + "\t" + term + "\tPMID:1\t" + evidence + "\t\t" +
           aspect + "\tsome name\t" + synonyms + "\tprotein\t" + taxon + "\t20240101\tSGD\t\t\n";
}

// Turns each (protein, term) row of the reading into the network's protein name and the term's
// name from the reading's own term table. It keeps the order and any repeats, so that expectations
// can be written as strings.
Pairs pairs_of(const ppi::GafReading& reading, const ppi::Network& network) {
    Pairs pairs;
    for (auto [p, t] : reading.pairs.rows) {
        // The term index is cast to std::int32_t before the name lookup in the reading's term
        // table.
        pairs.emplace_back(std::string(network.name(p)), std::string(reading.pairs.terms.name(static_cast<std::int32_t>(t))));
    }
    return pairs;
}

// Header, comment and empty lines are not counted, so there are eight data rows. Two are NOT rows
// and one finds no protein, which leaves five pairs. Three come from column 2 (the Q00001 rows,
// the repeat included). One comes from the symbol TFC3 after S0001 misses. One comes from the
// synonym YBR002W after both S0002 and ABC1 miss. In all, 3 + 1 + 1 + 1 + 2 = 8.
TEST(GafReader, ProteinFromColumnTwoThreeOrElevenAndEveryDropCounted) {
    // The network holds the four names that the rows look up; S0001, S0002, S0003, ABC1, nothing
    // and here are not among them.
    const ppi::Network network = ppi::testing::network_from("YAL001C YBR002W\nTFC3 Q00001\n");
    const std::string text = "!some header\n!gaf-version: 2.2\n" +
                             gaf_row("Q00001", "x", "enables", "GO:1") +           // column 2
                             gaf_row("S0001", "TFC3", "", "GO:2") +                 // column 3
                             gaf_row("S0002", "ABC1", "", "GO:3", "IDA", "P", "ABC1|YBR002W") +  // column 11
                             gaf_row("S0003", "", "", "GO:4", "IDA", "P", "nothing|here") +     // no protein
                             gaf_row("Q00001", "x", "NOT|enables", "GO:5") +        // negated (2.2 form)
                             gaf_row("Q00001", "x", "NOT", "GO:6") +                // negated (2.0 form)
                             gaf_row("Q00001", "x", "contributes_to", "GO:7") +     // kept
                             "!a comment between rows\n\n" +
                             gaf_row("Q00001", "x", "", "GO:1");                    // a repeat, kept
    // Empty filters keep every evidence code, aspect and taxon, and "go.gaf" is the name put into
    // the report.
    const ppi::GafReading reading = ppi::read_gaf(text, network, nullptr, {}, "go.gaf");
    EXPECT_EQ(pairs_of(reading, network),
              (Pairs{{"Q00001", "GO:1"}, {"TFC3", "GO:2"}, {"YBR002W", "GO:3"}, {"Q00001", "GO:7"}, {"Q00001", "GO:1"}}));
    const ppi::GafCounts& c = reading.counts;
    // Taken from the "!gaf-version: 2.2" header line, with the space after the colon dropped.
    EXPECT_EQ(c.version, "2.2");
    EXPECT_EQ(c.rows, 8u);
    EXPECT_EQ(c.negated, 2u);
    // by_id, by_symbol and by_synonym together give the five pairs, 3 + 1 + 1.
    EXPECT_EQ(c.by_id, 3u);
    EXPECT_EQ(c.by_symbol, 1u);
    EXPECT_EQ(c.by_synonym, 1u);
    EXPECT_EQ(c.unmatched, 1u);
    EXPECT_EQ(ppi::describe_gaf(c, "go.gaf"),
              "go.gaf: read as GAF 2.2: 8 rows, 2 NOT rows dropped; 5 annotation pairs (protein from column 2: 3, "
              "column 3: 1, column 11: 1), 1 row names no protein of the network");
}

// Rows of 15 and 16 columns are read like rows of 17, and a trailing CR is dropped. Without a
// version line the version is "1.0", and each of the three filters drops rows.
TEST(GafReader, FiltersRaggedRowsCarriageReturnsAndVersion) {
    const ppi::Network network = ppi::testing::network_from("A B\n");
    // Each case gives an input, the filters, the pairs that must come out and the version the
    // reading must report.
    struct Case {
        std::string text;
        ppi::GafFilters filters;
        Pairs pairs;
        std::string version;
    };
    // Fifteen columns, the fewest a row may have, with DB as the last one.
    const std::string ragged15 = "DB\tA\tsym\t\tGO:9\tref\tIDA\t\tC\tname\t\tprotein\ttaxon:1\t2020\tDB\n";
    // Sixteen columns, the last one empty, ending in CR LF; the CR must not spoil the row, and
    // GO:8 still comes out for B.
    const std::string ragged16 = "DB\tB\tsym\t\tGO:8\tref\tIDA\t\tC\tname\t\tprotein\ttaxon:1\t2020\tDB\t\r\n";
    // The filters are, in order, evidence codes to drop, aspect letters to keep and a taxon to
    // keep. IEA and ND drop two rows. "PC" keeps P and C and drops F. "9606" keeps taxon:9606 and
    // a pipe list that holds it, but not taxon:96060, so the taxon must match whole. The "2.1 \r"
    // line is read without a space after the colon, with the trailing blank and CR dropped.
    const Case cases[] = {
        {ragged15 + ragged16, {}, {{"A", "GO:9"}, {"B", "GO:8"}}, "1.0"},
        {"!gaf-version:2.1 \r\n" + gaf_row("A", "", "", "GO:1", "IEA") + gaf_row("B", "", "", "GO:2", "ND") +
             gaf_row("A", "", "", "GO:3", "IDA"),
         {{"IEA", "ND"}, "", ""}, {{"A", "GO:3"}}, "2.1"},
        {gaf_row("A", "", "", "GO:1", "IDA", "P") + gaf_row("A", "", "", "GO:2", "IDA", "F") +
             gaf_row("A", "", "", "GO:3", "IDA", "C"),
         {{}, "PC", ""}, {{"A", "GO:1"}, {"A", "GO:3"}}, "1.0"},
        {gaf_row("A", "", "", "GO:1", "IDA", "P", "", "taxon:9606") +
             gaf_row("A", "", "", "GO:2", "IDA", "P", "", "taxon:10090|taxon:9606") +
             gaf_row("A", "", "", "GO:3", "IDA", "P", "", "taxon:96060"),
         {{}, "", "9606"}, {{"A", "GO:1"}, {"A", "GO:2"}}, "1.0"},
        // The version line counts only among the leading '!' lines.
        {gaf_row("A", "", "", "GO:1") + "!gaf-version: 2.2\n", {}, {{"A", "GO:1"}}, "1.0"},
    };
    // Streaming c.text after each check puts the input into any failure message.
    for (const Case& c : cases) {
        const ppi::GafReading reading = ppi::read_gaf(c.text, network, nullptr, c.filters, "go.gaf");
        EXPECT_EQ(pairs_of(reading, network), c.pairs) << c.text;
        EXPECT_EQ(reading.counts.version, c.version) << c.text;
    }
    // A version line counts only when every line before it starts with '!'; a row before it, or
    // plain text, gives false.
    EXPECT_TRUE(ppi::has_gaf_version("!x\n!gaf-version: 2.0\nrow"));
    EXPECT_FALSE(ppi::has_gaf_version("row\n!gaf-version: 2.0\n"));
    EXPECT_FALSE(ppi::has_gaf_version("A GO:1\n"));
}

TEST(GafReader, RowsItCannotReadNameFileAndLine) {
    const ppi::Network network = ppi::testing::network_from("A B\n");
    const std::string good = gaf_row("A", "", "", "GO:1");
    struct Case {
        std::string text;
        const char* error;
    };
    // The 18-column row ends in three empty columns, so trailing empty columns are counted. "A
    // GO:1" has no tab and is one column. An empty column 2 is an error even though column 3 holds
    // A, a network protein, so an empty id gets no fallback.
    const Case cases[] = {
        {"!gaf-version: 2.1\n" + good + "DB\tA\tsym\t\tGO:1\tref\tIDA\t\tP\n",
         "go.gaf:3: a GAF row has 15 to 17 tab-separated columns, this one has 9"},
        {good + "DB\tA\tsym\t\tGO:1\tref\tIDA\t\tP\tn\ts\tprotein\ttaxon:1\t2020\tDB\t\t\t\n",
         "go.gaf:2: a GAF row has 15 to 17 tab-separated columns, this one has 18"},
        {"A GO:1\n", "go.gaf:1: a GAF row has 15 to 17 tab-separated columns, this one has 1"},
        {good + gaf_row("", "A", "", "GO:1"), "go.gaf:2: empty DB Object ID (column 2)"},
        {gaf_row("A", "", "", ""), "go.gaf:1: empty GO ID (column 5)"},
    };
    // Each case must throw InputError. ADD_FAILURE records a case that was read without one, and
    // EXPECT_STREQ compares the message text exactly.
    for (const Case& c : cases) {
        try {
            (void)ppi::read_gaf(c.text, network, nullptr, {}, "go.gaf");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

// ------------------------------------------------------------ catalogues
TEST(Catalogues, DetectedByTheirHeaderLineOnly) {
    struct Case {
        std::string text;
        ppi::ReferenceFormat format;
    };
    // Only the first line decides. Spaces instead of tabs, or a CORUM header on the second line,
    // give plain lines. A CYC2008 header is found with or without a newline and with more columns
    // after Complex. The Complex Portal header is found with CR LF, and empty text gives lines.
    const Case cases[] = {
        {"ComplexID\tComplexName\tOrganism\n", ppi::ReferenceFormat::corum},
        {"#Complex ac\tRecommended name\r\n", ppi::ReferenceFormat::complex_portal},
        {"ORF\tName\tComplex\tPubMed_id\n", ppi::ReferenceFormat::cyc2008},
        {"ORF\tName\tComplex", ppi::ReferenceFormat::cyc2008},
        {"ORF Name Complex\n", ppi::ReferenceFormat::lines},
        {"A B C\nComplexID\tComplexName\t\n", ppi::ReferenceFormat::lines},
        {"", ppi::ReferenceFormat::lines},
    };
    for (const Case& c : cases) EXPECT_EQ(ppi::detect_reference_format(c.text), c.format) << c.text;
}

TEST(Catalogues, CorumMembersTrimmedNoneDroppedOrganismsMapped) {
    const std::string header = "ComplexID\tComplexName\tOrganism\tsubunits(UniProt IDs)\n";
    // Four rows are counted, because the empty line is not. Row 7456 holds only "None" and is
    // dropped, which leaves 3 references of 2 + 3 + 1 = 6 subunits. In row 9 the blanks are
    // trimmed, the empty entry and "None" go, P1 stays twice and the CR is dropped.
    const std::string text = header + "1\tBCL6-HDAC4 complex\tHuman\tP41182;P56524\n" +
                             "7456\tNephrin MAGI\tRat\tNone\n" +      // no subunits: dropped
                             "9\tmixed\tMouse\t P1; ;P2 ;None;P1\r\n" +  // trimmed, repeats kept
                             "\n" +
                             "12\tclass\tMammalia\tP9\n";
    ppi::CatalogueReading all = ppi::read_corum(bytes_of(text), {}, "c.txt");
    EXPECT_EQ(all.set.members, (Lists{{"P41182", "P56524"}, {"P1", "P2", "P1"}, {"P9"}}));
    ASSERT_EQ(all.set.labels.size(), 3u);
    // describe joins the complex id and the name with a space.
    EXPECT_EQ(all.set.describe(0), "1 BCL6-HDAC4 complex");
    EXPECT_EQ(all.set.labels[1].line, 4u);
    EXPECT_EQ(all.set.labels[2].line, 6u);
    EXPECT_EQ(all.report, "c.txt: read as CORUM: 4 rows, 3 references of 6 subunits, 1 row without subunits dropped");

    // The taxon 10090 keeps only the Mouse row; Mammalia maps to no taxon, so row 12 is dropped
    // along with the others.
    ppi::CatalogueReading mouse = ppi::read_corum(bytes_of(text), {"10090", ""}, "c.txt");
    EXPECT_EQ(mouse.set.members, (Lists{{"P1", "P2", "P1"}}));
    EXPECT_EQ(ppi::corum_taxon("Human"), "9606");
    EXPECT_EQ(ppi::corum_taxon("Hamster"), "");  // two species
    EXPECT_EQ(ppi::corum_taxon("Mammalia"), "");
}

TEST(Catalogues, ComplexPortalStripsStoichiometryDropsNonProteinsExpandsNested) {
    // Participants lose their "(n)" counts, even "(0)", and CHEBI: and URS ids are dropped. A CPX-
    // participant is replaced, where it stands, by that complex's proteins, and isoform suffixes
    // such as -1 are kept.
    const std::string text =
        "#Complex ac\tRecommended name\tTaxonomy identifier\tIdentifiers (and stoichiometry) of molecules in complex\n"
        "CPX-1\touter \t9606\tCPX-2(0)|P14543(0)|CHEBI:29035(1)\n"
        "CPX-2\tinner\t9606\tP1(1)|Q07817-1(2)|URS00004A7003_9606(1)\n"
        "CPX-3\tmissing nested\t10090\tCPX-99(1)|P3(10)\n"
        "CPX-4\tonly chemicals\t9606\tCHEBI:1(1)\n"
        "CPX-5\tcycle\t9606\tCPX-6(1)|P5(1)\n"
        "CPX-6\tcycle back\t9606\tCPX-5(1)|P6(1)|P6(1)\n";
    ppi::CatalogueReading all = ppi::read_complex_portal(bytes_of(text), {}, "cp.tsv");
    // CPX-1 puts CPX-2's P1 and Q07817-1 before P14543. CPX-4 holds only a small molecule and is
    // dropped. CPX-5 and CPX-6 each expand the other once, so CPX-5 gives P6, P6, P5 and CPX-6
    // gives P5, P6, P6, each stopping at the reference back to itself.
    EXPECT_EQ(all.set.members, (Lists{{"P1", "Q07817-1", "P14543"},
                                      {"P1", "Q07817-1"},
                                      {"P3"},
                                      {"P6", "P6", "P5"},
                                      {"P5", "P6", "P6"}}));
    // The name keeps its trailing space.
    EXPECT_EQ(all.set.describe(0), "CPX-1 outer ");
    // The participants add up to 3 + 2 + 1 + 3 + 3 = 12. The single URS id is counted twice, once
    // in CPX-2 and once through CPX-1. The three nested complexes not in the file are CPX-99 plus
    // the two back-references of the cycle, and the three expanded are CPX-2, CPX-6 and CPX-5.
    EXPECT_EQ(all.report,
              "cp.tsv: read as Complex Portal: 6 rows, 5 references of 12 protein participants; dropped: "
              "2 small molecules (CHEBI:), 2 RNAs (URS), 3 nested complexes not in the file; 3 nested complexes "
              "expanded; 1 row without protein participants dropped");
    // Only CPX-3 has the taxon 10090, and its CPX-99 is still dropped.
    ppi::CatalogueReading mouse = ppi::read_complex_portal(bytes_of(text), {"10090", ""}, "cp.tsv");
    EXPECT_EQ(mouse.set.members, (Lists{{"P3"}}));
}

// Rows are grouped by the Complex column, with groups in order of first appearance. A row of only
// three columns, a CR LF row, a quoted cell holding a comma and a last line without a newline are
// all read.
TEST(Catalogues, Cyc2008GroupsRowsByComplexInOrderOfFirstAppearance) {
    const std::string text = "ORF\tName\tComplex\tPubMed_id\tMethod\tGO_id\tGO_term\tJaccard_Index\n"
                             "YKR068C\tBET3\tTRAPP complex\t10727015\t\"a,b\"\tGO:0030008\tTRAPP complex\t1\n"
                             "YDR115W\tYDR115W\tribosome\n"
                             "YML077W\tBET5\tTRAPP complex\r\n"
                             "Q0045\tCOX1\tribosome";
    ppi::CatalogueReading reading = ppi::read_cyc2008(bytes_of(text), {}, "cyc.tab");
    EXPECT_EQ(reading.set.members, (Lists{{"YKR068C", "YML077W"}, {"YDR115W", "Q0045"}}));
    EXPECT_EQ(reading.set.describe(1), "ribosome");
    EXPECT_EQ(reading.set.labels[1].line, 3u);
}

TEST(Catalogues, RowsTheyCannotReadNameFileAndLine) {
    struct Case {
        std::string text;
        ppi::ReferenceFormat format;
        const char* error;
    };
    const std::string corum = "ComplexID\tComplexName\tOrganism\tsubunits(UniProt IDs)\n";
    const std::string portal =
        "#Complex ac\tRecommended name\tTaxonomy identifier\tIdentifiers (and stoichiometry) of molecules in complex\n";
    const Case cases[] = {
        {"ComplexID\tComplexName\tOrganism\tsubunits(Entrez IDs)\n1\tx\tHuman\t604\n", ppi::ReferenceFormat::corum,
         "c.txt:1: no column 'subunits(UniProt IDs)' in the CORUM header"},
        {corum + "1\tx\tHuman\tP1\n2\ty\tHuman\n", ppi::ReferenceFormat::corum,
         "c.txt:3: CORUM row of 3 columns has no 'subunits(UniProt IDs)' (column 4)"},
        {"#Complex ac\tRecommended name\n", ppi::ReferenceFormat::complex_portal,
         "c.txt:1: no column 'Taxonomy identifier' in the Complex Portal header"},
        {portal + "CPX-1\tx\t9606\n", ppi::ReferenceFormat::complex_portal,
         "c.txt:2: Complex Portal row of 3 columns, the header names 4 or more"},
        {portal + "\tx\t9606\tP1(1)\n", ppi::ReferenceFormat::complex_portal, "c.txt:2: empty complex ac"},
        {"ORF\tName\tComplex\nYAL001C\tTFC3\n", ppi::ReferenceFormat::cyc2008,
         "c.txt:2: CYC2008 row of 2 columns (ORF, Name and Complex are needed)"},
        {"ORF\tName\tComplex\nYAL001C\tTFC3\tTFIIIC\n\tX\tTFIIIC\n", ppi::ReferenceFormat::cyc2008,
         "c.txt:3: empty ORF (column 1)"},
        {"ORF\tName\tComplex\nYAL001C\tTFC3\t\n", ppi::ReferenceFormat::cyc2008, "c.txt:2: empty Complex (column 3)"},
    };
    for (const Case& c : cases) {
        try {
            // The cases use only the three catalogue formats, so default reaches read_cyc2008.
            switch (c.format) {
                case ppi::ReferenceFormat::corum: (void)ppi::read_corum(bytes_of(c.text), {}, "c.txt"); break;
                case ppi::ReferenceFormat::complex_portal:
                    (void)ppi::read_complex_portal(bytes_of(c.text), {}, "c.txt");
                    break;
                default: (void)ppi::read_cyc2008(bytes_of(c.text), {}, "c.txt"); break;
            }
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

// ------------------------------------------------------------ aliases
TEST(Aliases, AnAliasOfTwoProteinsIsReportedAndNotUsed) {
    const ppi::Network network = ppi::testing::network_from("YAL001C YBR002W\nYCR003C YAL001C\n");
    // The "#" header is skipped, which leaves 7 rows, and X names no network protein. P1 names
    // YBR002W and YCR003C, so it is not used. P2 names YBR002W twice and stays usable, so TFC3,
    // "tau 138" and P2 make 3. "tau 138" shows that an alias is cut at the tab only.
    const std::string plain_table = "# alias\tnetwork name\nTFC3\tYAL001C\ntau 138\tYAL001C\nP1\tYBR002W\n"
                                    "P1\tYCR003C\nP2\tYBR002W\nP2\tYBR002W\nX\tNOTINNET\n";
    const ppi::AliasTable table = ppi::read_aliases(bytes_of(plain_table), network, {}, "a.txt");
    EXPECT_EQ(table.find("TFC3"), network.proteins.find("YAL001C"));
    EXPECT_EQ(table.find("tau 138"), network.proteins.find("YAL001C"));
    EXPECT_EQ(table.find("P2"), network.proteins.find("YBR002W"));
    EXPECT_EQ(table.find("P1"), ppi::NameIndex::kAbsent);
    EXPECT_EQ(table.find("X"), ppi::NameIndex::kAbsent);
    EXPECT_EQ(ppi::describe_aliases(table, "a.txt"),
              "a.txt: read as an alias table: 7 rows, 1 naming no protein of the network; 3 aliases usable, 1 not "
              "used because each names two or more proteins (first: 'P1' names YBR002W, YCR003C)");

    // In a STRING aliases file the STRING id itself and the ORF after its taxon prefix also name
    // the protein. So 4932.YAL001C meets the network's YAL001C, and TFC3_YEAST and P34111 follow
    // it.
    const std::string string_file = "#string_protein_id\talias\tsource\n4932.YAL001C\tP34111\tUniProt_AC\n"
                                    "4932.YAL001C\tTFC3_YEAST\tUniProt_ID\n4932.YZZ999W\tP9\tUniProt_AC\n";
    const ppi::AliasTable all = ppi::read_aliases(bytes_of(string_file), network, {}, "s.txt");
    EXPECT_EQ(all.find("P34111"), network.proteins.find("YAL001C"));
    EXPECT_EQ(all.find("4932.YAL001C"), network.proteins.find("YAL001C"));
    EXPECT_EQ(all.find("TFC3_YEAST"), network.proteins.find("YAL001C"));
    // With the sources limited to UniProt_ID, the two UniProt_AC rows are counted in
    // rows_other_source and their aliases are not found.
    const ppi::AliasTable some = ppi::read_aliases(bytes_of(string_file), network, {{"UniProt_ID"}}, "s.txt");
    EXPECT_EQ(some.find("P34111"), ppi::NameIndex::kAbsent);
    EXPECT_EQ(some.find("TFC3_YEAST"), network.proteins.find("YAL001C"));
    EXPECT_EQ(some.rows_other_source, 2u);
}

// Synonym groups work both ways: a network of gene symbols, with no STRING
// id or accession in sight, meets UniProt accessions through the group they
// share; the STRING id and the ORF inside it are names of the group too.
TEST(Aliases, SynonymGroupsReconcileNamesOfAnyKind) {
    // The network names proteins by symbol. Each STRING group is tied to a network protein through
    // its SGD_NAME alias, and then every other name of the group finds it. P9's group has no
    // network name.
    const ppi::Network network = ppi::testing::network_from("TFC3 RER2\nRER2 CDC73\n");
    const std::string string_file =
        "#string_protein_id\talias\tsource\n"
        "4932.YAL001C\tP34111\tUniProt_AC\n4932.YAL001C\tTFC3\tSGD_NAME\n"
        "4932.YBR002W\tRER2\tSGD_NAME\n4932.YBR002W\tP35196\tUniProt_AC\n"
        "4932.YLR418C\tQ06697\tUniProt_AC\n4932.YLR418C\tCDC73\tSGD_NAME\n4932.YLR418C\tD6VZ54\tUniProt_AC\n"
        "4932.YZZ999W\tP9\tUniProt_AC\n";
    const ppi::AliasTable table = ppi::read_aliases(bytes_of(string_file), network, {}, "s.txt");
    const ppi::ProteinId tfc3 = network.proteins.find("TFC3");
    const ppi::ProteinId cdc73 = network.proteins.find("CDC73");
    EXPECT_EQ(table.find("P34111"), tfc3);
    EXPECT_EQ(table.find("4932.YAL001C"), tfc3);
    EXPECT_EQ(table.find("YAL001C"), tfc3);
    EXPECT_EQ(table.find("D6VZ54"), cdc73);  // a row after the one that names the protein
    EXPECT_EQ(table.find("P9"), ppi::NameIndex::kAbsent);
    // Usable: each group's STRING id, its ORF and its aliases (4 + 4 + 5).
    EXPECT_EQ(ppi::describe_aliases(table, "s.txt"),
              "s.txt: read as STRING protein aliases: 8 rows, 1 naming no protein of the network; 13 aliases usable");
    // With the sources that name no protein of the network, nothing links.
    const ppi::AliasTable accessions = ppi::read_aliases(bytes_of(string_file), network, {{"UniProt_AC"}}, "s.txt");
    EXPECT_EQ(accessions.find("P34111"), ppi::NameIndex::kAbsent);
    EXPECT_EQ(accessions.usable, 0u);
}

// UniProt's id-mapping files, told by their first row: idmapping.dat (one
// accession, type and id per row; the taxon, UniRef clusters and PDB
// structures left out) and idmapping_selected.tab (one accession per row).
TEST(Aliases, UniProtIdMappingFilesAreSynonymGroups) {
    // The .dat rows group by accession: P04637, P38398 and Q00000. The NCBI_TaxID and UniRef100
    // rows are left out, so 9606, which both human groups share, is neither found nor counted as
    // ambiguous. Q00000's group names no network protein.
    const ppi::Network network = ppi::testing::network_from("TP53 BRCA1\n");
    const ppi::ProteinId tp53 = network.proteins.find("TP53");
    const ppi::ProteinId brca1 = network.proteins.find("BRCA1");
    const std::string dat = "P04637\tUniProtKB-ID\tP53_HUMAN\nP04637\tGene_Name\tTP53\nP04637\tGeneID\t7157\n"
                            "P04637\tNCBI_TaxID\t9606\nP38398\tGeneID\t672\nP38398\tGene_Name\tBRCA1\n"
                            "P38398\tNCBI_TaxID\t9606\nP38398\tUniRef100\tUniRef100_P38398\nQ00000\tGeneID\t1\n";
    const ppi::AliasTable table = ppi::read_aliases(bytes_of(dat), network, {}, "HUMAN_9606_idmapping.dat");
    // The file name does not decide the format: the reading below, named m.dat, accepts a source
    // list, and the error cases show that only STRING or UniProt idmapping files accept one.
    EXPECT_EQ(table.format, "uniprot-idmapping");
    EXPECT_EQ(table.find("P04637"), tp53);
    EXPECT_EQ(table.find("P53_HUMAN"), tp53);
    EXPECT_EQ(table.find("7157"), tp53);
    EXPECT_EQ(table.find("672"), brca1);
    EXPECT_EQ(table.find("9606"), ppi::NameIndex::kAbsent);  // left out, so not ambiguous either
    EXPECT_EQ(table.ambiguous, 0u);
    // With the sources Gene_Name and GeneID, TP53 ties the group and 7157 finds it, while the
    // UniProtKB-ID alias P53_HUMAN is left out.
    const ppi::AliasTable genes = ppi::read_aliases(bytes_of(dat), network, {{"Gene_Name", "GeneID"}}, "m.dat");
    EXPECT_EQ(genes.find("7157"), tp53);
    EXPECT_EQ(genes.find("P53_HUMAN"), ppi::NameIndex::kAbsent);

    // A row of 22 tab-separated cells, most of them empty. The id in cell 20 is the name that ties
    // the row to the network, and cell 3 holds two ids split at "; ".
    std::vector<std::string> cells(22, "");
    cells[0] = "P04637";
    cells[1] = "P53_HUMAN";
    cells[2] = "7157";
    cells[3] = "NP_000537.3; NP_001119584.1";
    cells[6] = "GO:0005634; GO:0003677";
    cells[12] = "9606";
    cells[20] = "ENSP00000269305";
    std::string selected;
    // Joins the cells with tabs, with none before the first cell.
    for (const std::string& cell : cells) selected += (selected.empty() ? "" : "\t") + cell;
    const ppi::Network ensembl = ppi::testing::network_from("ENSP00000269305 ENSP00000350283\n");
    const ppi::AliasTable rows = ppi::read_aliases(bytes_of(selected + "\n"), ensembl, {}, "idmapping_selected.tab");
    EXPECT_EQ(rows.format, "uniprot-selected");
    const ppi::ProteinId p53 = ensembl.proteins.find("ENSP00000269305");
    EXPECT_EQ(rows.find("P04637"), p53);
    EXPECT_EQ(rows.find("NP_001119584.1"), p53);
    EXPECT_EQ(rows.find("7157"), p53);
    // The GO ids in cell 6 and the taxon in cell 12 are not made aliases.
    EXPECT_EQ(rows.find("GO:0005634"), ppi::NameIndex::kAbsent);
    EXPECT_EQ(rows.find("9606"), ppi::NameIndex::kAbsent);
}

// An alias that names two proteins of the network (in two groups, or a
// group whose aliases name two) is reported and not used.
TEST(Aliases, AGroupAliasOfTwoProteinsIsReportedAndNotUsed) {
    // The groups are ENSP1 with A and X, ENSP2 with B, X and Y, and ENSP3 with B, C and Z.
    const ppi::Network network = ppi::testing::network_from("A B\nB C\n");
    const std::string string_file = "#string_protein_id\talias\tsource\n"
                                    "9606.ENSP1\tA\ts\n9606.ENSP1\tX\ts\n"
                                    "9606.ENSP2\tB\ts\n9606.ENSP2\tX\ts\n9606.ENSP2\tY\ts\n"
                                    "9606.ENSP3\tB\ts\n9606.ENSP3\tC\ts\n9606.ENSP3\tZ\ts\n";
    const ppi::AliasTable table = ppi::read_aliases(bytes_of(string_file), network, {}, "s.txt");
    EXPECT_EQ(table.find("X"), ppi::NameIndex::kAbsent);
    // An ambiguous alias does not spoil the rest of its group: Y still finds B through ENSP2.
    EXPECT_EQ(table.find("Y"), network.proteins.find("B"));
    EXPECT_EQ(table.find("Z"), ppi::NameIndex::kAbsent);
    EXPECT_EQ(table.find("ENSP3"), ppi::NameIndex::kAbsent);
    // Usable: 9606.ENSP1, ENSP1, A, 9606.ENSP2, ENSP2, Y; not used: X (two
    // groups), and B, C, Z, 9606.ENSP3, ENSP3 (the group that names B and C).
    EXPECT_EQ(ppi::describe_aliases(table, "s.txt"),
              "s.txt: read as STRING protein aliases: 8 rows, 0 naming no protein of the network; 6 aliases usable, "
              "6 not used because each names two or more proteins (first: 'X' names A, B); 1 protein of the file has "
              "aliases that name two proteins of the network, none of whose names is used");
}

// Row errors name the file and the line. The source-option error concerns the whole file and
// carries no line.
TEST(Aliases, RowsItCannotReadNameFileAndLine) {
    const ppi::Network network = ppi::testing::network_from("A B\n");
    struct Case {
        std::string text;
        std::vector<std::string> sources;
        const char* error;
    };
    // Rows of a plain table must have exactly two tab-separated columns, and rows of a STRING file
    // must have three.
    const Case cases[] = {
        {"x\tA\ny\n", {}, "a.txt:2: expected two columns (alias, network name), found 1"},
        {"x\tA\textra\n", {}, "a.txt:1: expected two columns (alias, network name), found 3"},
        {"x A\n", {"UniProt_AC"}, "a.txt: --alias-source needs a STRING protein.aliases or UniProt idmapping file (this one is a "
         "two-column table)"},
        {"#string_protein_id\talias\tsource\n4932.A\tP1\n", {}, "a.txt:2: expected 3 tab-separated columns (string_protein_id, alias, source), found 2"},
    };
    for (const Case& c : cases) {
        try {
            // Options are rebuilt for each case, so one case's sources do not carry into the next.
            ppi::AliasOptions options;
            options.sources = c.sources;
            (void)ppi::read_aliases(bytes_of(c.text), network, options, "a.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

}  // namespace
