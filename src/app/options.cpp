#include "app/options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "io/size_text.hpp"

namespace ppi {

namespace {

enum class Takes { nothing, file, number, word };

struct OptionSpec {
    std::string_view name;  // long form, without the leading "--"
    char letter;            // short form, 0 when there is none
    Takes takes;
};

// Short forms only where command-line tools usually have them.
constexpr OptionSpec kOptions[] = {
    {"ppi", 0, Takes::file},
    {"go", 0, Takes::file},
    {"reference", 0, Takes::file},
    {"output", 'o', Takes::file},
    {"tsv", 0, Takes::file},
    {"metrics", 0, Takes::file},
    {"json", 0, Takes::file},
    {"graphml", 0, Takes::file},
    {"clusters", 0, Takes::file},
    {"go-names", 0, Takes::file},
    {"report", 0, Takes::file},
    {"write-network", 0, Takes::file},
    {"na-threshold", 0, Takes::number},
    {"min-size", 0, Takes::number},
    {"reference-in-network", 0, Takes::nothing},
    {"unique-annotations", 0, Takes::nothing},
    {"keep-gaf-repeats", 0, Takes::nothing},
    {"split-pieces", 0, Takes::nothing},
    {"min-degree", 0, Takes::number},
    {"exponents", 0, Takes::number},
    {"weights", 0, Takes::nothing},
    {"max-input-size", 0, Takes::number},
    {"taxon", 0, Takes::word},
    {"ppi-format", 0, Takes::word},
    {"id", 0, Takes::word},
    {"id-namespace", 0, Takes::word},
    {"all-interactions", 0, Takes::nothing},
    {"no-expanded", 0, Takes::nothing},
    {"min-score", 0, Takes::number},
    {"keep-taxon-prefix", 0, Takes::nothing},
    {"go-format", 0, Takes::word},
    {"evidence-exclude", 0, Takes::word},
    {"aspect", 0, Takes::word},
    {"reference-format", 0, Takes::word},
    {"aliases", 0, Takes::file},
    {"alias-source", 0, Takes::word},
    {"quiet", 'q', Takes::nothing},
    {"no-warnings", 0, Takes::nothing},
    {"help", 'h', Takes::nothing},
    {"version", 0, Takes::nothing},
};

const OptionSpec* find_long(std::string_view name) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

const OptionSpec* find_short(char letter) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.letter != 0 && spec.letter == letter) return &spec;
    }
    return nullptr;
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

// The whole text must be the number; from_chars takes no sign, blanks or
// base prefix, which is what a command line should accept here.
std::optional<double> threshold_of(std::string_view text) {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Also rejects NaN, which from_chars accepts.
    if (!(value >= 0.0 && value <= 1.0)) return std::nullopt;
    return value;
}

std::optional<std::size_t> min_size_of(std::string_view text) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// The lowest degree of the grouped proteins: a whole number from 1.
std::optional<std::int32_t> min_degree_of(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// "M,G": two finite numbers, neither negative (a negative exponent would
// turn a zero factor into infinity).
std::optional<Exponents> exponents_of(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<double> {
        double value = 0.0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        if (!(value >= 0.0) || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    const std::optional<double> modularity = number(text.substr(0, comma));
    const std::optional<double> overlap = number(text.substr(comma + 1));
    if (!modularity || !overlap) return std::nullopt;
    return Exponents{*modularity, *overlap};
}

// An NCBI taxon id as the files write it: digits, no sign, no leading zero.
bool is_taxon_id(std::string_view text) {
    if (text.empty() || text.size() > 10 || text[0] == '0') return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<NetworkFormat> network_format_of(std::string_view text) {
    if (text == "pairs") return NetworkFormat::pairs;
    if (text == "biogrid") return NetworkFormat::biogrid;
    if (text == "mitab") return NetworkFormat::mitab;
    if (text == "string") return NetworkFormat::string;
    return std::nullopt;
}

std::optional<BiogridId> biogrid_id_of(std::string_view text) {
    if (text == "symbol") return BiogridId::symbol;
    if (text == "systematic") return BiogridId::systematic;
    if (text == "entrez") return BiogridId::entrez;
    if (text == "biogrid") return BiogridId::biogrid;
    return std::nullopt;
}

// STRING scores are whole numbers from 0 to 1000 (probability x 1000).
std::optional<int> min_score_of(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 1000) return std::nullopt;
    return value;
}

// A PSI-MITAB database name as it stands before the colon of an id.
bool is_namespace(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// A comma-separated list without empty items ("IEA,ND").
std::optional<std::vector<std::string>> word_list(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view word = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (word.empty()) return std::nullopt;
        words.emplace_back(word);
        if (comma == std::string_view::npos) return words;
        start = comma + 1;
    }
}

// GAF aspects as letters of "PFC", comma-separated or not ("P,F" or "PF").
std::optional<std::string> aspects_of(std::string_view text) {
    std::string letters;
    for (char c : text) {
        if (c == ',') continue;
        if (c != 'P' && c != 'F' && c != 'C') return std::nullopt;
        if (letters.find(c) == std::string::npos) letters += c;
    }
    if (letters.empty()) return std::nullopt;
    return letters;
}

bool one_of(std::string_view word, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), word) != choices.end();
}

// Records one option with its value; returns an error line, or nothing.
std::optional<std::string> apply(const OptionSpec& spec, std::string_view shown, std::string_view value,
                                 CommandLine& line) {
    RunOptions& options = line.options;
    const std::string_view name = spec.name;
    if ((spec.takes == Takes::file || spec.takes == Takes::word) && value.empty()) return "option " + quoted(shown) + " needs a value";
    if (name == "ppi") {
        options.ppi_path = value;
    } else if (name == "go") {
        options.go_path = value;
    } else if (name == "reference") {
        options.reference_path = value;
        options.reference_named = true;
    } else if (name == "output") {
        options.output_path = value;
    } else if (name == "tsv") {
        options.tsv_path = value;
    } else if (name == "metrics") {
        options.metrics_path = value;
    } else if (name == "json") {
        options.json_path = value;
    } else if (name == "graphml") {
        options.graphml_path = value;
    } else if (name == "clusters") {
        options.clusters_path = value;
    } else if (name == "go-names") {
        options.go_names_path = value;
    } else if (name == "report") {
        options.report_path = value;
    } else if (name == "write-network") {
        options.write_network_path = value;
    } else if (name == "na-threshold") {
        std::optional<double> threshold = threshold_of(value);
        if (!threshold) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (a number from 0 to 1)";
        }
        options.metrics.na_threshold = *threshold;
    } else if (name == "min-size") {
        std::optional<std::size_t> size = min_size_of(value);
        if (!size) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (a whole number, at least 1)";
        }
        options.metrics.min_size = *size;
    } else if (name == "max-input-size") {
        std::optional<std::uint64_t> size = parse_size(value);
        if (!size) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (a size in bytes, at least 1, with an optional unit K, M, G or T: '16G')";
        }
        options.input_limits.max_decompressed_bytes = *size;
    } else if (name == "reference-in-network") {
        options.metrics.reference_in_network = true;
    } else if (name == "unique-annotations") {
        options.unique_annotations = true;
    } else if (name == "keep-gaf-repeats") {
        options.keep_gaf_repeats = true;
    } else if (name == "split-pieces") {
        options.split_pieces = true;
    } else if (name == "min-degree") {
        std::optional<std::int32_t> degree = min_degree_of(value);
        if (!degree) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (a whole number, at least 1)";
        }
        options.detection.min_degree = *degree;
    } else if (name == "exponents") {
        std::optional<Exponents> exponents = exponents_of(value);
        if (!exponents) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (two numbers of at least 0 separated by a comma, such as 0.8,0.2)";
        }
        options.detection.exponents = *exponents;
    } else if (name == "weights") {
        options.detection.weights = true;
    } else if (name == "taxon") {
        if (!is_taxon_id(value)) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (an NCBI taxon id such as 9606 or 559292)";
        }
        options.taxon = value;
    } else if (name == "ppi-format") {
        std::optional<NetworkFormat> format = network_format_of(value);
        if (!format) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (pairs, biogrid, mitab or string)";
        }
        options.network.format = *format;
    } else if (name == "id") {
        std::optional<BiogridId> id = biogrid_id_of(value);
        if (!id) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (symbol, systematic, entrez or biogrid)";
        }
        options.network.biogrid_id = *id;
    } else if (name == "id-namespace") {
        if (!is_namespace(value)) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (a database name such as uniprotkb, without the colon)";
        }
        options.network.id_namespace = value;
    } else if (name == "all-interactions") {
        options.network.all_interactions = true;
    } else if (name == "no-expanded") {
        options.network.drop_expanded = true;
    } else if (name == "min-score") {
        std::optional<int> score = min_score_of(value);
        if (!score) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (a whole number from 0 to 1000)";
        }
        options.network.min_score = *score;
    } else if (name == "keep-taxon-prefix") {
        options.network.keep_taxon_prefix = true;
    } else if (name == "go-format") {
        if (!one_of(value, {"gaf", "pairs"})) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (gaf or pairs)";
        }
        options.go_format = value;
    } else if (name == "evidence-exclude") {
        std::optional<std::vector<std::string>> codes = word_list(value);
        if (!codes) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (evidence codes separated by commas, such as IEA,ND)";
        }
        options.evidence_exclude = std::move(*codes);
    } else if (name == "aspect") {
        std::optional<std::string> aspects = aspects_of(value);
        if (!aspects) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (any of P, F and C, separated by commas)";
        }
        options.aspects = std::move(*aspects);
    } else if (name == "reference-format") {
        if (!one_of(value, {"lines", "corum", "complexportal", "cyc2008"})) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (lines, corum, complexportal or cyc2008)";
        }
        options.reference_format = value;
    } else if (name == "aliases") {
        options.aliases_path = value;
    } else if (name == "alias-source") {
        std::optional<std::vector<std::string>> sources = word_list(value);
        if (!sources) {
            return "invalid value " + quoted(value) + " for option " + quoted(shown) +
                   " (STRING alias sources separated by commas, such as UniProt_AC,SGD_ID)";
        }
        options.alias_sources = std::move(*sources);
    } else if (name == "quiet") {
        options.quiet = true;
    } else if (name == "no-warnings") {
        options.warnings = false;
    } else if (name == "help") {
        line.action = CommandLine::Action::help;
    } else if (name == "version") {
        line.action = CommandLine::Action::version;
    }
    return std::nullopt;
}

CommandLine usage_error(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::usage_error;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine parse_command_line(std::span<const char* const> args) {
    CommandLine line;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--" && !options_ended) {
            options_ended = true;
            continue;
        }
        if (options_ended || arg.size() < 2 || arg[0] != '-') return usage_error("unexpected argument " + quoted(arg));

        // The value of an option that takes one: the rest of the argument
        // ("--ppi=FILE", "-oFILE") or the next argument. A next argument that
        // looks like an option is taken for a forgotten value, except for
        // numbers (a negative one then gets the message about its range).
        auto take_value = [&](const OptionSpec& spec,
                              std::optional<std::string_view> attached) -> std::optional<std::string_view> {
            if (attached) return attached;
            if (i + 1 >= args.size()) return std::nullopt;
            const std::string_view next = args[i + 1];
            if (spec.takes != Takes::number && next.size() > 1 && next[0] == '-') return std::nullopt;
            ++i;
            return next;
        };

        if (arg.starts_with("--")) {
            std::string_view name = arg.substr(2);
            std::optional<std::string_view> attached;
            if (auto equals = name.find('='); equals != std::string_view::npos) {
                attached = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            const std::string shown = "--" + std::string(name);
            const OptionSpec* spec = find_long(name);
            if (!spec) return usage_error("unknown option " + quoted(shown));
            std::string_view value;
            if (spec->takes == Takes::nothing) {
                if (attached) return usage_error("option " + quoted(shown) + " takes no value");
            } else {
                std::optional<std::string_view> taken = take_value(*spec, attached);
                if (!taken) return usage_error("option " + quoted(shown) + " needs a value");
                value = *taken;
            }
            if (auto error = apply(*spec, shown, value, line)) return usage_error(*error);
        } else {
            // A cluster of short options, as in "-qo FILE" or "-qoFILE".
            for (std::size_t j = 1; j < arg.size(); ++j) {
                const std::string shown = std::string("-") + arg[j];
                const OptionSpec* spec = find_short(arg[j]);
                if (!spec) return usage_error("unknown option " + quoted(shown));
                std::string_view value;
                const bool last = j + 1 == arg.size();
                if (spec->takes != Takes::nothing) {
                    std::optional<std::string_view> attached;
                    if (!last) attached = arg.substr(j + 1);
                    std::optional<std::string_view> taken = take_value(*spec, attached);
                    if (!taken) return usage_error("option " + quoted(shown) + " needs a value");
                    value = *taken;
                    j = arg.size();
                }
                if (auto error = apply(*spec, shown, value, line)) return usage_error(*error);
                if (line.action != CommandLine::Action::run) return line;
            }
        }
        if (line.action != CommandLine::Action::run) return line;
    }
    return line;
}

const char* help_text() noexcept {
    return R"(Usage: ppi-complexes [OPTION]...
Finds protein complexes in a protein-protein interaction network, writes them
to a results file and compares them with reference complexes. Without options
it reads ppi.txt, go.txt and truecomplex.txt and writes results.txt, all in
the working directory, and prints a transcript of every phase.

Files:
      --ppi FILE          interaction pairs (default ppi.txt)
      --go FILE           GO annotations (default go.txt)
      --reference FILE    reference complexes (default truecomplex.txt; when
                          that does not exist the evaluation has no
                          references; a FILE named here must exist)
  -o, --output FILE       the final complexes (default results.txt)
      --tsv FILE          also a table of the final complexes (below)
      --metrics FILE      also the standard measures against the reference
                          complexes (below); '-' writes them to standard error
      --json FILE         also one JSON document of the whole run: inputs,
                          network counts, every complex's record, outliers,
                          evaluation and metrics; '-' writes it to standard
                          output (with -q only)
      --graphml FILE      also the network as GraphML for Cytoscape, Gephi,
                          igraph or networkx, with each protein's complex
      --clusters FILE     also the final complexes one per line, member names
                          separated by tabs
      --go-names FILE     GO term names from an OBO file (go-basic.obo, plain
                          or gzipped) for the enrichment in --tsv and --json
      --report FILE       also a self-contained HTML page of the run: inputs,
                          network, complexes, evaluation, a table and a
                          drawing of each complex (SOURCE_DATE_EPOCH, when
                          set, fixes its date, so that runs repeat it byte
                          for byte)
      --write-network FILE  also the network as read (after the reader's
                          options and filters) as a pair file: each distinct
                          pair once, in order of first appearance, the two
                          names separated by a tab; it reads back as the
                          same network

Compressed input:
      --max-input-size SIZE  the most that one gzip or zip input may unpack
                          to, or a pipe or device may hold, in bytes or with
                          a unit K, M, G, T (binary: 1G = 1024^3 bytes);
                          more is an error (default 4G)

Downloaded files (see "Using downloaded files" in the README):
      --go-format FORMAT  gaf or pairs (default: gaf when the leading '!'
                          lines hold '!gaf-version:' or the first rows are
                          GAF rows, else pairs); pairs reads every file as
                          protein-term pairs, recognising no other shape
      --evidence-exclude CODES  GAF: drop rows of these evidence codes
                          (comma-separated, e.g. IEA,ND)
      --aspect P,F,C      GAF: keep only rows of these aspects
      --reference-format FORMAT  lines, corum, complexportal or cyc2008
                          (default: told by the header line, else lines)
      --taxon ID          keep only the rows of this NCBI taxon (e.g. 559292,
                          9606): GAF column 13, CORUM organism, Complex
                          Portal taxonomy identifier, both interactors of
                          BioGRID and PSI-MITAB rows
      --aliases FILE      other names of the network's proteins: a table of
                          two columns (alias, network name) or a STRING
                          protein.aliases file; used for annotation rows and
                          reference members that name no protein
      --alias-source LIST  STRING sources of aliases to use (comma-separated,
                          e.g. UniProt_AC,SGD_ID); default all

Downloaded interaction files (--ppi):
      --ppi-format F      read the interaction file as F: pairs, biogrid
                          (BioGRID TAB 2.0/3.0), mitab (PSI-MITAB 2.5-2.8) or
                          string (STRING links); by default the first line
                          tells, and anything else is read as pairs (a
                          weighted edge list or a CSV file as the pairs it
                          holds); pairs recognises no other shape
      --id KIND           BioGRID: name the interactors by symbol, systematic,
                          entrez or biogrid id (default: the systematic name,
                          or the official symbol where it is '-')
      --id-namespace NS   PSI-MITAB: take the ids of database NS (default
                          uniprotkb) from the id columns, else the alternative
                          ids; rows without one are dropped
      --all-interactions  keep genetic interactions (BioGRID, PSI-MITAB) and
                          colocalizations (PSI-MITAB) too
      --no-expanded       PSI-MITAB: drop the pairs of spoke-expanded complexes
      --min-score N       STRING: keep rows whose combined_score is at least N,
                          0 to 1000 (default 400, STRING's medium confidence)
      --keep-taxon-prefix  STRING: keep the taxon prefix ('4932.') of the names

Scoring:
      --unique-annotations  count each (protein, term) pair of the GO file
                          once; by default every repeat of a pairs file
                          counts and multiplies its term's weight in the GO
                          overlap (advised for go.txt files that repeat pairs)
      --keep-gaf-repeats  GAF: count every row of a repeated (protein, term)
                          pair, as a pairs file does; by default a GAF's
                          repeated rows (one per evidence line) count once
      --min-degree N      proteins of degree at least N form the degree
                          groups (default 4)
      --exponents M,G     exponents of modularity and GO overlap in the
                          objective (default 0.8,0.2); 0 leaves that factor
                          out
      --weights           the modularity counts interaction weights (weighted
                          edge list's third column, STRING combined_score /
                          1000, PSI-MITAB intact-miscore) in place of
                          interactions; degree groups still go by degree

Complexes written (all outputs but the transcript):
      --split-pieces      split every final complex into its connected pieces
                          (interactions among its members)
      --min-size N        leave out complexes of fewer than N members from
                          every output, metrics included (default 1)

Metrics (with --metrics):
      --na-threshold X    neighbourhood affinity that makes a match, 0 to 1
                          (default 0.2)
      --reference-in-network  leave out reference names that are no protein
                          of the network

Messages:
  -q, --quiet             no transcript on standard output
      --no-warnings       no warnings on standard error (errors still show)
  -h, --help              print this help and exit
      --version           print the version and exit

File formats:
  ppi        protein names separated by white space, taken two at a time as
             interaction pairs (one pair per line is usual); a weighted
             edge list 'A B 0.9' or a CSV file 'A,B' reads as its pairs
  go         protein name and GO term id, taken two at a time; repeats count
             (--unique-annotations counts each pair once); proteins outside
             the network are ignored; or a GAF file (one pair per row: the
             first of columns 2, 3 and the '|' entries of 11 that is a
             protein of the network, and the term of column 5; NOT rows
             dropped; rows repeating a pair count once)
  reference  one complex per line, names separated by single spaces; or
             CORUM, Complex Portal ComplexTAB or CYC2008 tab files
  Any input may be gzip-compressed (one member or several, BGZF too) or a zip
  archive of one file; FILE.zip:MEMBER reads one file of a larger archive.
  Compression is told by the content, not the name. Text is UTF-8 or ASCII;
  UTF-16 with a byte-order mark is decoded to UTF-8.
  output     per complex two newlines, then a tab before each member name
  tsv        a header line, then per complex, tab-separated: complex (0-based,
             as in the transcript), size, objective, modularity, go_overlap
             (NA when a member has no annotation; inf or nan when repeated
             annotations overflow it) and members (joined by
             commas; a comma or backslash in a name is written \, or \\);
             figures as %.9g, which reads back to the exact single-precision
             value; then inside_edges, boundary_edges, density,
             cohesiveness, p_value, best_reference, best_reference_na,
             matched, top_go_term, top_go_members, top_go_q (and top_go_name
             with --go-names); the README explains each
  clusters   one line per complex, member names separated by tabs
  metrics    one 'key<TAB>value' line per measure: neighbourhood-affinity
             precision, recall and F-measure, sensitivity, PPV, accuracy,
             maximum matching ratio, the share of references matched above
             NA 0.25, and the counts behind each (the README lists the keys)

Output files are replaced atomically: a failed run leaves them as they were.
A link is followed and stays; a device, FIFO or /dev/fd path is written in
place. '-' is standard input for an input (one at most) and standard output
for -o and --tsv (with -q only). An output that is an input or another output
is refused.
Warnings and errors go to standard error as 'ppi-complexes: ...'.

Exit status:
  0  success
  1  bad input (a missing or unreadable file, a name without a partner) or a
     failed write
  2  bad usage of the command line, or an output that is an input or another
     output
)";
}

std::string version_text() { return std::string("ppi-complexes ") + PPI_VERSION + "\n"; }

}  // namespace ppi
