// The report's overview sections: the run, the network, the complexes and
// the evaluation, with their charts.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "export/html_chart.hpp"
#include "export/html_escape.hpp"
#include "export/html_parts.hpp"

namespace ppi {

namespace {

// What each line of the metrics table means (the README's Metrics table).
std::string_view metric_meaning(std::string_view key) {
    // Pairs of metric key and hover text, searched in order by exact key. The table is built once
    // as a constant, so each lookup is only a linear scan of these entries.
    static constexpr std::pair<std::string_view, std::string_view> kMeanings[] = {
        {"predicted_complexes", "predicted complexes scored (at least min_size proteins)"},
        {"reference_complexes", "reference complexes scored"},
        {"references_in_network", "references with at least one name that is a protein of the network"},
        {"na_threshold", "the neighbourhood affinity at which a complex and a reference match"},
        {"na_precision", "matched_predictions / predicted_complexes"},
        {"na_recall", "matched_references / reference_complexes"},
        {"na_f_measure", "2·precision·recall / (precision + recall); 0 when both are 0"},
        {"sensitivity", "Sn = Σ_R max_P |P∩R| / Σ_R |R|"},
        {"ppv", "PPV = Σ_P max_R |P∩R| / Σ_P Σ_R |P∩R|"},
        {"accuracy", "√(Sn · PPV)"},
        {"mmr", "maximum matching ratio: the NA weight of a maximum one-to-one matching of predicted to reference "
                "complexes / reference_complexes"},
        {"fraction_matched_0.25", "share of references with NA > 0.25 against some predicted complex"},
        {"min_size", "the --min-size in force"},
        {"names_outside_network_dropped", "1 with --reference-in-network, else 0"},
        {"matched_predictions", "predicted complexes matching some reference at the threshold"},
        {"matched_references", "references matched by some predicted complex at the threshold"},
        {"reference_names", "Σ_R |R|"},
        {"best_reference_overlap", "Σ_R max_P |P∩R|"},
        {"best_prediction_overlap", "Σ_P max_R |P∩R|"},
        {"total_overlap", "Σ_P Σ_R |P∩R|"},
        {"mmr_weight", "the weight of that matching"},
        {"matched_references_0.25", "references with NA > 0.25 against some predicted complex"},
    };
    for (const auto& [name, meaning] : kMeanings) {
        if (name == key) return meaning;
    }
    // A key with no entry gives an empty view, and the metrics table then writes that row's name
    // cell without a title.
    return {};
}

// std::to_chars with no format or precision writes the shortest decimal that reads back as the
// same double, so a threshold of 0.2 shows as 0.2 rather than 0.200000. 64 characters hold any
// double written this way.
std::string shortest_decimal(double value) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// A figure of nothing (0 of 0: no complexes, or no references) is NaN;
// the page says so in words.
constexpr const char* kNoFigure = "not defined (nothing to count)";

// Transcript figures are single precision. A NaN, meaning 0 of 0, becomes the sentence above;
// anything else is widened to double and written with six decimals, so 0.5f shows as 0.500000. The
// length snprintf reports bounds the copy.
std::string transcript_real(float value) {
    if (std::isnan(value)) return kNoFigure;
    char digits[400];
    const int length = std::snprintf(digits, sizeof digits, "%f", static_cast<double>(value));
    return std::string(digits, static_cast<std::size_t>(length));
}

// A shell would read the argument back as written: plain words stay bare,
// others go in single quotes.
std::string shell_word(std::string_view arg) {
    // Plain means non-empty and made only of ASCII letters, digits and the listed punctuation. An
    // empty argument is not plain, so it comes out as two quotes, which a shell reads back as an
    // empty word.
    const bool plain = !arg.empty() && std::all_of(arg.begin(), arg.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-_./=:,+@%").find(c) != std::string_view::npos;
    });
    if (plain) return std::string(arg);
    std::string quoted = "'";
    for (const char c : arg) {
        // Nothing escapes inside single quotes, so a quote closes the string, adds an escaped
        // quote and reopens it: it's becomes 'it'\''s'.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Bins of 1, 2, 5, 10, ... sizes, so that at most 40 bars show.
std::size_t bin_width(std::size_t largest) {
    std::size_t width = 1;
    // (largest + width) / width is the number of bins from 0 up to largest, and width grows until
    // that is at most 40. For largest 100 there are 101 bins at width 1, 51 at width 2, then 11 at
    // width 10, where it stops. The step count picks the factor: 5 on steps 1, 4, 7 and so on, 2
    // otherwise.
    for (std::size_t step = 0; (largest + width) / width > 40; ++step) width *= (step % 3 == 1) ? 5 : 2;
    return width;
}

std::string bin_label(std::size_t low, std::size_t width) {
    // A width of 1 labels the bin by its one size, such as 7. Wider bins name their range, so low
    // 20 at width 10 reads 20-29.
    if (width == 1) return std::to_string(low);
    return std::to_string(low) + "-" + std::to_string(low + width - 1);
}

// Counts per size, bars from the smallest size's bin to the largest's.
std::vector<ChartBar> size_bars(const std::vector<std::pair<std::size_t, std::size_t>>& size_series, std::size_t series) {
    std::vector<ChartBar> bars;
    // No pairs give no bars, which also keeps front() below from reading an empty vector.
    if (size_series.empty()) return bars;
    std::size_t smallest = size_series.front().first, largest = smallest;
    for (const auto& [size, which] : size_series) {
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
    }
    const std::size_t width = bin_width(largest);
    // The first bar starts at the smallest size rounded down to a multiple of the width. Sizes 23
    // to 95 at width 10 give eight bars, 20-29 through 90-99, with no empty bars below the
    // smallest.
    const std::size_t first = smallest / width * width;
    for (std::size_t low = first; low <= largest; low += width) bars.push_back({bin_label(low, width), std::vector<double>(series, 0.0)});
    // Each pair adds one to its bin, in the series its second element names; that index must be
    // below series. In the example above, size 95 lands at (90 - 20) / 10 = 7, the last bar.
    for (const auto& [size, which] : size_series) bars[(size / width * width - first) / width].values[which] += 1.0;
    return bars;
}

}  // namespace

// A fact: its name, what it means on hover (and in print, after the name:
// the style sheet writes the title out), and its value.
void append_fact(std::string& out, std::string_view name, std::string_view shown_html, std::string_view meaning) {
    // An empty meaning leaves the term without a title. Only the meaning is escaped here: name and
    // shown_html go into the page as they are, so callers pass them as HTML, escaping any text
    // first.
    if (meaning.empty()) {
        out += "<dt>";
    } else {
        out += "<dt title=\"";
        append_html_text(out, meaning);
        out += "\">";
    }
    out += name;
    out += "</dt><dd>";
    out += shown_html;
    out += "</dd>";
}

// Warns ahead of the sections when any complex has a non-finite objective or a GO overlap above 1,
// counting each kind across all complexes of the record.
void append_notices(std::string& out, const ReportSources& sources) {
    const RunRecord& record = sources.record;
    // largest only takes finite overlaps above 1, so it stays 0 when every such overlap is
    // infinite or NaN.
    std::size_t infinite = 0, above_one = 0;
    float largest = 0.0f;
    for (const ComplexRecord& complex : record.complexes) {
        if (!std::isfinite(complex.objective)) ++infinite;
        // A missing overlap is skipped. !(x <= 1) counts NaN as well as values above 1, since any
        // comparison with NaN is false.
        if (complex.go_overlap && !(*complex.go_overlap <= 1.0f)) {
            ++above_one;
            if (std::isfinite(*complex.go_overlap)) largest = std::max(largest, *complex.go_overlap);
        }
    }
    // With nothing out of range the page carries no notice at all.
    if (infinite == 0 && above_one == 0) return;
    // The GO overlap is a share (at most 1) when each (protein, term) pair
    // counts once; a repeated pair multiplies its term's weight instead.
    out += "<aside class=\"notice\" id=\"score-notice\" role=\"note\"><h2>Scores out of range</h2><p>";
    out += whole_number(infinite) + " of " + whole_number(record.complexes.size()) +
           " complexes have an objective that is not finite, and " + whole_number(above_one) +
           " a GO overlap above 1";
    // The largest is named only when some finite overlap passed 1, never as the 0 it started from.
    if (largest > 1.0f) out += " (largest finite: " + shown_number(static_cast<double>(largest)) + ")";
    out += ". The GO overlap is the share of terms all members carry, at most 1, when each (protein, term) pair "
           "counts once. The GO file repeats " + whole_number(sources.go.repeated_rows) +
           " (protein, term) pairs, and every repeat multiplies that term's weight, so overlaps pass 1 and "
           "objectives can overflow to infinity: such complexes rank first for that reason alone. To avoid it, "
           "run with <code>--unique-annotations</code> (or give a GO file that lists each pair once; a GAF's "
           "repeated rows count once unless <code>--keep-gaf-repeats</code> is given).</p></aside>";
}

// Writes the run's facts, then the inputs table, the options and the warnings; text from the
// record is escaped before it enters the page.
void append_run_section(std::string& out, const ReportSources& sources) {
    const RunRecord& record = sources.record;
    out += "<section id=\"run\"><h2>The run</h2><dl class=\"facts\">";
    append_fact(out, "program", "ppi-complexes " + html_text(record.program_version));
    std::string line;
    // The arguments are joined as a shell would accept them, then escaped once as a whole for the
    // page.
    for (std::size_t k = 0; k < sources.command_line.size(); ++k) {
        if (k != 0) line += ' ';
        line += shell_word(sources.command_line[k]);
    }
    append_fact(out, "command line", "<code>" + html_text(line) + "</code>");
    append_fact(out, "date", html_text(sources.date));
    char seconds[64];
    // The buffer is written only when a time exists and read only then; 1.23456 seconds shows as
    // 1.235 s.
    if (sources.seconds) std::snprintf(seconds, sizeof seconds, "%.3f s", *sources.seconds);
    append_fact(out, "time taken", sources.seconds ? std::string(seconds) : std::string("not recorded (SOURCE_DATE_EPOCH is set)"));
    out += "</dl><h3>Inputs</h3><table class=\"plain\"><thead><tr>"
           "<th title=\"what the file gave the run: ppi, go, reference, aliases or go-names\">role</th>"
           "<th title=\"the file as named on the command line\">path</th>"
           "<th title=\"the file's size as stored\">size</th>"
           "<th title=\"none, gzip or zip (with the member read)\">stored as</th>"
           "<th title=\"the format the file was read as, named or detected\">format read</th>"
           "<th title=\"what the reader counted: rows, pairs kept and dropped by reason, proteins\">counts</th>"
           "</tr></thead><tbody>";
    for (const InputSummary& input : record.summary.inputs) {
        out += "<tr><td>";
        append_html_text(out, input.role);
        out += "</td><td><code>";
        append_html_text(out, input.path);
        // The exact byte count goes in data-v while the cell's text is byte_size's form of it.
        out += "</code></td><td class=\"num\" data-v=\"";
        out += whole_number(input.size_bytes);
        out += "\">";
        out += byte_size(input.size_bytes);
        out += "</td><td>";
        append_html_text(out, input.compression);
        // A non-empty member follows the compression in parentheses, as in zip (x.tab).
        if (!input.member.empty()) {
            out += " (";
            append_html_text(out, input.member);
            out += ")";
        }
        out += "</td><td>";
        append_html_text(out, input.format);
        out += "</td><td>";
        // Counts are listed in the reader's order as label then number, separated by commas, such
        // as rows 120, kept 118.
        for (std::size_t k = 0; k < input.counts.size(); ++k) {
            if (k != 0) out += ", ";
            append_html_text(out, input.counts[k].first);
            out += " ";
            out += whole_number(input.counts[k].second);
        }
        out += "</td></tr>";
    }
    out += "</tbody></table><h3>Options in force</h3><p class=\"options\">";
    for (const OptionValue& option : record.options) {
        out += "<code>--";
        append_html_text(out, option.name);
        // A flag shows bare when its value is exactly true and with off otherwise, so
        // --split-pieces set to false reads --split-pieces off. Any other kind shows its value, or
        // (none) when the value is empty.
        if (option.kind != OptionValue::Kind::flag) {
            out += ' ';
            append_html_text(out, option.value.empty() ? std::string_view("(none)") : std::string_view(option.value));
        } else if (option.value != "true") {
            out += " off";
        }
        out += "</code> ";
    }
    out += "</p><h3>Warnings</h3>";
    if (record.summary.warnings.empty()) {
        out += "<p>None.</p>";
    } else {
        out += "<ul class=\"warnings\">";
        for (const std::string& warning : record.summary.warnings) {
            out += "<li>";
            append_html_text(out, warning);
            out += "</li>";
        }
        out += "</ul>";
    }
    out += "</section>";
}

void append_network_section(std::string& out, const ReportSources& sources) {
    const NetworkCounts& counts = sources.record.network;
    out += "<section id=\"network\"><h2>The network</h2><dl class=\"facts\">";
    append_fact(out, "proteins", whole_number(counts.proteins), "names of the network, each once");
    append_fact(out, "interactions", whole_number(counts.interactions) + " distinct, from " + whole_number(counts.pair_lines) +
                                  " pairs (" + whole_number(counts.repeated_pairs) + " repeated, " +
                                  whole_number(counts.self_pairs) + " self pairs)",
         "distinct interactions (a pair and its reverse are one), from the pairs as read");
    // Complex g is grown from degree group g: one group per detected complex.
    const RunRecord& record = sources.record;
    // With a selection record the detected count is used, since splitting and --min-size can make
    // the shown complexes differ in number from the groups. Without one, each shown complex stands
    // for one group.
    append_fact(out, "degree groups", whole_number(record.selection ? record.selection->detected : record.complexes.size()),
         "the proteins above the least degree, grouped by degree; each group seeds one complex");
    append_fact(out, "annotated proteins", whole_number(counts.annotated_proteins) + " of " + whole_number(counts.proteins),
         "proteins of the network with at least one GO term");
    append_fact(out, "GO terms", whole_number(counts.go_terms), "distinct GO terms carried by proteins of the network");
    out += "</dl>";

    // std::map keeps degrees ascending, so the points go out from the lowest degree to the
    // highest, each with how many proteins share it.
    std::map<std::int32_t, std::uint64_t> proteins_of_degree;
    for (ProteinId p = 0; p < sources.network.protein_count(); ++p) ++proteins_of_degree[sources.network.degree(p)];
    std::vector<ChartPoint> points;
    // Both maxima start at 1, so even an empty network gets axes that end at a positive value, as
    // the log scale needs.
    double highest_degree = 1.0, highest_count = 1.0;
    for (const auto& [degree, proteins] : proteins_of_degree) {
        // Degree 0 has no place on a logarithmic axis, so those proteins are left out of the
        // chart.
        if (degree < 1) continue;
        points.push_back({static_cast<double>(degree), static_cast<double>(proteins),
                          "degree " + std::to_string(degree) + ": " + std::to_string(proteins) + " proteins"});
        highest_degree = std::max(highest_degree, static_cast<double>(degree));
        highest_count = std::max(highest_count, static_cast<double>(proteins));
    }
    // Rounds up to a power of ten strictly above the value: 57 gives 100. The 1e-12 pushes an
    // exact power past itself, so 100 gives 1000 and the largest point never sits on the edge; the
    // starting value 1 gives 10.
    const auto decade_above = [](double value) { return std::pow(10.0, std::ceil(std::log10(value) + 1e-12)); };
    out += "<figure title=\"How many proteins have each degree (distinct partners, a self pair adding 1), on "
           "logarithmic axes\">";
    out += scatter_chart("Degree distribution", {"degree", 1.0, decade_above(highest_degree), true},
                         {"proteins", 1.0, decade_above(highest_count), true}, points);
    out += "<figcaption>Degree distribution (log-log): proteins of each degree (distinct partners, a self pair "
           "adding 1); proteins of degree up to <code>--min-degree</code> (default 3) join no degree group"
           ".</figcaption></figure></section>";
}

// Facts first, then two charts and the list of outliers. The size chart counts every complex,
// while the scatter draws only those whose objective its axis can place.
void append_complexes_section(std::string& out, const ReportSources& sources) {
    const RunRecord& record = sources.record;
    out += "<section id=\"complexes\"><h2>The complexes</h2><dl class=\"facts\">";
    append_fact(out, "final complexes", whole_number(record.complexes.size()), "complexes written after the outliers were offered again");
    std::vector<std::size_t> sizes;
    for (const ComplexRecord& complex : record.complexes) sizes.push_back(complex.members.size());
    // Sorted sizes give the smallest, largest and median directly. For four sizes, the index (4 -
    // 1) / 2 = 1 takes the lower middle.
    std::sort(sizes.begin(), sizes.end());
    if (!sizes.empty()) {
        append_fact(out, "sizes", "from " + whole_number(sizes.front()) + " to " + whole_number(sizes.back()) + ", median " +
                               whole_number(sizes[(sizes.size() - 1) / 2]),
             "members per complex: smallest, largest and the median (the lower middle for an even count)");
    }
    append_fact(out, "final outliers", whole_number(record.final_outliers.size()),
         "grouped proteins that no complex took, even when offered once more");
    if (record.selection) {
        const ComplexSelectionCounts& selection = *record.selection;
        std::string shown = whole_number(record.complexes.size()) + " shown, from the " +
                            whole_number(selection.detected) + " detected that the transcript shows";
        // joint is a colon before the first clause and a comma before any later one, so the fact
        // reads, for example: 12 shown, from the 15 detected that the transcript shows:
        // --split-pieces split 2 of them into 5 connected pieces, --min-size 3 left out 5 of fewer
        // members.
        const char* joint = ": ";
        if (selection.split_pieces) {
            shown += joint;
            shown += "<code>--split-pieces</code> split " + whole_number(selection.split) + " of them into " +
                     whole_number(selection.pieces) + " connected pieces";
            joint = ", ";
        }
        // A minimum size of 1 leaves nothing out, so only a larger one is mentioned.
        if (selection.min_size > 1) {
            shown += joint;
            shown += "<code>--min-size " + whole_number(selection.min_size) + "</code> left out " +
                     whole_number(selection.dropped) + " of fewer members";
        }
        append_fact(out, "selection", shown, "what --split-pieces and --min-size made of the detected complexes");
    }
    out += "</dl><div class=\"charts\">";

    std::vector<std::pair<std::size_t, std::size_t>> size_series;
    std::vector<ChartPoint> points;
    // lowest and highest start at 0, so the linear objective axis always includes 0. largest
    // starts at 1, so the size axis never has zero width.
    double largest = 1.0, lowest = 0.0, highest = 0.0;
    std::size_t not_drawn = 0;
    // Every complex counts in the size chart, but only those with a finite objective become dots;
    // the others are counted for the caption.
    for (const ComplexRecord& complex : record.complexes) {
        size_series.emplace_back(complex.members.size(), 0);
        const double objective = static_cast<double>(complex.objective);
        if (!std::isfinite(objective)) {
            ++not_drawn;
            continue;
        }
        const double size = static_cast<double>(complex.members.size());
        points.push_back({size, objective,
                          "complex " + std::to_string(complex.index) + ": size " + std::to_string(complex.members.size()) +
                              ", objective " + shown_number(objective)});
        largest = std::max(largest, size);
        lowest = std::min(lowest, objective);
        highest = std::max(highest, objective);
    }
    out += "<figure title=\"How many complexes have each size (members), in bins when sizes spread wide\">";
    out += bar_chart("Complex sizes", "members", "complexes", {"complexes"}, size_bars(size_series, 1));
    out += "<figcaption>Size distribution of the final complexes: how many have each number of members"
           ".</figcaption></figure><figure title=\"Each complex as a dot: its size against its objective, "
           "modularity^a × GO overlap^b\">";
    ChartAxis size_axis{"members", 0.0, largest, false};
    const std::vector<double> size_ticks = chart_ticks(size_axis);
    // When ticks come back, the size axis reaches at least the last tick, and one unit past it
    // when there is a single tick.
    if (!size_ticks.empty()) size_axis.max = std::max(largest, size_ticks.back() + (size_ticks.size() > 1 ? 0.0 : 1.0));
    // Objectives spread over many orders of magnitude (a large GO overlap
    // weight multiplies them) read on a log axis; then those at or below 0 are left out.
    double lowest_positive = highest;
    for (const ChartPoint& point : points) {
        if (point.y > 0.0) lowest_positive = std::min(lowest_positive, point.y);
    }
    // A log axis is chosen when the positive objectives span more than a factor of 1000. For 0.002
    // and 5 (2500-fold), the axis runs from 10^-3, since floor(log10 0.002) = -3, to 10^1, since
    // ceil(log10 5) = 1.
    const bool log_objective = lowest_positive > 0.0 && highest / lowest_positive > 1000.0;
    // On the linear axis a flat range, such as every objective being 0, gets lowest + 1 as its top
    // so the axis keeps a width.
    ChartAxis objective_axis{"objective", lowest, highest > lowest ? highest : lowest + 1.0, false};
    if (log_objective) {
        objective_axis = {"objective (log)", std::pow(10.0, std::floor(std::log10(lowest_positive))),
                          std::pow(10.0, std::ceil(std::log10(highest))), true};
        // On the log axis, dots at or below 0 stay in the list but are added to the caption's
        // count of dots not drawn.
        for (const ChartPoint& point : points) {
            if (!(point.y > 0.0)) ++not_drawn;
        }
    }
    const std::vector<double> ticks = chart_ticks(objective_axis);
    // Only the linear objective axis is stretched to its last tick; the log axis already ends on a
    // power of ten.
    if (!objective_axis.log && !ticks.empty()) objective_axis.max = std::max(objective_axis.max, ticks.back());
    out += scatter_chart("Objective against size", size_axis, objective_axis, points);
    out += "<figcaption>Objective against size: each complex a dot, its objective modularity^a × GO overlap^b "
           "(exponents of <code>--exponents</code>)";
    // The caption counts the undrawn dots only when there are some, and names the non-positive
    // case only on a log axis.
    if (not_drawn != 0) out += " (" + whole_number(not_drawn) + " not drawn: objective not finite" + (log_objective ? " or not above 0" : "") + ")";
    out += ".</figcaption></figure></div><h3>Final outliers</h3>";
    if (record.final_outliers.empty()) {
        out += "<p>None: every outlier joined a complex.</p>";
    } else {
        out += "<p class=\"names\">";
        for (ProteinId p : record.final_outliers) {
            out += "<span>";
            append_protein(out, sources.network, p);
            out += "</span> ";
        }
        out += "</p>";
    }
    out += "</section>";
}

// The standard measures come from the record's metrics and the size chart from the reference
// matches; the lenient figures come from the record's transcript evaluation.
void append_evaluation_section(std::string& out, const ReportSources& sources) {
    const RunRecord& record = sources.record;
    out += "<section id=\"evaluation\"><h2>The evaluation</h2>";
    // Without references read, the section holds only a sentence and ends here, so none of the
    // measures, charts or transcript figures appear.
    if (!record.references_read) {
        out += "<p>No reference complexes: the reference file does not exist, so nothing was evaluated.</p></section>";
        return;
    }
    const Evaluation& evaluation = record.evaluation;
    // The standard measures first, each with its formula and source; the
    // transcript's own lenient figures after them, labelled as such.
    out += "<h3>Standard measures</h3><dl class=\"facts measures\" id=\"measure-definitions\">"
           "<dt>NA precision, recall, F</dt><dd>neighbourhood affinity NA(P, R) = |P∩R|² / (|P|·|R|) "
           "(Bader &amp; Hogue 2003); P and R match when NA ≥ the threshold (" +
           html_text(shortest_decimal(record.na_threshold)) +
           "); precision = matched predicted / predicted, recall = matched references / references, "
           "F = 2·precision·recall / (precision + recall)</dd>"
           "<dt>Sn, PPV, accuracy</dt><dd>Sn = Σ<sub>R</sub> max<sub>P</sub> |P∩R| / Σ<sub>R</sub> |R|, "
           "PPV = Σ<sub>P</sub> max<sub>R</sub> |P∩R| / Σ<sub>P</sub> Σ<sub>R</sub> |P∩R|, accuracy = √(Sn·PPV) "
           "(Brohée &amp; van Helden 2006)</dd>"
           "<dt>MMR</dt><dd>maximum matching ratio: the NA weight of a maximum one-to-one matching of predicted to "
           "reference complexes, over the number of references (Nepusz, Yu &amp; Paccanaro 2012)</dd></dl>";
    // References read but yielding no metrics give a sentence in place of the table.
    if (!record.metrics.empty()) {
        out += "<table class=\"plain\" id=\"metrics\"><thead><tr><th>metric</th><th>value</th>"
               "</tr></thead><tbody>";
        for (const MetricValue& metric : record.metrics) {
            const std::string_view meaning = metric_meaning(metric.key);
            if (meaning.empty()) {
                out += "<tr><td>";
            } else {
                out += "<tr><td title=\"";
                append_html_text(out, meaning);
                out += "\">";
            }
            append_html_text(out, metric.key);
            out += "</td><td class=\"num\">";
            char digits[400];
            // NaN becomes the sentence for 0 of 0. Whole counts are rounded to no decimals, and
            // every other figure gets six, so 0.4 shows as 0.400000.
            if (std::isnan(metric.value)) {
                out += kNoFigure;
            } else if (metric.key == "na_threshold") {
                // As the metrics table writes it: the shortest decimal, the one compared against.
                out += shortest_decimal(metric.value);
            } else if (metric.whole) {
                std::snprintf(digits, sizeof digits, "%.0f", metric.value);
                out += digits;
            } else {
                std::snprintf(digits, sizeof digits, "%.6f", metric.value);
                out += digits;
            }
            out += "</td></tr>";
        }
        out += "</tbody></table>";
    } else {
        out += "<p>No reference complex was read, so no measure could be computed.</p>";
    }
    out += "<p class=\"note\">References: G. D. Bader and C. W. V. Hogue (2003), An automated method for finding "
           "molecular complexes in large protein interaction networks, BMC Bioinformatics 4:2. S. Brohée and "
           "J. van Helden (2006), Evaluation of clustering algorithms for protein-protein interaction networks, "
           "BMC Bioinformatics 7:488. T. Nepusz, H. Yu and A. Paccanaro (2012), Detecting overlapping protein "
           "complexes in protein-protein interaction networks, Nature Methods 9:471-472.</p>";
    std::vector<std::pair<std::size_t, std::size_t>> size_series;
    std::size_t matched = 0, scored = 0;
    // Only scored references count. Each adds its size to series 0 when matched and to series 1
    // when not, in the order of the two legend names below, so each bar holds matched then
    // unmatched counts.
    for (const ReferenceMatch& match : sources.reference_matches) {
        if (!match.scored) continue;
        ++scored;
        if (match.matched) ++matched;
        size_series.emplace_back(static_cast<std::size_t>(match.size), match.matched ? 0 : 1);
    }
    out += "<figure title=\"Reference complexes by their number of names: matched ones (NA ≥ the threshold "
           "against some final complex) and the others\">";
    out += bar_chart("Reference complexes by size", "reference size (names)", "references", {"matched", "unmatched"},
                     size_bars(size_series, 2));
    out += "<figcaption>Reference complexes by size: " + whole_number(matched) + " of " + whole_number(scored) +
           " matched (neighbourhood affinity at least the threshold against some final complex).</figcaption></figure>";
    out += "<h3>The transcript's lenient rule</h3><p class=\"note\" id=\"lenient-rule\">A predicted complex P "
           "matches a reference R when |P∩R| / (|P|·|R|) ≥ 0.02 (in single precision; |R| counts names as "
           "listed): one shared protein between complexes of 5 and 10 members is a match. Far looser than the "
           "measures above, so not comparable with published figures; shown because the transcript prints it"
           ".</p><dl class=\"facts\" id=\"transcript-figures\">";
    // These figures are the transcript's own evaluation; the counts are cast to unsigned long long
    // before formatting.
    append_fact(out, "reference complexes", whole_number(static_cast<unsigned long long>(evaluation.reference_count)),
         "reference complexes read");
    append_fact(out, "matched complexes", whole_number(evaluation.matched_cluster.size()),
         "predicted complexes matching some reference by the lenient rule");
    append_fact(out, "matched references", whole_number(static_cast<unsigned long long>(evaluation.matched_complex)),
         "references matched by some predicted complex by the lenient rule");
    // transcript_real writes NaN, for 0 of 0, as words and every other figure with six decimals.
    append_fact(out, "precision", transcript_real(evaluation.precision), "matched complexes / predicted complexes");
    append_fact(out, "recall", transcript_real(evaluation.recall), "matched references / reference complexes");
    append_fact(out, "F-measure", transcript_real(evaluation.f_measure), "2·precision·recall / (precision + recall)");
    out += "</dl>";
    // With a selection record, the figures above describe the shown complexes rather than the
    // detected ones, so a note says which set each describes.
    if (record.selection) {
        out += "<p class=\"note\">Computed on the complexes shown here; the transcript's own figures are those of "
               "the complexes as detected, before <code>--split-pieces</code> and <code>--min-size</code>.</p>";
    }
    out += "</section>";
}

}  // namespace ppi
