#include "network/protein_labels.hpp"

namespace ppi {

void ProteinLabels::offer(std::int32_t p, std::string_view name, std::string_view label, LabelSource source) {
    if (p < 0 || !is_label(name, label)) return;
    const auto row = static_cast<std::size_t>(p);
    if (row >= labels_.size()) {
        labels_.resize(row + 1);
        source_.resize(row + 1, 0);
    }
    const auto rank = static_cast<std::uint8_t>(source);
    if (source_[row] != 0 && source_[row] <= rank) return;
    if (source_[row] == 0) ++count_;
    labels_[row].assign(label);
    source_[row] = rank;
}

void ProteinLabels::merge(const ProteinLabels& other, const std::vector<std::string_view>& names) {
    for (std::size_t row = 0; row < other.labels_.size() && row < names.size(); ++row) {
        if (other.source_[row] == 0) continue;
        offer(static_cast<std::int32_t>(row), names[row], other.labels_[row],
              static_cast<LabelSource>(other.source_[row]));
    }
}

}  // namespace ppi
