#include "app/network_input.hpp"

#include "formats/network_reading.hpp"
#include "network/loader.hpp"
#include "io/input_file.hpp"
#include "network/text_file.hpp"

namespace ppi {

namespace {

std::string counted(std::uint64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "FILE: BioGRID TAB 3.0: 50 rows, 24 pairs kept, 26 dropped (26 genetic;
// --all-interactions keeps them), 48 proteins"
std::string report_line(const std::string& path, const PairReading& reading, const Network& network) {
    std::string line = path + ": " + reading.description + ": " + counted(reading.rows, "row", "rows") + ", " +
                       counted(reading.pairs.size(), "pair", "pairs") + " kept";
    std::string noted = reading.kept_remark;
    for (const RowCount& count : reading.noted) {
        if (count.rows == 0) continue;
        noted += (noted.empty() ? "" : ", ") + std::to_string(count.rows) + " " + count.phrase;
    }
    if (!noted.empty()) line += " (" + noted + ")";
    std::uint64_t dropped = 0;
    std::string reasons;
    for (const RowCount& count : reading.dropped) {
        if (count.rows == 0) continue;
        dropped += count.rows;
        reasons += (reasons.empty() ? "" : ", ") + std::to_string(count.rows) + " " + count.phrase;
    }
    line += ", " + std::to_string(dropped) + " dropped";
    if (!reasons.empty()) line += " (" + reasons + ")";
    line += ", " + counted(static_cast<std::uint64_t>(network.protein_count()), "protein", "proteins");
    if (!reading.names_remark.empty()) line += " (" + reading.names_remark + ")";
    if (reading.pairs_listed_twice) {
        const std::size_t distinct = network.pair_count - network.repeated_pairs;
        line += "; the format lists every pair in both orders: " + counted(distinct, "distinct pair", "distinct pairs");
    }
    return line;
}

void fill_counts(InputSummary& summary, const PairReading& reading, const Network& network) {
    summary.counts.emplace_back("rows", reading.rows);
    summary.counts.emplace_back("pairs", reading.pairs.size());
    for (const RowCount& count : reading.noted) summary.counts.emplace_back(count.key, count.rows);
    for (const RowCount& count : reading.dropped) summary.counts.emplace_back(count.key, count.rows);
    summary.counts.emplace_back("proteins", static_cast<std::uint64_t>(network.protein_count()));
}

}  // namespace

NetworkInput load_network_input(const RunOptions& options, InputSummary& summary) {
    NetworkInput input;
    FileBytes bytes = read_file(options.ppi_path, options.input_limits, &summary);

    const NetworkReadOptions& reading_options = options.network;
    const std::string_view text(bytes.data(), bytes.size());
    if (reading_options.format != NetworkFormat::pairs) {
        const PairReading reading =
            read_downloaded_network(text, reading_options.format, options.ppi_path, reading_options, options.taxon);
        if (reading.format != NetworkFormat::pairs) {
            input.network = network_from_pairs(reading.pairs);
            input.network.repeats_expected = reading.pairs_listed_twice;
            summary.format = reading.format_name;
            fill_counts(summary, reading, input.network);
            input.report = report_line(options.ppi_path, reading, input.network);
            if (!options.write_network_path.empty()) {
                EdgeCollector edges(input.network);
                for (const NamePair& pair : reading.pairs) edges.add(pair.first, pair.second);
                input.edges = edges.edges();
            }
            return input;
        }
    }
    input.network = parse_network(std::move(bytes), options.ppi_path);
    summary.format = "pairs";
    summary.counts.emplace_back("pairs", input.network.pair_count);
    summary.counts.emplace_back("proteins", static_cast<std::uint64_t>(input.network.protein_count()));
    if (!options.write_network_path.empty()) input.edges = pair_file_edges(input.network);
    return input;
}

}  // namespace ppi
