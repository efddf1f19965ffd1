// What the outputs show of the detection: with --split-pieces and
// --min-size, the final complexes' connected pieces and those large enough,
// re-scored and re-evaluated; the command line and the Python module both
// select through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/detection_run.hpp"
#include "app/run.hpp"
#include "detection/pieces.hpp"
#include "stats/complex_record.hpp"

namespace ppi {

// Whether the options ask for a selection at all.
bool selection_wanted(const RunOptions& options);

// The selection of the detection's final complexes, with the transcript's
// lenient evaluation of the complexes selected.
struct ShownSelection {
    ComplexSelection selection;
    Evaluation evaluation;
};
ShownSelection select_shown(const RunOptions& options, const DetectionOutcome& outcome, const Network& network,
                            const std::vector<std::vector<std::string_view>>& references);

// The counts the record keeps of a selection.
ComplexSelectionCounts selection_counts(const RunOptions& options, const ComplexSelection& selection);

// The one line on standard error of what --split-pieces and --min-size did.
std::string selection_text(const RunOptions& options, const ComplexSelection& selection);

}  // namespace ppi
