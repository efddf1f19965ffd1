#include "app/complex_selection.hpp"

namespace ppi {

bool selection_wanted(const RunOptions& options) { return options.split_pieces || options.metrics.min_size > 1; }

ShownSelection select_shown(const RunOptions& options, const DetectionOutcome& outcome, const Network& network,
                            const std::vector<std::vector<std::string_view>>& references) {
    ShownSelection shown;
    shown.selection =
        select_complexes(outcome.final_complexes, network, options.split_pieces, options.metrics.min_size);
    shown.evaluation = evaluate(references, shown.selection.complexes, network);
    return shown;
}

ComplexSelectionCounts selection_counts(const RunOptions& options, const ComplexSelection& selection) {
    ComplexSelectionCounts counts;
    counts.split_pieces = options.split_pieces;
    counts.min_size = options.metrics.min_size;
    counts.detected = selection.detected;
    counts.split = selection.split;
    counts.pieces = selection.pieces;
    counts.dropped = selection.dropped;
    return counts;
}

std::string selection_text(const RunOptions& options, const ComplexSelection& selection) {
    std::string text = "complexes written: " + std::to_string(selection.complexes.size()) + ", from the " +
                       std::to_string(selection.detected) + " detected that the transcript shows";
    const char* joint = ": ";
    if (options.split_pieces) {
        text += joint;
        text += "--split-pieces split " + std::to_string(selection.split) + " of them into " +
                std::to_string(selection.pieces) + " connected pieces";
        joint = ", ";
    }
    if (options.metrics.min_size > 1) {
        text += joint;
        text += "--min-size " + std::to_string(options.metrics.min_size) + " left out " +
                std::to_string(selection.dropped) + (options.split_pieces ? " complexes or pieces" : " complexes") +
                " of fewer members";
    }
    return text;
}

}  // namespace ppi
