// The predicted complexes and the outliers of detection. Complex g is grown
// from degree group g and is append-only; every protein stands in at most
// one complex, and never in a complex and an outlier list at once.
#pragma once

#include <memory>
#include <vector>

#include "objective/complex_score.hpp"

namespace ppi {

struct Complexes {
    // Owned apart so that the scores' view of it survives moves.
    std::unique_ptr<Membership> membership;
    // new_complexes: complex g with its members in order of entry, and the
    // incremental score of each.
    std::vector<ComplexScore> new_complexes;
    // Candidates rejected during growth, in order of rejection.
    std::vector<ProteinId> outlier;
    // Outliers that no complex accepted, in the order found.
    std::vector<ProteinId> outlier1;

    // The member lists alone, for reporting.
    std::vector<std::vector<ProteinId>> member_lists() const {
        std::vector<std::vector<ProteinId>> lists;
        lists.reserve(new_complexes.size());
        for (const ComplexScore& complex : new_complexes) lists.emplace_back(complex.members().begin(), complex.members().end());
        return lists;
    }
};

}  // namespace ppi
