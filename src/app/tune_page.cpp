/*
 * Builds the HTML page of a tuning run. setting_options lays one grid setting over the run's own
 * options. tuned_settings turns the choosable settings and the tuning outcome into table rows.
 * tune_page runs detection again for the best setting, with the same selection, scoring and record
 * building a plain run of that setting goes through. It then hands that record, with the grid's
 * figures, to html_tune_report.
 */
#include "app/tune_page.hpp"

#include <algorithm>
#include <cmath>

#include "app/complex_selection.hpp"
#include "app/detection_run.hpp"
#include "app/record_outputs.hpp"
#include "app/report_page.hpp"
#include "export/json_document.hpp"
#include "io/transcript.hpp"
#include "stats/reference_matches.hpp"

namespace ppi {

RunOptions setting_options(const RunOptions& options, const TuningSetting& setting) {
    RunOptions chosen = options;
    chosen.detection = setting.detection;
    chosen.unique_annotations = setting.unique_annotations;
    chosen.split_pieces = setting.split_pieces;
    // With split_pieces on, the minimum shown size becomes kPieceMinSize, overriding whatever
    // min_size the run's own options carried.
    if (setting.split_pieces) chosen.metrics.min_size = kPieceMinSize;
    return chosen;
}

std::vector<TunedSetting> tuned_settings(const std::vector<TuningSetting>& grid, std::size_t choosable,
                                         const TuningOutcome& outcome, const std::vector<std::string>& commands) {
    std::vector<TunedSetting> shown;
    // Only the first min(choosable, grid.size()) settings become rows. outcome.scores and commands
    // are indexed by the same s, so each must hold at least that many entries.
    for (std::size_t s = 0; s < std::min(choosable, grid.size()); ++s) {
        const TuningSetting& setting = grid[s];
        const SettingScores& scores = outcome.scores[s];
        TunedSetting row;
        row.min_degree = setting.detection.min_degree;
        row.exponents = shortest_decimal(setting.detection.exponents.modularity) + "," +
                        shortest_decimal(setting.detection.exponents.overlap);
        row.unique_annotations = setting.unique_annotations;
        row.split_pieces = setting.split_pieces;
        row.complexes = scores.complexes;
        row.all = scores.all;
        // NaN when a fold's figure is undefined: the mean has none either.
        double sum = 0.0;
        for (double figure : scores.test) sum += figure;
        // For example, test figures {0.5, 0.7} give 0.6. A single NaN figure makes the sum, and so
        // the mean, NaN, and an empty list gives NaN too.
        row.folds_mean = scores.test.empty() ? std::nan("") : sum / static_cast<double>(scores.test.size());
        // outcome.chosen[k] is the setting picked in fold k, and folds are listed 1-based. With
        // chosen = {2, 0, 2}, setting 2 gets chosen_for = {1, 3}.
        for (std::size_t k = 0; k < outcome.chosen.size(); ++k) {
            if (outcome.chosen[k] == s) row.chosen_for.push_back(k + 1);
        }
        row.best_on_all = outcome.chosen_on_all == s;
        row.command = commands[s];
        shown.push_back(std::move(row));
    }
    return shown;
}

std::string tune_page(const TunePageRun& run, const TuningSetting& best, const TuneFigures& figures) {
    const RunOptions options = setting_options(run.options, best);
    // The best setting decides which annotation set the rerun and its record use.
    const GoAnnotations& go = best.unique_annotations ? run.unique_annotations : run.annotations;
    const ReferenceSet& references = run.reference.set;
    Transcript silent(nullptr, false);
    const DetectionOutcome outcome = run_detection(run.network, go, references.members, options.detection, silent);

    // As a run selects and scores what it shows (app/run.cpp).
    std::optional<ComplexSelection> selection;
    std::optional<Complexes> selected_scores;
    // These start at the detection's own complexes and scores. When selection_wanted holds, they
    // are redirected into selection and selected_scores, which stay alive here until the record
    // has been built.
    const std::vector<std::vector<ProteinId>>* shown = &outcome.final_complexes;
    const Complexes* shown_scores = &outcome.complexes;
    Evaluation shown_evaluation = outcome.evaluation;
    if (selection_wanted(options)) {
        ShownSelection selected = select_shown(options, outcome, run.network, references.members);
        selection = std::move(selected.selection);
        shown = &selection->complexes;
        shown_evaluation = selected.evaluation;
        selected_scores = score_selection(*shown, outcome.complexes, run.network, go, options.detection.exponents);
        shown_scores = &*selected_scores;
    }
    const RunInputs inputs{run.network, go, references, run.reference.exists, run.term_names};
    // left_out is an empty span unless a selection was made.
    const ShownComplexes shown_complexes{
        *shown_scores, *shown, shown_evaluation,
        selection ? std::span<const ProteinId>(selection->left_out) : std::span<const ProteinId>()};
    RunRecord record = build_run_record(options, run.summary, inputs, shown_complexes, RecordContent{true, true});
    // Selection counts are added only when a selection was made, so a page without one carries
    // none.
    if (selection) record.selection = selection_counts(options, *selection);

    const ReportRun report{options, run.network, go, references.members, run.started, run.epoch};
    std::vector<ReferenceMatch> matches;
    const ReportSources chosen = report_sources(record, report, json_document(record, run.network), matches);
    return html_tune_report(figures, chosen);
}

}  // namespace ppi
