// The whole run as one JSON document for scripts and report aggregators:
// inputs, network counts, every complex's record with its GO enrichment,
// the final outliers, the evaluation and the metrics. Versioned by
// "format_version"; keys keep a fixed order.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "network/network.hpp"
#include "stats/complex_record.hpp"

namespace ppi {

// Raised when the layout changes in a way a reader must know about.
// 2: infinity and NaN as the strings "Infinity", "-Infinity", "NaN" (null
// only for an absent value); "metrics" before the transcript's figures,
// renamed "lenient_evaluation"; "selection" with --split-pieces/--min-size.
inline constexpr int kJsonFormatVersion = 2;

// The document with a final newline. Names go in as they are; bytes that are
// not valid UTF-8 become U+FFFD (JSON text is Unicode). Absent values (NA
// in the table) are null; infinity and NaN (nan in the metrics) the strings
// "Infinity", "-Infinity" and "NaN".
// Written to `put` in pieces of about 256 KB.
void write_json_document(const RunRecord& record, const Network& network,
                         const std::function<void(std::string_view)>& put);

// The same document whole.
std::string json_document(const RunRecord& record, const Network& network);

}  // namespace ppi
