/*
 * Turns the interaction file's bytes into the run's network along one of three paths, and records
 * how it was read in `summary` and a stderr report line. Unless --ppi-format pairs was given,
 * read_downloaded_network is tried first; when it names a downloaded format, its pairs, weights
 * and labels build the network, and report_line and fill_counts describe it. Otherwise
 * shape_of_pairs looks for a weighted edge list or CSV file, read by read_shaped_network, and
 * anything else goes to parse_network as plain white-space-separated pairs, after any title line
 * is blanked. --weights is checked on each path before the network is built, and files read
 * without --ppi-format pairs are refused when the network looks like GO annotations.
 */
#include "app/network_input.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/network_reading.hpp"
#include "formats/pair_shape.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "io/input_file.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

// Only a count of exactly 1 takes the singular: counted(1, "row", "rows") gives "1 row", while 0
// and 2 give "0 rows" and "2 rows".
std::string counted(std::uint64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "FILE: BioGRID TAB 3.0: 50 rows, 24 pairs kept, 26 dropped (26 genetic;
// --all-interactions keeps them), 48 proteins"
std::string report_line(const std::string& path, const PairReading& reading, const Network& network) {
    // The parts come in a fixed order: description, rows, pairs kept, notes, the dropped total
    // with its reasons, proteins, the names remark, and the both-orders note.
    std::string line = path + ": " + reading.description + ": " + counted(reading.rows, "row", "rows") + ", " +
                       counted(reading.pairs.size(), "pair", "pairs") + " kept";
    // The reader's kept_remark leads the parenthesis, and noted counts of zero rows are left out,
    // so the parenthesis appears only when something is there to say.
    std::string noted = reading.kept_remark;
    for (const RowCount& count : reading.noted) {
        if (count.rows == 0) continue;
        noted += (noted.empty() ? "" : ", ") + std::to_string(count.rows) + " " + count.phrase;
    }
    if (!noted.empty()) line += " (" + noted + ")";
    // The dropped total is the sum of the nonzero reasons; "0 dropped" is still written when
    // nothing was dropped, only without a parenthesis.
    std::uint64_t dropped = 0;
    std::string reasons;
    for (const RowCount& count : reading.dropped) {
        if (count.rows == 0) continue;
        dropped += count.rows;
        reasons += (reasons.empty() ? "" : ", ") + std::to_string(count.rows) + " " + count.phrase;
    }
    line += ", " + std::to_string(dropped) + " dropped";
    if (!reasons.empty()) line += " (" + reasons + ")";
    line += ", " + counted(static_cast<std::uint64_t>(network.protein_count()), "protein", "proteins");
    if (!reading.names_remark.empty()) line += " (" + reading.names_remark + ")";
    if (reading.pairs_listed_twice) {
        // A format that lists each pair in both orders repeats every pair once, so the repeats are
        // taken off: 24 pairs with 12 repeated give "12 distinct pairs".
        const std::size_t distinct = network.pair_count - network.repeated_pairs;
        line += "; the format lists every pair in both orders: " + counted(distinct, "distinct pair", "distinct pairs");
    }
    return line;
}

void fill_counts(InputSummary& summary, const PairReading& reading, const Network& network) {
    // Unlike the report line, every noted and dropped key is recorded here, including those with
    // zero rows.
    summary.counts.emplace_back("rows", reading.rows);
    summary.counts.emplace_back("pairs", reading.pairs.size());
    for (const RowCount& count : reading.noted) summary.counts.emplace_back(count.key, count.rows);
    for (const RowCount& count : reading.dropped) summary.counts.emplace_back(count.key, count.rows);
    summary.counts.emplace_back("proteins", static_cast<std::uint64_t>(network.protein_count()));
}

std::string network_hint(std::string_view text) { return pair_file_hint(text, true); }

// "ppi.txt:1: 'protein_a protein_b' skipped as column titles (neither name
// appears again)"
std::string header_note(const std::string& path, const ShapedPairs& shaped) {
    // The line number and title text come from shape_of_pairs, and the title is passed through
    // printable_name before it is shown.
    return path + ":" + std::to_string(shaped.header_line) + ": '" + printable_name(shaped.header_text) +
           "' skipped as column titles (neither name appears again in the file)";
}

constexpr std::string_view kWeightSources =
    "weights come from a weighted edge list's third column, STRING's combined_score or PSI-MITAB's intact-miscore "
    "confidence";

// --weights on a file without weights.
[[noreturn]] void throw_no_weights(const std::string& path, std::string_view what) {
    // `what` names the kind of file in the message, and kWeightSources lists the formats that do
    // carry weights.
    throw InputError(path + ": --weights needs interaction weights, and " + std::string(what) + " has none (" +
                     std::string(kWeightSources) + "); leave --weights out");
}

// --weights takes weights of 0 or more: a negative one would make a
// member's strength, and the modularity, meaningless.
void refuse_negative_weights(const std::string& path, std::string_view text, const ShapedPairs& shaped) {
    // weights[i] belongs to pairs[i]. Only a weight that compares below zero is refused, and the
    // first such weight stops the read.
    for (std::size_t i = 0; i < shaped.weights.size(); ++i) {
        if (!(shaped.weights[i] < 0.0)) continue;
        // The pair's first name is a view into `text`, so its address locates both the line number
        // and the start of the row.
        const char* at = shaped.pairs[i].first.data();
        const std::size_t line = line_of(text, at);
        // The weight as written: the last field of its line.
        const auto offset = static_cast<std::size_t>(at - text.data());
        // The row runs from the first name to the end of its line. Trailing CR, spaces and tabs
        // are trimmed so that the last field is the weight: "A,B,-0.5\r" leaves "A,B,-0.5", and
        // the text after the last ',' is "-0.5". With no separator, npos + 1 wraps to 0 and the
        // whole row is shown.
        std::size_t end = text.find('\n', offset);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(offset, end - offset);
        while (!row.empty() && (row.back() == '\r' || row.back() == ' ' || row.back() == '\t')) row.remove_suffix(1);
        const std::string shown = printable_name(row.substr(row.find_last_of(" \t,") + 1));
        throw InputError(path + ":" + std::to_string(line) + ": weight '" + shown +
                         "' is negative; --weights needs weights of 0 or more (leave --weights out to read it)");
    }
}

// A weighted edge list or a CSV file, read as the pairs it holds.
void read_shaped_network(const std::string& path, std::string_view text, const ShapedPairs& shaped, bool weights,
                         NetworkInput& input, InputSummary& summary) {
    // Only the weighted and csv_weighted shapes carry weights. The plain CSV shape is the only
    // other shape that reaches this function, which is why the message names it.
    const bool weighted = shaped.shape == PairShape::weighted || shaped.shape == PairShape::csv_weighted;
    if (weights && !weighted) throw_no_weights(path, "this CSV file of two names a line");
    // Negative weights are refused before the network is built, so the error can point at the file
    // line and the weight as it was written.
    if (weights) refuse_negative_weights(path, text, shaped);
    // An empty span builds an unweighted network.
    input.network = network_from_pairs(shaped.pairs, {}, weighted ? std::span<const double>(shaped.weights)
                                                                    : std::span<const double>());
    const bool csv = shaped.shape == PairShape::csv || shaped.shape == PairShape::csv_weighted;
    // Three format names are possible: "csv weighted", "csv" or "weighted".
    summary.format = csv ? (weighted ? "csv weighted" : "csv") : "weighted";
    summary.counts.emplace_back("pairs", shaped.pairs.size());
    // A header count is always written on this path, 0 when no title line was found.
    summary.counts.emplace_back("header_lines", shaped.header ? 1 : 0);
    summary.counts.emplace_back("proteins", static_cast<std::uint64_t>(input.network.protein_count()));
    std::string line;
    // When a title line was skipped, its note replaces the plain "path: " prefix.
    if (shaped.header) line = header_note(path, shaped) + "; ";
    else line = path + ": ";
    line += std::string("read as ") +
            (csv ? (weighted ? "CSV with weights (two names and a number, comma-separated, on every line)"
                             : "CSV (two comma-separated names on every line)")
                 : "a weighted edge list (two names and a number on every line)") +
            ": " + counted(shaped.pairs.size(), "pair", "pairs") + ", " +
            counted(static_cast<std::uint64_t>(input.network.protein_count()), "protein", "proteins");
    if (weighted) line += "; --weights scores by the weights (a repeated pair keeps its largest)";
    line += csv ? "; --ppi-format pairs reads every line as white-space-separated names"
                : "; --ppi-format pairs reads every field as a name";
    input.report = std::move(line);
}

// --weights on a downloaded file: every kept row must carry a weight.
void require_weights(const std::string& path, const PairReading& reading) {
    // An empty weight_source means the format has no weight column at all. A source with no
    // weighted kept rows, and a source with only some rows weighted, each get their own message.
    if (reading.weight_source.empty()) throw_no_weights(path, "this " + reading.description + " file");
    if (reading.weights.empty() && !reading.pairs.empty()) {
        throw InputError(path + ": --weights needs interaction weights, and no row of this " + reading.description +
                         " file has an " + reading.weight_source + " (column 15, for example intact-miscore:0.56; " +
                         "first row: line " + std::to_string(reading.first_unweighted_line) + ", '" +
                         printable_name(reading.first_unweighted_cell) + "'); leave --weights out");
    }
    // Every kept row must carry a weight; one unweighted row among many is enough to refuse
    // --weights, with the first such line quoted.
    if (reading.unweighted_rows != 0) {
        throw InputError(path + ":" + std::to_string(reading.first_unweighted_line) + ": no " +
                         reading.weight_source + " in column 15: '" + printable_name(reading.first_unweighted_cell) +
                         "' (" + std::to_string(reading.unweighted_rows) + " of " +
                         std::to_string(reading.pairs.size()) +
                         " kept rows lack one); --weights needs a weight on every row kept, so leave it out");
    }
}

// The labels the reader found beside the names; the first row that labels a
// protein gives its label. Proteins are numbered in order of first
// appearance, so the row where a protein first appears names protein
// `next`: those rows need no look-up. Only while some protein is left
// without a label are later rows looked up, and only those that carry one.
void label_network(Network& network, const PairReading& reading) {
    // names_kind is set even when the reader found no labels.
    ProteinLabels& labels = network.labels;
    labels.names_kind = reading.names_kind;
    if (reading.labels.empty()) return;
    const ProteinId count = network.protein_count();
    ProteinId next = 0;
    std::size_t unlabelled = 0;  // proteins whose first row gave no label
    auto first_sight = [&](std::string_view name, std::string_view label) {
        // This depends on the network being built from these same pairs in this same order. A name
        // equal to protein `next` is that protein's first appearance, and repeats are skipped.
        // Pairs (A,B),(A,C) label A as 0 and B as 1, skip the second A because protein 2 is C,
        // then label C as 2.
        if (next == count || network.name(next) != name) return;
        labels.offer(next, name, label, LabelSource::network);
        // offer may keep no label, for instance when the text is not taken as a label, so such
        // proteins are counted for the second pass.
        if (labels.of(next).empty()) ++unlabelled;
        ++next;
    };
    for (std::size_t k = 0; k < reading.labels.size(); ++k) {
        first_sight(reading.pairs[k].first, reading.labels[k].first);
        first_sight(reading.pairs[k].second, reading.labels[k].second);
    }
    // The second pass looks up only rows whose text passes is_label, and it skips a protein
    // already labelled, so the earliest usable label wins.
    auto later = [&](std::string_view name, std::string_view label) {
        if (!ProteinLabels::is_label(name, label)) return;
        const ProteinId p = network.proteins.find(name);
        if (!labels.of(p).empty()) return;
        labels.offer(p, name, label, LabelSource::network);
        // Each protein that gets its label here lowers the count, and the loop below stops as soon
        // as none is left.
        --unlabelled;
    };
    for (std::size_t k = 0; k < reading.labels.size() && unlabelled != 0; ++k) {
        later(reading.pairs[k].first, reading.labels[k].first);
        later(reading.pairs[k].second, reading.labels[k].second);
    }
}

// A network that is an annotation file given as --ppi is refused.
void refuse_go_terms(const Network& network, const std::string& path) {
    // go_annotations_as_network returns a message only when the network looks like an annotation
    // file, and that message is thrown as is.
    if (std::optional<std::string> error = go_annotations_as_network(network, path)) throw InputError(*error);
}

}  // namespace

NetworkInput load_network_input(const RunOptions& options, InputSummary& summary) {
    // read_file fills `summary` with how the file was stored before the bytes are handed on.
    return network_input(options, read_file(options.ppi_path, options.input_limits, &summary), summary);
}

NetworkInput network_input(const RunOptions& options, FileBytes bytes, InputSummary& summary) {
    NetworkInput input;

    const NetworkReadOptions& reading_options = options.network;
    const std::string_view text(bytes.data(), bytes.size());
    // When the downloaded reader does not recognise the file, it reports the pairs format and the
    // code falls through to the shape and pair readers below.
    if (reading_options.format != NetworkFormat::pairs) {
        const PairReading reading =
            read_downloaded_network(text, reading_options.format, options.ppi_path, reading_options, options.taxon);
        if (reading.format != NetworkFormat::pairs) {
            if (options.detection.weights) require_weights(options.ppi_path, reading);
            // Without --weights, a file whose rows are only partly weighted is read unweighted
            // instead of being refused.
            const bool weighted = !reading.weights.empty() && reading.unweighted_rows == 0;
            input.network = network_from_pairs(reading.pairs, {}, weighted ? std::span<const double>(reading.weights)
                                                                           : std::span<const double>());
            // Tells the network that repeated pairs are expected when the format lists each pair
            // in both orders.
            input.network.repeats_expected = reading.pairs_listed_twice;
            label_network(input.network, reading);
            summary.format = reading.format_name;
            fill_counts(summary, reading, input.network);
            input.report = report_line(options.ppi_path, reading, input.network);
            // Edges are collected only for --write-network, by feeding the same pairs through
            // EdgeCollector, which keeps the distinct pairs in order of first appearance.
            if (!options.write_network_path.empty()) {
                EdgeCollector edges(input.network);
                for (const NamePair& pair : reading.pairs) edges.add(pair.first, pair.second);
                input.edges = edges.edges();
            }
            return input;
        }
    }
    // --ppi-format pairs reads every file as white-space-separated pairs, as
    // always; by default the shapes other tools write are recognised first.
    const bool plain_only = reading_options.format == NetworkFormat::pairs;
    ShapedPairs shaped;
    // With --ppi-format pairs no shape is looked for, so the file goes straight to the plain pair
    // reader.
    if (!plain_only) shaped = shape_of_pairs(text);
    if (shaped.shape != PairShape::plain) {
        read_shaped_network(options.ppi_path, text, shaped, options.detection.weights, input, summary);
        refuse_go_terms(input.network, options.ppi_path);
        return input;
    }
    if (shaped.header) {
        // The title line becomes blanks: the pairs, line numbers and line
        // warnings of the rest are those of the file without it.
        input.report = header_note(options.ppi_path, shaped) + "; --ppi-format pairs reads it as a pair";
        // The title's offset within `bytes` comes from its view into the same buffer. Writing
        // spaces over it in place keeps every later line at its original number.
        const auto start = static_cast<std::size_t>(shaped.header_text.data() - bytes.data());
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), shaped.header_text.size(), ' ');
    }
    // Plain pairs carry no weights, so --weights is refused on this path, with or without a title
    // line.
    if (options.detection.weights) throw_no_weights(options.ppi_path, "a file of name pairs");
    input.network = parse_network(std::move(bytes), options.ppi_path, network_hint);
    if (!plain_only) refuse_go_terms(input.network, options.ppi_path);
    summary.format = "pairs";
    summary.counts.emplace_back("pairs", input.network.pair_count);
    // Unlike the shaped path, a header count is written here only when a title line was blanked.
    if (shaped.header) summary.counts.emplace_back("header_lines", 1);
    summary.counts.emplace_back("proteins", static_cast<std::uint64_t>(input.network.protein_count()));
    // pair_file_edges takes the edges from the network itself, since no reader's pair list exists
    // on this path.
    if (!options.write_network_path.empty()) input.edges = pair_file_edges(input.network);
    return input;
}

}  // namespace ppi
