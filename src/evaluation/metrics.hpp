// Field-standard measures of predicted complexes against reference
// complexes: neighbourhood affinity matching, sensitivity, PPV, accuracy and
// the maximum matching ratio, written as a two-column table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.hpp"

namespace ppi {

// One measure as a number, for the machine-readable outputs.
struct MetricValue {
    std::string key;
    double value = 0.0;   // NaN where the table prints nan
    bool whole = false;   // a count, printed without decimals
};

struct MetricsOptions {
    double na_threshold = 0.2;          // NA(P, R) at or above this is a match
    std::size_t min_size = 1;           // predicted complexes smaller than this are ignored
    bool reference_in_network = false;  // drop reference names that are not proteins of the network
};

// "metric<TAB>value\n" lines in a fixed order (documented in the README).
// References are read exactly as the evaluation reads them. With `values`,
// the same measures are also appended there as numbers, in the same order.
std::string metrics_tsv(const std::vector<std::vector<std::string_view>>& references,
                        const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                        const MetricsOptions& options, std::vector<MetricValue>* values = nullptr);

}  // namespace ppi
