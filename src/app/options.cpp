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

// The groups of --help, in the order it prints them.
enum class Section { files, compressed_input, downloaded_files, downloaded_networks, scoring, complexes_written, metrics, messages };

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

// One option: how it is written, what it takes, how --help shows it, and
// where its value lands. `land` returns false for a value it cannot take;
// the message then names `expected`.
struct OptionSpec {
    std::string_view name;      // long form, without the leading "--"
    char letter;                // short form, 0 when there is none
    Takes takes;
    std::string_view argument;  // the value's name in --help ("FILE"); empty when none
    Section section;
    std::string_view help;      // --help's description; each further line starts at column 27
    std::string_view expected;  // what a valid value looks like, for the error message
    bool (*land)(std::string_view value, CommandLine& line);
};

template <typename Parsed, typename Target>
bool set(std::optional<Parsed> parsed, Target& target) {
    if (!parsed) return false;
    target = std::move(*parsed);
    return true;
}

// Every option of the program, in the order --help lists them. Short forms
// only where command-line tools usually have them.
const OptionSpec kOptions[] = {
    {"ppi", 0, Takes::file, "FILE", Section::files,
     "interaction pairs (default ppi.txt)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.ppi_path = value;
        return true;
     }},
    {"go", 0, Takes::file, "FILE", Section::files,
     "GO annotations (default go.txt)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.go_path = value;
        return true;
     }},
    {"reference", 0, Takes::file, "FILE", Section::files,
     "reference complexes (default truecomplex.txt; when\n"
         "that does not exist the evaluation has no\n"
         "references; a FILE named here must exist)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.reference_path = value;
        line.options.reference_named = true;
        return true;
     }},
    {"output", 'o', Takes::file, "FILE", Section::files,
     "the final complexes (default results.txt)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.output_path = value;
        return true;
     }},
    {"tsv", 0, Takes::file, "FILE", Section::files,
     "also a table of the final complexes (below)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.tsv_path = value;
        return true;
     }},
    {"metrics", 0, Takes::file, "FILE", Section::files,
     "also the standard measures against the reference\n"
         "complexes (below); '-' writes them to standard error",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.metrics_path = value;
        return true;
     }},
    {"json", 0, Takes::file, "FILE", Section::files,
     "also one JSON document of the whole run: inputs,\n"
         "network counts, every complex's record, outliers,\n"
         "evaluation and metrics; '-' writes it to standard\n"
         "output (with -q only)",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.json_path = value;
        return true;
     }},
    {"graphml", 0, Takes::file, "FILE", Section::files,
     "also the network as GraphML for Cytoscape, Gephi,\n"
         "igraph or networkx, with each protein's complex",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.graphml_path = value;
        return true;
     }},
    {"clusters", 0, Takes::file, "FILE", Section::files,
     "also the final complexes one per line, member names\n"
         "separated by tabs",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.clusters_path = value;
        return true;
     }},
    {"go-names", 0, Takes::file, "FILE", Section::files,
     "GO term names from an OBO file (go-basic.obo, plain\n"
         "or gzipped) for the enrichment in --tsv and --json",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.go_names_path = value;
        return true;
     }},
    {"report", 0, Takes::file, "FILE", Section::files,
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
    {"write-network", 0, Takes::file, "FILE", Section::files,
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
    {"max-input-size", 0, Takes::number, "SIZE", Section::compressed_input,
     "the most that one gzip or zip input may unpack\n"
         "to, or a pipe or device may hold, in bytes or with\n"
         "a unit K, M, G, T (binary: 1G = 1024^3 bytes);\n"
         "more is an error (default 4G)",
     "a size in bytes, at least 1, with an optional unit K, M, G or T: '16G'",
     [](std::string_view value, CommandLine& line) {
        return set(parse_size(value), line.options.input_limits.max_decompressed_bytes);
     }},
    {"go-format", 0, Takes::word, "FORMAT", Section::downloaded_files,
     "gaf or pairs (default: gaf when the leading '!'\n"
         "lines hold '!gaf-version:' or the first rows are\n"
         "GAF rows, else pairs); pairs reads every file as\n"
         "protein-term pairs, recognising no other shape",
     "gaf or pairs",
     [](std::string_view value, CommandLine& line) {
        if (!one_of(value, {"gaf", "pairs"})) return false;
        line.options.go_format = value;
        return true;
     }},
    {"evidence-exclude", 0, Takes::word, "CODES", Section::downloaded_files,
     "GAF: drop rows of these evidence codes\n"
         "(comma-separated, e.g. IEA,ND)",
     "evidence codes separated by commas, such as IEA,ND",
     [](std::string_view value, CommandLine& line) {
        return set(word_list(value), line.options.evidence_exclude);
     }},
    {"aspect", 0, Takes::word, "P,F,C", Section::downloaded_files,
     "GAF: keep only rows of these aspects",
     "any of P, F and C, separated by commas",
     [](std::string_view value, CommandLine& line) {
        return set(aspects_of(value), line.options.aspects);
     }},
    {"reference-format", 0, Takes::word, "FORMAT", Section::downloaded_files,
     "lines, corum, complexportal or cyc2008\n"
         "(default: told by the header line, else lines)",
     "lines, corum, complexportal or cyc2008",
     [](std::string_view value, CommandLine& line) {
        if (!one_of(value, {"lines", "corum", "complexportal", "cyc2008"})) return false;
        line.options.reference_format = value;
        return true;
     }},
    {"taxon", 0, Takes::word, "ID", Section::downloaded_files,
     "keep only the rows of this NCBI taxon (e.g. 559292,\n"
         "9606): GAF column 13, CORUM organism, Complex\n"
         "Portal taxonomy identifier, both interactors of\n"
         "BioGRID and PSI-MITAB rows",
     "an NCBI taxon id such as 9606 or 559292",
     [](std::string_view value, CommandLine& line) {
        if (!is_taxon_id(value)) return false;
        line.options.taxon = value;
        return true;
     }},
    {"aliases", 0, Takes::file, "FILE", Section::downloaded_files,
     "other names of the network's proteins: a table of\n"
         "two columns (alias, network name) or a STRING\n"
         "protein.aliases file; used for annotation rows and\n"
         "reference members that name no protein",
     "",
     [](std::string_view value, CommandLine& line) {
        line.options.aliases_path = value;
        return true;
     }},
    {"alias-source", 0, Takes::word, "LIST", Section::downloaded_files,
     "STRING sources of aliases to use (comma-separated,\n"
         "e.g. UniProt_AC,SGD_ID); default all",
     "STRING alias sources separated by commas, such as UniProt_AC,SGD_ID",
     [](std::string_view value, CommandLine& line) {
        return set(word_list(value), line.options.alias_sources);
     }},
    {"ppi-format", 0, Takes::word, "F", Section::downloaded_networks,
     "read the interaction file as F: pairs, biogrid\n"
         "(BioGRID TAB 2.0/3.0), mitab (PSI-MITAB 2.5-2.8) or\n"
         "string (STRING links); by default the first line\n"
         "tells, and anything else is read as pairs (a\n"
         "weighted edge list or a CSV file as the pairs it\n"
         "holds); pairs recognises no other shape",
     "pairs, biogrid, mitab or string",
     [](std::string_view value, CommandLine& line) {
        return set(network_format_of(value), line.options.network.format);
     }},
    {"id", 0, Takes::word, "KIND", Section::downloaded_networks,
     "BioGRID: name the interactors by symbol, systematic,\n"
         "entrez or biogrid id (default: the systematic name,\n"
         "or the official symbol where it is '-')",
     "symbol, systematic, entrez or biogrid",
     [](std::string_view value, CommandLine& line) {
        return set(biogrid_id_of(value), line.options.network.biogrid_id);
     }},
    {"id-namespace", 0, Takes::word, "NS", Section::downloaded_networks,
     "PSI-MITAB: take the ids of database NS (default\n"
         "uniprotkb) from the id columns, else the alternative\n"
         "ids; rows without one are dropped",
     "a database name such as uniprotkb, without the colon",
     [](std::string_view value, CommandLine& line) {
        if (!is_namespace(value)) return false;
        line.options.network.id_namespace = value;
        return true;
     }},
    {"all-interactions", 0, Takes::nothing, "", Section::downloaded_networks,
     "keep genetic interactions (BioGRID, PSI-MITAB) and\n"
         "colocalizations (PSI-MITAB) too",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.network.all_interactions = true;
        return true;
     }},
    {"no-expanded", 0, Takes::nothing, "", Section::downloaded_networks,
     "PSI-MITAB: drop the pairs of spoke-expanded complexes",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.network.drop_expanded = true;
        return true;
     }},
    {"min-score", 0, Takes::number, "N", Section::downloaded_networks,
     "STRING: keep rows whose combined_score is at least N,\n"
         "0 to 1000 (default 400, STRING's medium confidence)",
     "a whole number from 0 to 1000",
     [](std::string_view value, CommandLine& line) {
        return set(min_score_of(value), line.options.network.min_score);
     }},
    {"keep-taxon-prefix", 0, Takes::nothing, "", Section::downloaded_networks,
     "STRING: keep the taxon prefix ('4932.') of the names",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.network.keep_taxon_prefix = true;
        return true;
     }},
    {"unique-annotations", 0, Takes::nothing, "", Section::scoring,
     "count each (protein, term) pair of the GO file\n"
         "once; by default every repeat of a pairs file\n"
         "counts and multiplies its term's weight in the GO\n"
         "overlap (advised for go.txt files that repeat pairs)",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.unique_annotations = true;
        return true;
     }},
    {"keep-gaf-repeats", 0, Takes::nothing, "", Section::scoring,
     "GAF: count every row of a repeated (protein, term)\n"
         "pair, as a pairs file does; by default a GAF's\n"
         "repeated rows (one per evidence line) count once",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.keep_gaf_repeats = true;
        return true;
     }},
    {"min-degree", 0, Takes::number, "N", Section::scoring,
     "proteins of degree at least N form the degree\n"
         "groups (default 4)",
     "a whole number, at least 1",
     [](std::string_view value, CommandLine& line) {
        return set(min_degree_of(value), line.options.detection.min_degree);
     }},
    {"exponents", 0, Takes::number, "M,G", Section::scoring,
     "exponents of modularity and GO overlap in the\n"
         "objective (default 0.8,0.2); 0 leaves that factor\n"
         "out",
     "two numbers of at least 0 separated by a comma, such as 0.8,0.2",
     [](std::string_view value, CommandLine& line) {
        return set(exponents_of(value), line.options.detection.exponents);
     }},
    {"split-pieces", 0, Takes::nothing, "", Section::complexes_written,
     "split every final complex into its connected pieces\n"
         "(interactions among its members)",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.split_pieces = true;
        return true;
     }},
    {"min-size", 0, Takes::number, "N", Section::complexes_written,
     "leave out complexes of fewer than N members from\n"
         "every output, metrics included (default 1)",
     "a whole number, at least 1",
     [](std::string_view value, CommandLine& line) {
        return set(min_size_of(value), line.options.metrics.min_size);
     }},
    {"na-threshold", 0, Takes::number, "X", Section::metrics,
     "neighbourhood affinity that makes a match, 0 to 1\n"
         "(default 0.2)",
     "a number from 0 to 1",
     [](std::string_view value, CommandLine& line) {
        return set(threshold_of(value), line.options.metrics.na_threshold);
     }},
    {"reference-in-network", 0, Takes::nothing, "", Section::metrics,
     "leave out reference names that are no protein\n"
         "of the network",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.metrics.reference_in_network = true;
        return true;
     }},
    {"quiet", 'q', Takes::nothing, "", Section::messages,
     "no transcript on standard output",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.quiet = true;
        return true;
     }},
    {"no-warnings", 0, Takes::nothing, "", Section::messages,
     "no warnings on standard error (errors still show)",
     "",
     [](std::string_view, CommandLine& line) {
        line.options.warnings = false;
        return true;
     }},
    {"help", 'h', Takes::nothing, "", Section::messages,
     "print this help and exit",
     "",
     [](std::string_view, CommandLine& line) {
        line.action = CommandLine::Action::help;
        return true;
     }},
    {"version", 0, Takes::nothing, "", Section::messages,
     "print the version and exit",
     "",
     [](std::string_view, CommandLine& line) {
        line.action = CommandLine::Action::version;
        return true;
     }},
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

// Records one option with its value; returns an error line, or nothing.
std::optional<std::string> apply(const OptionSpec& spec, std::string_view shown, std::string_view value,
                                 CommandLine& line) {
    if ((spec.takes == Takes::file || spec.takes == Takes::word) && value.empty()) {
        return "option " + quoted(shown) + " needs a value";
    }
    if (spec.land(value, line)) return std::nullopt;
    return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (" + std::string(spec.expected) + ")";
}

// The option entries: the forms and the argument from column 3, the
// description from column 27 (or two spaces after a longer entry), its
// further lines indented to column 27.
std::string option_entries() {
    constexpr std::size_t kDescriptionColumn = 26;
    std::string text;
    std::optional<Section> section;
    for (const OptionSpec& spec : kOptions) {
        if (section != spec.section) {
            if (section) text += '\n';
            section = spec.section;
            text += kSectionHeadings[static_cast<std::size_t>(spec.section)];
            text += '\n';
        }
        std::string entry = spec.letter != 0 ? std::string("  -") + spec.letter + ", --" : std::string("      --");
        entry += spec.name;
        if (!spec.argument.empty()) {
            entry += ' ';
            entry += spec.argument;
        }
        entry.append(entry.size() + 2 <= kDescriptionColumn ? kDescriptionColumn - entry.size() : 2, ' ');
        text += entry;
        std::string_view rest = spec.help;
        for (;;) {
            const std::size_t newline = rest.find('\n');
            text += rest.substr(0, newline);
            text += '\n';
            if (newline == std::string_view::npos) break;
            rest.remove_prefix(newline + 1);
            text.append(kDescriptionColumn, ' ');
        }
    }
    return text;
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

std::string help_text() {
    static constexpr std::string_view kIntroduction = R"(Usage: ppi-complexes [OPTION]...
Finds protein complexes in a protein-protein interaction network, writes them
to a results file and compares them with reference complexes. Without options
it reads ppi.txt, go.txt and truecomplex.txt and writes results.txt, all in
the working directory, and prints a transcript of every phase.

)";
    static constexpr std::string_view kFormatsAndStatus = R"(File formats:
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
             with --go-names); docs/outputs.md explains each
  clusters   one line per complex, member names separated by tabs
  metrics    one 'key<TAB>value' line per measure: neighbourhood-affinity
             precision, recall and F-measure, sensitivity, PPV, accuracy,
             maximum matching ratio, the share of references matched above
             NA 0.25, and the counts behind each (docs/metrics.md lists
             the keys)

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
    std::string text(kIntroduction);
    text += option_entries();
    text += '\n';
    text += kFormatsAndStatus;
    return text;
}

std::string version_text() { return std::string("ppi-complexes ") + PPI_VERSION + "\n"; }

}  // namespace ppi
