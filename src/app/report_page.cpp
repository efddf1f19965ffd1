/*
 * Reads SOURCE_DATE_EPOCH as a count of seconds and assembles what the HTML report page needs: the
 * reference matches, the date, the time taken and the embedded JSON. report_page is the usual
 * entry. report_sources stands apart because the matches vector it fills is pointed to by the
 * returned sources, so the caller must keep that vector alive.
 */
#include "app/report_page.hpp"

#include <charconv>
#include <ctime>

#include "export/json_document.hpp"
#include "export/html_report.hpp"
#include "io/input_error.hpp"
#include "stats/reference_matches.hpp"

namespace ppi {

std::optional<long long> report_epoch(const RunOptions& options) {
    if (!options.source_date_epoch) return std::nullopt;
    const std::string& text = *options.source_date_epoch;
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Rejects "", "-5", "12x" and values too large for long long, which from_chars reports as
    // result_out_of_range. "42" gives 42.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        throw InputError("SOURCE_DATE_EPOCH: not a whole number of seconds since 1970: '" + text + "'");
    }
    return seconds;
}

ReportSources report_sources(const RunRecord& record, const ReportRun& run, std::string_view json,
                             std::vector<ReferenceMatch>& matches) {
    std::vector<std::vector<ProteinId>> member_lists;
    member_lists.reserve(record.complexes.size());
    // The matches are made against the record's complexes, so they follow the shown complexes and
    // not the detection's own.
    for (const ComplexRecord& complex : record.complexes) member_lists.push_back(complex.members);
    matches = match_references(run.references, member_lists, run.network, run.options.metrics);

    std::optional<double> seconds;
    long long date = 0;
    // With an epoch the time taken stays empty, so two runs give the same page. Otherwise the date
    // comes from the wall clock and the elapsed time from the steady clock since the run started.
    if (run.epoch) {
        date = *run.epoch;
    } else {
        date = static_cast<long long>(std::time(nullptr));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
    }
    return ReportSources{record,
                         run.network,
                         run.go,
                         run.references,
                         matches,
                         run.options.command_line,
                         report_date(date),
                         seconds,
                         json.empty() ? json_document(record, run.network) : std::string(json)};
}

std::string report_page(const RunRecord& record, const ReportRun& run, std::string_view json) {
    std::vector<ReferenceMatch> matches;
    return html_report(report_sources(record, run, json, matches));
}

}  // namespace ppi
