/*
 * Reads the command line into a CommandLine and builds the --help and --version texts.
 * parse_command_line walks the arguments and looks each option up in the option table. It finds
 * the option's value attached or in the next argument and passes it to apply, which checks for a
 * missing value and calls the option's land function. The first error replaces everything gathered
 * so far with a usage_error line, and an option that moves the action away from run ends the parse
 * at once. help_text lays out the same table through option_entries, so parsing and help read one
 * list of options.
 */
#include "app/options.hpp"

#include <optional>
#include <string_view>

#include "app/option_table.hpp"

namespace ppi {

namespace {

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

// Records one option with its value; returns an error line, or nothing.
std::optional<std::string> apply(const OptionSpec& spec, std::string_view shown, std::string_view value,
                                 CommandLine& line) {
    // Only file and word options are refused here for empty text. A number option with empty text
    // goes to land and, if refused, gets the invalid value message; an option taking nothing is
    // landed with empty text.
    if ((spec.takes == OptionTakes::file || spec.takes == OptionTakes::word) && value.empty()) {
        return "option " + quoted(shown) + " needs a value";
    }
    if (spec.land(value, line)) return std::nullopt;
    // shown keeps the form the user typed, "-o" or "--output", so the message names the option the
    // same way.
    return "invalid value " + quoted(value) + " for option " + quoted(shown) + " (" + std::string(spec.expected) + ")";
}

// The option entries: the forms and the argument from column 3, the
// description from column 27 (or two spaces after a longer entry), its
// further lines indented to column 27.
std::string option_entries() {
    constexpr std::size_t kDescriptionColumn = 26;
    std::string text;
    std::optional<HelpSection> section;
    for (const OptionSpec& spec : option_table()) {
        // A heading is printed whenever the section differs from the previous entry's, with a
        // blank line before every heading but the first. A section whose options are not kept
        // together in the table gets its heading again.
        if (section != spec.section) {
            if (section) text += '\n';
            section = spec.section;
            text += section_heading(spec.section);
            text += '\n';
        }
        // Both prefixes, "  -o, --" and "      --", are eight characters, so long names line up
        // whether or not a letter exists.
        std::string entry = spec.letter != 0 ? std::string("  -") + spec.letter + ", --" : std::string("      --");
        entry += spec.name;
        if (!spec.argument.empty()) {
            entry += ' ';
            entry += spec.argument;
        }
        // Pads to column 27 when at least two spaces remain, otherwise adds two. "  -o, --output
        // FILE" is 19 characters and gets 7 spaces; an entry of 25 characters gets 2, and its
        // description starts at column 28.
        entry.append(entry.size() + 2 <= kDescriptionColumn ? kDescriptionColumn - entry.size() : 2, ' ');
        text += entry;
        std::string_view rest = spec.help;
        // Each newline of the help text ends a line, and the next piece starts after
        // kDescriptionColumn spaces. The last piece ends with the newline added here.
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
    // Starts from a fresh CommandLine, so options landed before the error are dropped and only
    // action and error are set.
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
        // Only the first "--" ends options. After it every argument, a second "--" included, is
        // reported as unexpected, since the parser takes no positional arguments.
        if (arg == "--" && !options_ended) {
            options_ended = true;
            continue;
        }
        // A lone "-" or a word without a dash is refused here. "-" can still arrive as an option's
        // value through take_value.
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
            // The size check lets "-" through as a value, so "-o -" names standard output. "-o -q"
            // reports a missing value rather than writing to a file named "-q", while "--min-size
            // -5"-style numbers still reach their range check.
            if (spec.takes != OptionTakes::number && next.size() > 1 && next[0] == '-') return std::nullopt;
            // Advancing the outer index consumes the next argument, so the loop does not read it
            // again as an option.
            ++i;
            return next;
        };

        if (arg.starts_with("--")) {
            std::string_view name = arg.substr(2);
            std::optional<std::string_view> attached;
            // Only the first '=' splits, so "--name=a=b" gives the value "a=b". "--ppi=" gives an
            // empty attached value, which apply reports as missing for file and word options.
            if (auto equals = name.find('='); equals != std::string_view::npos) {
                attached = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            const std::string shown = "--" + std::string(name);
            const OptionSpec* spec = find_long_option(name);
            if (!spec) return usage_error("unknown option " + quoted(shown));
            std::string_view value;
            if (spec->takes == OptionTakes::nothing) {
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
                const OptionSpec* spec = find_short_option(arg[j]);
                if (!spec) return usage_error("unknown option " + quoted(shown));
                std::string_view value;
                const bool last = j + 1 == arg.size();
                if (spec->takes != OptionTakes::nothing) {
                    std::optional<std::string_view> attached;
                    // The rest of the cluster after a value-taking letter is its value: in
                    // "-qoFILE" the o gets "FILE". Only a last letter takes the next argument.
                    if (!last) attached = arg.substr(j + 1);
                    std::optional<std::string_view> taken = take_value(*spec, attached);
                    if (!taken) return usage_error("option " + quoted(shown) + " needs a value");
                    value = *taken;
                    // Ends the cluster, so the letters of an attached value are never read as
                    // options.
                    j = arg.size();
                }
                if (auto error = apply(*spec, shown, value, line)) return usage_error(*error);
                // Once an option sets an action other than run, the parse returns at once, and
                // later letters and arguments are never checked.
                if (line.action != CommandLine::Action::run) return line;
            }
        }
        // The same early return for long options.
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
    // The option list sits between the fixed introduction and the formats and exit-status text,
    // followed by a blank line.
    std::string text(kIntroduction);
    text += option_entries();
    text += '\n';
    text += kFormatsAndStatus;
    return text;
}

std::string version_text() { return std::string("ppi-complexes ") + PPI_VERSION + "\n"; }

}  // namespace ppi
