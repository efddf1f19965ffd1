#include "report/metrics.hpp"

namespace ppi {

std::string metrics_tsv(const std::vector<std::vector<std::string_view>>&,
                        const std::vector<std::vector<ProteinId>>&, const Network&, const MetricsOptions&) {
    return {};
}

}  // namespace ppi
