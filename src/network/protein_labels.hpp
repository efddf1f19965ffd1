// Readable labels of the network's proteins (gene symbols: TP53 for P04637
// or 7157) as the inputs give them, at most one per protein, and the kind of
// identifier the network's names are when their column tells it. Writers
// show a label beside the name; nothing is computed from a label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/identifier_kind.hpp"

namespace ppi {

// Where a label came from, in order of precedence: the network file's own
// symbol column (BioGRID's official symbol, PSI-MITAB's "gene name" alias)
// names the very interactor the row names, so it goes before the GO
// annotation file's column 3, which names the protein a row was matched to;
// an alias table's gene name (--aliases) comes last, as it labels whatever
// its group was matched to.
enum class LabelSource : std::uint8_t { network = 1, annotations = 2, aliases = 3 };

class ProteinLabels {
public:
    // Offers `label` for protein p (id of the network, name `name`). Taken
    // when p has no label yet or only one of a later source; a label of
    // the same source as the one held never replaces it (the first in file
    // order stays). Empty labels, '-' and a label equal to the name are not
    // labels.
    void offer(std::int32_t p, std::string_view name, std::string_view label, LabelSource source);

    // Whether `label` would label a protein named `name` (offer's test).
    static bool is_label(std::string_view name, std::string_view label) noexcept {
        return !label.empty() && label != "-" && label != name;
    }

    // Every label of `other` offered here, protein by protein.
    void merge(const ProteinLabels& other, const std::vector<std::string_view>& names);

    // p's label, or empty.
    std::string_view of(std::int32_t p) const noexcept {
        const auto row = static_cast<std::size_t>(p);
        return row < labels_.size() ? std::string_view(labels_[row]) : std::string_view();
    }
    bool empty() const noexcept { return count_ == 0; }
    std::size_t count() const noexcept { return count_; }

    // The kind of the network's names by the column they came from
    // (IdKind::unknown: each name's shape tells).
    IdKind names_kind = IdKind::unknown;

private:
    std::vector<std::string> labels_;     // by protein id; grows to the highest id labelled
    std::vector<std::uint8_t> source_;    // LabelSource of labels_[p]; 0 for none
    std::size_t count_ = 0;
};

}  // namespace ppi
