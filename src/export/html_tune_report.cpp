/*
 * Builds the tuning report: one page that sums up a grid of settings scored against reference
 * complexes dealt into folds, draws each setting's score as heat maps, and then shows the full
 * report sections for the setting best on all references. html_tune_report writes the page head
 * with the shared style plus the heat-map rules, then the header, the summary and the grid. It
 * then reuses the notice and complex sections on the chosen run's sources. chosen_setting picks
 * the first grid entry flagged best on all references, and both the summary and the chosen run's
 * heading depend on that pick.
 */
#include "export/html_tune_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "export/html_escape.hpp"
#include "export/html_heat_map.hpp"
#include "export/html_parts.hpp"

namespace ppi {

namespace {

// The heat maps' own rules: figures in white on the ramp's dark half, the
// setting best on all references outlined, those chosen for a fold dashed.
constexpr std::string_view kTuneStyle =
    "svg.heat text.on-dark{fill:#fff}\n"
    "svg.heat g.cell rect{stroke:#fff;stroke-width:1}\n"
    "svg.heat g.cell.fold rect{stroke:#000;stroke-width:2;stroke-dasharray:4 2}\n"
    "svg.heat g.cell.best rect{stroke:#000;stroke-width:3;stroke-dasharray:none}\n"
    ".heat-maps{display:flex;flex-wrap:wrap;gap:16px}\n";

// Six decimals throughout, so 0.5 shows as 0.500000, and nan for a setting or fold whose figure is
// not defined.
std::string figure(double value) {
    if (std::isnan(value)) return "nan";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", value);
    return digits;
}

// Fold numbers joined by commas with none leading: {1, 3} gives 1,3, and no folds give an empty
// string.
std::string folds_text(const std::vector<std::size_t>& folds) {
    std::string text;
    for (std::size_t fold : folds) text += (text.empty() ? "" : ",") + std::to_string(fold);
    return text;
}

// Returns the first setting flagged best on all references, or null when none is. In that case the
// summary leaves out its two facts and the chosen heading shows an empty command.
const TunedSetting* chosen_setting(const TuneFigures& sources) {
    for (const TunedSetting& setting : sources.grid) {
        if (setting.best_on_all) return &setting;
    }
    return nullptr;
}

void append_summary_section(std::string& out, const TuneFigures& sources) {
    const std::string key = html_text(sources.metric);
    out += "<section id=\"tuning\"><h2>The tuning</h2><dl class=\"facts\">";
    append_fact(out, "command line", "<code>" + html_text(sources.tune_command) + "</code>", "the tune command as given");
    append_fact(out, "settings", whole_number(sources.grid.size()), "settings of the grid, each detected once");
    append_fact(out, "folds",
         whole_number(sources.folds) + " of " + whole_number(sources.references) + " reference complexes (seed " +
             whole_number(sources.seed) + ")",
         "the references dealt into folds; each fold is scored by the setting best on the other folds");
    append_fact(out, "measure", "<code>" + key + "</code>", "the measure maximised, as --metrics computes it");
    // Mean then standard deviation over the folds; either half prints as nan when it is NaN.
    append_fact(out, "held-out", figure(sources.held_out_mean) + " ± " + figure(sources.held_out_sd),
         "mean ± standard deviation over the folds of the figure, on the fold, of the setting chosen on the other "
         "folds: what tuning is worth on complexes it has not seen");
    append_fact(out, "default setting", figure(sources.default_mean) + " ± " + figure(sources.default_sd),
         "the program's default setting on the same folds, for comparison");
    if (const TunedSetting* best = chosen_setting(sources)) {
        append_fact(out, "best on all references", figure(best->all) + " (in-sample, so optimistic)",
             "the setting that scores best on every reference; its figure was chosen on the same references");
        append_fact(out, "its command line", "<code>" + html_text(best->command) + "</code>",
             "runs the setting best on all references; its complexes are shown below");
    }
    out += "</dl></section>";
}

// Colours every panel on one scale, so the same score has the same colour whichever panel it is
// in.
void append_grid_section(std::string& out, const TuneFigures& sources) {
    // The axes every panel shares: least degrees ascending, exponent pairs
    // in the grid's order.
    std::vector<std::int32_t> degrees;
    std::vector<std::string> exponents;
    // scaled marks whether a first non-NaN score has seeded the scale, so min and max come from
    // the scores rather than the 0 they start at. If every score is NaN, the scale stays 0 to 0.
    HeatScale scale{0.0, 0.0};
    bool scaled = false;
    for (const TunedSetting& setting : sources.grid) {
        if (std::find(degrees.begin(), degrees.end(), setting.min_degree) == degrees.end()) {
            degrees.push_back(setting.min_degree);
        }
        if (std::find(exponents.begin(), exponents.end(), setting.exponents) == exponents.end()) {
            exponents.push_back(setting.exponents);
        }
        // A NaN score still gives its degree and exponents a place on the axes, but no say in the
        // colours.
        if (std::isnan(setting.all)) continue;
        scale.min = scaled ? std::min(scale.min, setting.all) : setting.all;
        scale.max = scaled ? std::max(scale.max, setting.all) : setting.all;
        scaled = true;
    }
    // Degrees are sorted for the columns; exponent pairs keep the order in which they first appear
    // in the grid.
    std::sort(degrees.begin(), degrees.end());
    std::vector<std::string> degree_labels;
    for (std::int32_t degree : degrees) degree_labels.push_back(std::to_string(degree));

    const std::string key(sources.metric);
    out += "<section id=\"grid\"><h2>The grid</h2><p class=\"note\">Each square is one setting: its "
           "<code>" + html_text(key) + "</code> on all references (the figure a run of its command line gives with "
           "<code>--metrics</code>), coloured on one scale for every panel. Hover over a square for its command "
           "line, its number of complexes and the mean of its figures on each fold's own references. Outlined: "
           "the setting best on all references; dashed: a setting chosen for a fold.</p><figure>";
    // The legend shortens na_f_measure to NA-F and shows any other key as given.
    out += heat_legend(key == "na_f_measure" ? "NA-F" : key, scale);
    out += "</figure><div class=\"heat-maps\">";
    // Four panels, one per combination of the two flags, in this order: neither, unique
    // annotations only, split pieces only, both.
    const std::pair<bool, bool> panels[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [unique, split] : panels) {
        std::vector<HeatCell> cells;
        std::vector<std::pair<std::size_t, std::size_t>> taken;
        for (const TunedSetting& setting : sources.grid) {
            if (setting.unique_annotations != unique || setting.split_pieces != split) continue;
            // Both finds succeed, since every degree and exponent pair was collected above, so the
            // positions give the column and row.
            const auto column = static_cast<std::size_t>(
                std::find(degrees.begin(), degrees.end(), setting.min_degree) - degrees.begin());
            const auto row = static_cast<std::size_t>(
                std::find(exponents.begin(), exponents.end(), setting.exponents) - exponents.begin());
            // A setting repeated in the grid scores as its first: drawn once.
            if (std::find(taken.begin(), taken.end(), std::make_pair(row, column)) != taken.end()) continue;
            taken.emplace_back(row, column);
            HeatCell cell;
            cell.row = row;
            cell.column = column;
            cell.value = setting.all;
            // The tip's lines are the command, the score on all references, the mean over folds
            // and the number of complexes; the folds it was chosen for and best on all follow when
            // they apply.
            cell.tip = setting.command + "\n" + key + " on all references: " + figure(setting.all) +
                       "\nmean on each fold's references: " + figure(setting.folds_mean) + "\n" +
                       std::to_string(setting.complexes) + " complexes";
            if (!setting.chosen_for.empty()) {
                cell.tip += "\nchosen for fold" + std::string(setting.chosen_for.size() > 1 ? "s " : " ") +
                            folds_text(setting.chosen_for);
                // marks become class names on the cell: fold, best or fold best. The best rule
                // comes later in kTuneStyle with the same specificity, so a cell both chosen and
                // best is drawn solid and thick, not dashed.
                cell.marks = "fold";
            }
            if (setting.best_on_all) {
                cell.tip += "\nbest on all references";
                cell.marks += cell.marks.empty() ? "best" : " best";
            }
            cells.push_back(std::move(cell));
        }
        // A combination the grid never used gives no panel.
        if (cells.empty()) continue;
        const std::string title = std::string(unique ? "with" : "without") + " --unique-annotations, " +
                                  (split ? "with" : "without") + " --split-pieces --min-size 3";
        out += "<figure class=\"panel\">";
        out += heat_map(title, "exponents M,G", exponents, "--min-degree", degree_labels, cells, scale);
        out += "<figcaption>";
        append_html_text(out, title);
        out += "</figcaption></figure>";
    }
    out += "</div></section>";
}

}  // namespace

// The header takes the grid size and folds from the tuning, and the complexes, proteins and date
// from the chosen run's sources.
std::string html_tune_report(const TuneFigures& sources, const ReportSources& chosen) {
    std::string out;
    // One mebibyte is reserved up front to cut regrowth while the page is appended piece by piece.
    out.reserve(1 << 20);
    // The shared style, then the heat-map rules, then the height rules section_height_rules
    // derives from the chosen run's sources.
    std::string style(kReportStyle);
    style += kTuneStyle;
    style += section_height_rules(chosen);
    append_page_head(out, "ppi-complexes tuning report", style, chosen.record.program_version);
    out += "<body><header><h1>ppi-complexes tuning report</h1><p>";
    out += whole_number(sources.grid.size());
    out += " settings scored on ";
    out += whole_number(sources.folds);
    out += " folds of ";
    out += whole_number(sources.references);
    out += " reference complexes; the setting best on all references found ";
    out += whole_number(chosen.record.complexes.size());
    out += " complexes in a network of ";
    out += whole_number(chosen.record.network.proteins);
    out += " proteins; ";
    append_html_text(out, chosen.date);
    out += ".</p><nav><a href=\"#tuning\">Tuning</a><a href=\"#grid\">Grid</a><a href=\"#complexes\">Complexes</a>"
           "<a href=\"#evaluation\">Evaluation</a><a href=\"#table\">Table</a><a href=\"#each\">Each complex</a>"
           "</nav></header>\n<main>";
    append_summary_section(out, sources);
    out += '\n';
    append_grid_section(out, sources);
    out += "\n<h2 id=\"chosen\">The setting best on all references</h2><p class=\"note\">What a run of <code>";
    // With no best setting the code element is left empty.
    if (const TunedSetting* best = chosen_setting(sources)) append_html_text(out, best->command);
    out += "</code> finds, as its own <code>--report</code> shows it.</p>\n";
    // The notice on scores out of range belongs to these complexes.
    append_notices(out, chosen);
    append_complex_sections(out, chosen);
    // The chosen run's data is embedded at the page's end, as in its own report.
    append_page_end(out, chosen.data_json);
    return out;
}

}  // namespace ppi
