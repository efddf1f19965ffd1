/*
 * Defines every command-line option in one table. Each OptionSpec gives a long name, a short
 * letter or 0, the kind of value it takes, a placeholder, a help section, the help text, a
 * description of the accepted values, and a handler that writes the value into a CommandLine.
 * Handlers that parse use a shared helper that returns false when a parser refuses the value,
 * leaving the field unchanged; the others always return true. Lookups scan the table in order by
 * long name or letter, and help output walks option_table() in table order, taking each section's
 * heading from kSectionHeadings.
 */
#include "app/option_table.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/option_values.hpp"
#include "io/size_text.hpp"

namespace ppi {

namespace {

// Indexed by the numeric value of HelpSection, so the headings must stay in the order of that
// enum's members.
constexpr std::string_view kSectionHeadings[] = {
    "Files:",
    "Compressed input:",
    "Downloaded files (see \"Using downloaded files\" in docs/inputs.md):",
    "Downloaded interaction files (--ppi):",
    "Scoring:",
    "Complexes written (all outputs but the transcript):",
    "Metrics (with --metrics):",
    "Messages:",
};

// A parser returns an empty optional for a value it refuses. The target is then left as it was and
// false is returned; otherwise the value is moved in and true is returned.
template <typename Parsed, typename Target>
bool set(std::optional<Parsed> parsed, Target& target) {
    if (!parsed) return false;
    target = std::move(*parsed);
    return true;
}

// Every option of the program, in the order --help lists them. Short forms
// only where command-line tools usually have them.
const OptionSpec kOptions[] = {
    {"ppi", 0, OptionTakes::file, "FILE", HelpSection::files,
     "interaction pairs (default ppi.txt)",
     "",
     [](std::string_view value, CommandLine& line) {
        // Any text is stored as the path; nothing is opened or checked here.
        line.options.ppi_path = value;
        return true;
     }},
    {"go", 0, OptionTakes::file, "FILE", HelpSection::files,
     "GO annotations (default go.txt)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.go_path = value;
        return true;
     }},
    {"reference", 0, OptionTakes::file, "FILE", HelpSection::files,
     "reference complexes (default truecomplex.txt; when\n"
         "that does not exist the evaluation has no\n"
         "references; a FILE named here must exist)",
     "",
     [](std::string_view value, CommandLine& line) {
        // reference_named records that the file was named on the command line, so a named file
        // that is missing can be told apart from the default one, which, as the help says, may be
        // absent.
        line.options.reference_path = value;
        line.options.reference_named = true;
        return true;
     }},
    {"output", 'o', OptionTakes::file, "FILE", HelpSection::files,
     "the final complexes (default results.txt)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.output_path = value;
        return true;
     }},
    {"tsv", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also a table of the final complexes (below)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.tsv_path = value;
        return true;
     }},
    {"metrics", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also the standard measures against the reference\n"
         "complexes (below); '-' writes them to standard error",
     "",
     [](std::string_view value, CommandLine& line) {
        // '-' is stored like any other path; the handler does not treat it specially.
        line.options.metrics_path = value;
        return true;
     }},
    {"json", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also one JSON document of the whole run: inputs,\n"
         "network counts, every complex's record, outliers,\n"
         "evaluation and metrics; '-' writes it to standard\n"
         "output (with -q only)",
     "",
     [](std::string_view value, CommandLine& line) {
        // The handler does not check the help's rule that '-' needs -q; the path is stored as
        // given.
        line.options.json_path = value;
        return true;
     }},
    {"graphml", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also the network as GraphML for Cytoscape, Gephi,\n"
         "igraph or networkx, with each protein's complex",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.graphml_path = value;
        return true;
     }},
    {"clusters", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also the final complexes one per line, member names\n"
         "separated by tabs",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.clusters_path = value;
        return true;
     }},
    {"go-names", 0, OptionTakes::file, "FILE", HelpSection::files,
     "GO term names from an OBO file (go-basic.obo, plain\n"
         "or gzipped) for the enrichment in --tsv and --json",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.go_names_path = value;
        return true;
     }},
    {"report", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also a self-contained HTML page of the run: inputs,\n"
         "network, complexes, evaluation, a table and a\n"
         "drawing of each complex (SOURCE_DATE_EPOCH, when\n"
         "set, fixes its date, so that runs repeat it byte\n"
         "for byte)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.report_path = value;
        return true;
     }},
    {"write-network", 0, OptionTakes::file, "FILE", HelpSection::files,
     "also the network as read (after the reader's\n"
         "options and filters) as a pair file: each distinct\n"
         "pair once, in order of first appearance, the two\n"
         "names separated by a tab; it reads back as the\n"
         "same network",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.write_network_path = value;
        return true;
     }},
    {"max-input-size", 0, OptionTakes::number, "SIZE", HelpSection::compressed_input,
     "the most that one gzip or zip input may unpack\n"
         "to, or a pipe or device may hold, in bytes or with\n"
         "a unit K, M, G, T (binary: 1G = 1024^3 bytes);\n"
         "more is an error (default 4G)",
     "a size in bytes, at least 1, with an optional unit K, M, G or T: '16G'",
     [](std::string_view value, CommandLine& line) {
        // parse_size reads a count of bytes with an optional binary unit, so '16G' means 16 times
        // 1024^3 bytes.
        return set(parse_size(value), line.options.input_limits.max_decompressed_bytes);
     }},
    {"go-format", 0, OptionTakes::word, "FORMAT", HelpSection::downloaded_files,
     "gaf or pairs (default: gaf when the leading '!'\n"
         "lines hold '!gaf-version:' or the first rows are\n"
         "GAF rows, else pairs); pairs reads every file as\n"
         "protein-term pairs, recognising no other shape",
     "gaf or pairs",
     [](std::string_view value, CommandLine& line) {
        // Only the two listed words are accepted, and the word itself is stored.
        if (!one_of(value, {"gaf", "pairs"})) return false;
        line.options.go_format = value;
        return true;
     }},
    {"evidence-exclude", 0, OptionTakes::word, "CODES", HelpSection::downloaded_files,
     "GAF: drop rows of these evidence codes\n"
         "(comma-separated, e.g. IEA,ND)",
     "evidence codes separated by commas, such as IEA,ND",
     [](std::string_view value, CommandLine& line) {
        // word_list splits the comma-separated codes; a value it refuses leaves the list
        // unchanged.
        return set(word_list(value), line.options.evidence_exclude);
     }},
    {"aspect", 0, OptionTakes::word, "P,F,C", HelpSection::downloaded_files,
     "GAF: keep only rows of these aspects",
     "any of P, F and C, separated by commas",
     [](std::string_view value, CommandLine& line) {
        // aspects_of decides which letters and separators are accepted.
        return set(aspects_of(value), line.options.aspects);
     }},
    {"reference-format", 0, OptionTakes::word, "FORMAT", HelpSection::downloaded_files,
     "lines, corum, complexportal or cyc2008\n"
         "(default: told by the header line, else lines)",
     "lines, corum, complexportal or cyc2008",
     [](std::string_view value, CommandLine& line) {
        // The word is stored as given; the format is otherwise told by the file's header line.
        if (!one_of(value, {"lines", "corum", "complexportal", "cyc2008"})) return false;
        line.options.reference_format = value;
        return true;
     }},
    {"reference-id", 0, OptionTakes::word, "KIND", HelpSection::downloaded_files,
     "the catalogue column that names the members:\n"
         "CORUM uniprot, entrez or gene-name; Complex Portal\n"
         "identifiers or accessions (isoform suffixes\n"
         "removed); CYC2008 orf or name (default: the one\n"
         "whose names meet the network most)",
     "CORUM: uniprot, entrez or gene-name; Complex Portal: identifiers or accessions; CYC2008: orf or name",
     [](std::string_view value, CommandLine& line) {
        // All seven column words are accepted whatever the reference format, so this handler does
        // not check whether the word fits the catalogue being read.
        if (!one_of(value, {"uniprot", "entrez", "gene-name", "identifiers", "accessions", "orf", "name"})) {
            return false;
        }
        line.options.reference_id = value;
        return true;
     }},
    {"taxon", 0, OptionTakes::word, "ID", HelpSection::downloaded_files,
     "keep only the rows of this NCBI taxon (e.g. 559292,\n"
         "9606): GAF column 13, CORUM organism, Complex\n"
         "Portal taxonomy identifier, both interactors of\n"
         "BioGRID and PSI-MITAB rows",
     "an NCBI taxon id such as 9606 or 559292",
     [](std::string_view value, CommandLine& line) {
        // is_taxon_id decides what counts as a taxon id; the accepted text is stored unchanged.
        if (!is_taxon_id(value)) return false;
        line.options.taxon = value;
        return true;
     }},
    {"aliases", 0, OptionTakes::file, "FILE", HelpSection::downloaded_files,
     "other names of the network's proteins: a table of\n"
         "two columns (alias, network name), or synonym\n"
         "groups (STRING protein.aliases, UniProt\n"
         "idmapping.dat or idmapping_selected.tab) where\n"
         "each alias stands for every other of its protein;\n"
         "used for annotation rows and reference members\n"
         "that name no protein",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.aliases_path = value;
        return true;
     }},
    {"alias-source", 0, OptionTakes::word, "LIST", HelpSection::downloaded_files,
     "sources of aliases to use (comma-separated):\n"
         "STRING sources (UniProt_AC,SGD_ID), idmapping.dat\n"
         "id types (Gene_Name,GeneID) or idmapping_selected\n"
         "columns (GeneID,Ensembl_PRO); default all",
     "STRING alias sources separated by commas, such as UniProt_AC,SGD_ID",
     [](std::string_view value, CommandLine& line) {
        // The source names are split by word_list in the same way as the evidence codes.
        return set(word_list(value), line.options.alias_sources);
     }},
    {"ppi-format", 0, OptionTakes::word, "F", HelpSection::downloaded_networks,
     "read the interaction file as F: pairs, biogrid\n"
         "(BioGRID TAB 2.0/3.0), mitab (PSI-MITAB 2.5-2.8) or\n"
         "string (STRING links); by default the first line\n"
         "tells, and anything else is read as pairs (a\n"
         "weighted edge list or a CSV file as the pairs it\n"
         "holds); pairs recognises no other shape",
     "pairs, biogrid, mitab or string",
     [](std::string_view value, CommandLine& line) {
        // network_format_of maps the word to a NetworkFormat and refuses any other word.
        return set(network_format_of(value), line.options.network.format);
     }},
    {"id", 0, OptionTakes::word, "KIND", HelpSection::downloaded_networks,
     "BioGRID: name the interactors by symbol, systematic,\n"
         "entrez, biogrid, or TAB 3.0's swissprot, trembl or\n"
         "refseq accessions (default: the column whose names\n"
         "meet the annotations and references most); rows\n"
         "without one are dropped",
     "symbol, systematic, entrez, biogrid, swissprot, trembl or refseq",
     [](std::string_view value, CommandLine& line) {
        // biogrid_id_of maps the word to the BioGRID column kind.
        return set(biogrid_id_of(value), line.options.network.biogrid_id);
     }},
    {"id-namespace", 0, OptionTakes::word, "NS", HelpSection::downloaded_networks,
     "PSI-MITAB: take the ids of database NS from the id\n"
         "columns, else the alternative ids; rows without one\n"
         "are dropped (default: the database whose ids meet\n"
         "the annotations and references most, uniprotkb on\n"
         "a tie)",
     "a database name such as uniprotkb, without the colon",
     [](std::string_view value, CommandLine& line) {
        // is_namespace checks the database name; the help asks for it without the colon.
        if (!is_namespace(value)) return false;
        line.options.network.id_namespace = value;
        return true;
     }},
    {"all-interactions", 0, OptionTakes::nothing, "", HelpSection::downloaded_networks,
     "keep genetic interactions (BioGRID, PSI-MITAB) and\n"
         "colocalizations (PSI-MITAB) too",
     "",
     [](std::string_view, CommandLine& line) {
        // Options that take no value ignore the string_view they are passed and only set their
        // flag.
        line.options.network.all_interactions = true;
        return true;
     }},
    {"no-expanded", 0, OptionTakes::nothing, "", HelpSection::downloaded_networks,
     "PSI-MITAB: drop the pairs of spoke-expanded complexes",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.network.drop_expanded = true;
        return true;
     }},
    {"min-score", 0, OptionTakes::number, "N", HelpSection::downloaded_networks,
     "STRING: keep rows whose combined_score is at least N,\n"
         "0 to 1000 (default 400, STRING's medium confidence)",
     "a whole number from 0 to 1000",
     [](std::string_view value, CommandLine& line) {
        // min_score_of takes a whole number from 0 to 1000, as the value description says.
        return set(min_score_of(value), line.options.network.min_score);
     }},
    {"keep-taxon-prefix", 0, OptionTakes::nothing, "", HelpSection::downloaded_networks,
     "STRING: keep the taxon prefix ('4932.') of the names",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.network.keep_taxon_prefix = true;
        return true;
     }},
    {"unique-annotations", 0, OptionTakes::nothing, "", HelpSection::scoring,
     "count each (protein, term) pair of the GO file\n"
         "once; by default every repeat of a pairs file\n"
         "counts and multiplies its term's weight in the GO\n"
         "overlap (advised for go.txt files that repeat pairs)",
     "",
     [](std::string_view, CommandLine& line) {
        // Sets the flag that counts each (protein, term) pair once.
        line.options.unique_annotations = true;
        return true;
     }},
    {"keep-gaf-repeats", 0, OptionTakes::nothing, "", HelpSection::scoring,
     "GAF: count every row of a repeated (protein, term)\n"
         "pair, as a pairs file does; by default a GAF's\n"
         "repeated rows (one per evidence line) count once",
     "",
     [](std::string_view, CommandLine& line) {
        // Sets the flag that keeps every row of a GAF's repeated pairs.
        line.options.keep_gaf_repeats = true;
        return true;
     }},
    {"min-degree", 0, OptionTakes::number, "N", HelpSection::scoring,
     "proteins of degree at least N form the degree\n"
         "groups (default 4)",
     "a whole number, at least 1",
     [](std::string_view value, CommandLine& line) {
        // min_degree_of refuses values below 1.
        return set(min_degree_of(value), line.options.detection.min_degree);
     }},
    {"exponents", 0, OptionTakes::number, "M,G", HelpSection::scoring,
     "exponents of modularity and GO overlap in the\n"
         "objective (default 0.8,0.2); 0 leaves that factor\n"
         "out",
     "two numbers of at least 0 separated by a comma, such as 0.8,0.2",
     [](std::string_view value, CommandLine& line) {
        // exponents_of reads both numbers at once, so a refused value leaves both exponents as
        // they were.
        return set(exponents_of(value), line.options.detection.exponents);
     }},
    {"split-pieces", 0, OptionTakes::nothing, "", HelpSection::complexes_written,
     "split every final complex into its connected pieces\n"
         "(interactions among its members)",
     "",
     [](std::string_view, CommandLine& line) {
        // Sets the flag that splits each final complex into its connected pieces.
        line.options.split_pieces = true;
        return true;
     }},
    {"min-size", 0, OptionTakes::number, "N", HelpSection::complexes_written,
     "leave out complexes of fewer than N members from\n"
         "every output, metrics included (default 1)",
     "a whole number, at least 1",
     [](std::string_view value, CommandLine& line) {
        // Although the option is listed under complexes written, its value is stored among the
        // metrics options.
        return set(min_size_of(value), line.options.metrics.min_size);
     }},
    {"na-threshold", 0, OptionTakes::number, "X", HelpSection::metrics,
     "neighbourhood affinity that makes a match, 0 to 1\n"
         "(default 0.2)",
     "a number from 0 to 1",
     [](std::string_view value, CommandLine& line) {
        // threshold_of limits the value to the range 0 to 1.
        return set(threshold_of(value), line.options.metrics.na_threshold);
     }},
    {"reference-in-network", 0, OptionTakes::nothing, "", HelpSection::metrics,
     "leave out reference names that are no protein\n"
         "of the network",
     "",
     [](std::string_view, CommandLine& line) {
        // Sets the metrics flag that leaves out reference names outside the network.
        line.options.metrics.reference_in_network = true;
        return true;
     }},
    {"quiet", 'q', OptionTakes::nothing, "", HelpSection::messages,
     "no transcript on standard output",
     "",
     [](std::string_view, CommandLine& line) {
        // Sets the quiet flag that suppresses the transcript.
        line.options.quiet = true;
        return true;
     }},
    {"no-warnings", 0, OptionTakes::nothing, "", HelpSection::messages,
     "no warnings on standard error (errors still show)",
     "",
     [](std::string_view, CommandLine& line) {
        // The flag is stored the other way round: giving the option sets `warnings` to false.
        line.options.warnings = false;
        return true;
     }},
    {"help", 'h', OptionTakes::nothing, "", HelpSection::messages,
     "print this help and exit",
     "",
     [](std::string_view, CommandLine& line) {
        // Help and version change the command line's action instead of an option field.
        line.action = CommandLine::Action::help;
        return true;
     }},
    {"version", 0, OptionTakes::nothing, "", HelpSection::messages,
     "print the version and exit",
     "",
     [](std::string_view, CommandLine& line) {
        // Asks for the version to be printed instead of running.
        line.action = CommandLine::Action::version;
        return true;
     }},
};

}  // namespace

// Casts the section to its index in kSectionHeadings.
std::string_view section_heading(HelpSection section) { return kSectionHeadings[static_cast<std::size_t>(section)]; }

// The span covers the whole table, in the order --help lists it.
std::span<const OptionSpec> option_table() { return kOptions; }

// A linear scan that returns the first spec whose name matches, or null when none does. Table
// names carry no leading dashes, so the name to look up must not have them either.
const OptionSpec* find_long_option(std::string_view name) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

const OptionSpec* find_short_option(char letter) {
    for (const OptionSpec& spec : kOptions) {
        // Letter 0 marks an option without a short form, and this check keeps those specs from
        // ever matching. Only o, q and h are in use.
        if (spec.letter != 0 && spec.letter == letter) return &spec;
    }
    return nullptr;
}

}  // namespace ppi
