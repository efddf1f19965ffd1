// The known complex each predicted complex resembles most: the reference of
// highest neighbourhood affinity NA = |P∩R|² / (|P|·|R|).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "network/network.hpp"
#include "evaluation/affinity_threshold.hpp"
#include "stats/complex_record.hpp"

namespace ppi {

// References indexed by protein once; |R| counts the distinct names of a
// reference as read (names outside the network included), as the metrics do.
class BestReference {
public:
    BestReference(const std::vector<std::vector<std::string_view>>& references, const Network& network,
                  double na_threshold);

    // Sets best_reference, best_reference_na and matched (not the name).
    // Members are distinct, as detection leaves them. Ties go to the
    // reference read first; comparisons are exact, on integers.
    void find(std::span<const ProteinId> members, ComplexRecord& record);

private:
    AffinityThreshold threshold_;
    std::vector<std::uint64_t> reference_size_;
    // Protein p stands in references holder_[start_[p] .. start_[p+1]), ascending.
    std::vector<std::size_t> start_;
    std::vector<std::uint32_t> holder_;
    std::vector<std::uint32_t> shared_;  // scratch, per reference
    std::vector<std::uint32_t> touched_;
};

}  // namespace ppi
