#include "export/html_report.hpp"

#include <ctime>

#include "export/content_hash.hpp"
#include "export/html_escape.hpp"
#include "export/html_parts.hpp"

namespace ppi {

std::string report_date(long long seconds_since_epoch) {
    const auto seconds = static_cast<std::time_t>(seconds_since_epoch);
    std::tm utc{};
    char text[64];
    if (gmtime_r(&seconds, &utc) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0) {
        return std::to_string(seconds_since_epoch) + " s after 1970-01-01 UTC";
    }
    return text;
}

void append_page_head(std::string& out, std::string_view title, std::string_view style, std::string_view version) {
    // The policy forbids every request (fonts, images, scripts, connections)
    // and runs only the page's own style and script, named by their digests:
    // markup that a name slipped past the escaping could run nothing.
    out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src ";
    out += policy_hash(style);
    out += "; script-src ";
    out += policy_hash(kReportScript);
    out += "; img-src data:\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<meta name=\"generator\" content=\"ppi-complexes ";
    append_html_text(out, version);
    out += "\"><title>";
    append_html_text(out, title);
    out += "</title><style>";
    out += style;
    out += "</style></head>\n";
}

void append_page_end(std::string& out, std::string_view data_json) {
    // The run's data for tools and for the download of the whole run: the
    // JSON document as --json writes it.
    out += "</main>\n<script type=\"application/json\" id=\"run-data\">";
    out += json_for_script(data_json);
    out += "</script>\n<script>";
    out += kReportScript;
    out += "</script>\n</body></html>\n";
}

std::string html_report(const ReportSources& sources) {
    std::string out;
    out.reserve(1 << 20);
    std::string style(kReportStyle);
    style += section_height_rules(sources);
    append_page_head(out, "ppi-complexes report", style, sources.record.program_version);
    out += "<body><header><h1>ppi-complexes report</h1><p>";
    out += std::to_string(sources.record.complexes.size());
    out += " complexes in a network of ";
    out += std::to_string(sources.record.network.proteins);
    out += " proteins; ";
    append_html_text(out, sources.date);
    out += ".</p><nav><a href=\"#run\">Run</a><a href=\"#network\">Network</a><a href=\"#complexes\">Complexes</a>"
           "<a href=\"#evaluation\">Evaluation</a><a href=\"#table\">Table</a><a href=\"#each\">Each complex</a>"
           "</nav></header>\n<main>";
    append_notices(out, sources);
    append_run_section(out, sources);
    out += '\n';
    append_network_section(out, sources);
    out += '\n';
    append_complex_sections(out, sources);
    append_page_end(out, sources.data_json);
    return out;
}

void append_complex_sections(std::string& out, const ReportSources& sources) {
    append_complexes_section(out, sources);
    out += '\n';
    append_evaluation_section(out, sources);
    out += '\n';
    append_table_section(out, sources);
    out += '\n';
    append_drawings_section(out, sources);
}

}  // namespace ppi
