// The HTML report (--report FILE.html): one self-contained page that shows
// the run, the network, the complexes, the evaluation, a table of the
// complexes and a drawing of each. It writes what the run's record holds;
// only the drawings' layout and the charts are computed here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/go_annotations.hpp"
#include "stats/complex_record.hpp"
#include "stats/reference_matches.hpp"

namespace ppi {

struct ReportSources {
    const RunRecord& record;
    const Network& network;          // names, degrees and the interactions drawn
    const GoAnnotations& go;         // which members carry no annotation
    // The reference complexes as read, to mark the members of each complex's
    // best reference, and how each reference fared (empty without references).
    const std::vector<std::vector<std::string_view>>& references;
    const std::vector<ReferenceMatch>& reference_matches;
    std::vector<std::string> command_line;  // the arguments as given, program name first
    std::string date;                       // when the run happened, as shown
    std::optional<double> seconds;          // time taken; none for a reproducible page
    std::string data_json;                  // the run's data, embedded for tools
};

// The whole page. Deterministic: the same sources give the same bytes.
std::string html_report(const ReportSources& sources);

// The date shown: SOURCE_DATE_EPOCH when `source_date_epoch` holds it (for
// reproducible pages), else `now`; both seconds since 1970 in UTC, written
// "YYYY-MM-DD HH:MM:SS UTC".
std::string report_date(long long seconds_since_epoch);

}  // namespace ppi
