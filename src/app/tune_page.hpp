// The page of `tune --report FILE`: the setting best on all references run
// once more through the run's own phases (a tuning keeps no complexes, one
// list per setting being too many to hold), its record, and the grid's
// figures, handed to the page writer.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/inputs.hpp"
#include "app/run.hpp"
#include "export/html_tune_report.hpp"
#include "network/network.hpp"
#include "network/go_annotations.hpp"
#include "tuning/grid.hpp"
#include "tuning/tune.hpp"

namespace ppi {

struct TunePageRun {
    const RunOptions& options;   // the run's options given to tune: its inputs and metric options
    const Network& network;
    const GoAnnotations& annotations;         // every pair as it stands
    const GoAnnotations& unique_annotations;  // each (protein, term) pair once
    const ReferenceInput& reference;
    RunSummary summary;          // the inputs as read
    const GoTermNames* term_names;  // null without --go-names
    std::chrono::steady_clock::time_point started;
    std::optional<long long> epoch;  // SOURCE_DATE_EPOCH, for a reproducible page
};

// The options of a run of `setting` with the inputs of `options`.
RunOptions setting_options(const RunOptions& options, const TuningSetting& setting);

// The settings that may be chosen (the first `choosable` of `grid`) as the
// page shows them; `commands[s]` runs setting s.
std::vector<TunedSetting> tuned_settings(const std::vector<TuningSetting>& grid, std::size_t choosable,
                                         const TuningOutcome& outcome, const std::vector<std::string>& commands);

// The whole page: `best` is detected and recorded as a run of it would be.
std::string tune_page(const TunePageRun& run, const TuningSetting& best, const TuneFigures& figures);

}  // namespace ppi
