// The HTML report of a run: what the page needs beyond the run's record
// (the command line, the date, the time taken) and the reading of
// SOURCE_DATE_EPOCH, which makes the page reproducible.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "export/html_report.hpp"
#include "network/go_annotations.hpp"
#include "stats/complex_record.hpp"
#include "stats/reference_matches.hpp"

namespace ppi {

// The seconds of SOURCE_DATE_EPOCH (options.source_date_epoch), or none when
// it is not set. Throws InputError when it is set but is not a whole number
// of seconds from 0 up, as the reproducible-builds convention asks.
std::optional<long long> report_epoch(const RunOptions& options);

struct ReportRun {
    const RunOptions& options;
    const Network& network;
    const GoAnnotations& go;
    const std::vector<std::vector<std::string_view>>& references;
    std::chrono::steady_clock::time_point started;
    std::optional<long long> epoch;  // from report_epoch
};

// What the page writers take for the record of the run; `matches` receives
// how each reference fared, which the sources point to. `json` is the
// --json document when the run made it already, else one is made here.
ReportSources report_sources(const RunRecord& record, const ReportRun& run, std::string_view json,
                             std::vector<ReferenceMatch>& matches);

// The whole page for the record of the run. It embeds the --json document:
// `json` when the run wrote it already, else one made here.
std::string report_page(const RunRecord& record, const ReportRun& run, std::string_view json);

}  // namespace ppi
