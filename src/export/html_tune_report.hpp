// The HTML page of a tuning run (tune --report FILE.html): what the tuning
// found, the grid as heat maps of the measure, and the complexes of the
// setting chosen on all references, shown as the run report shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/html_report.hpp"

namespace ppi {

// One setting of the grid as the page shows it.
struct TunedSetting {
    std::int32_t min_degree = 4;
    std::string exponents;            // "M,G" as the command line takes them
    bool unique_annotations = false;
    bool split_pieces = false;
    std::size_t complexes = 0;
    double all = 0.0;                 // the measure on all references (NaN: undefined)
    double folds_mean = 0.0;          // the mean of its figures on each fold's own references
    std::vector<std::size_t> chosen_for;  // the folds (1-based) whose other folds chose it
    bool best_on_all = false;
    std::string command;              // the whole command line that runs it
};

struct TuneFigures {
    std::string metric;               // the measure's key, e.g. "na_f_measure"
    std::uint32_t folds = 5;
    std::uint64_t seed = 1;
    std::size_t references = 0;
    std::vector<TunedSetting> grid;   // the settings that may be chosen, in the grid's order
    double held_out_mean = 0.0;
    double held_out_sd = 0.0;
    double default_mean = 0.0;        // the default setting on the same folds
    double default_sd = 0.0;
    std::string tune_command;         // the tune command line as given
};

// The whole page, with `chosen` the run of the setting best on all
// references. Deterministic: the same sources give the same bytes.
std::string html_tune_report(const TuneFigures& sources, const ReportSources& chosen);

}  // namespace ppi
