#include "detection/growth.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "io/transcript.hpp"

namespace ppi {

std::vector<ProteinId> trial_order(std::span<const float> gains, std::span<const ProteinId> candidates) {
    std::vector<std::size_t> order(gains.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool has_nan = std::any_of(gains.begin(), gains.end(), [](float gain) { return std::isnan(gain); });
    if (!has_nan) {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t left, std::size_t right) { return gains[left] < gains[right]; });
    } else {
        // An insertion sort moves an entry past its predecessor only while
        // that one is strictly greater; a comparison with NaN is false.
        for (std::size_t l = 1; l < order.size(); ++l) {
            const std::size_t taken = order[l];
            std::size_t free_place = l;
            while (free_place > 0 && gains[order[free_place - 1]] > gains[taken]) {
                order[free_place] = order[free_place - 1];
                --free_place;
            }
            order[free_place] = taken;
        }
    }
    std::vector<ProteinId> trial;
    trial.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) trial.push_back(candidates[*it]);
    return trial;
}

namespace {

// Whether candidate x, measured against the complex, joins it: it must not
// lower the objective, nor would the complex score strictly higher with x in
// the place of any one member. Gains are single-precision differences.
bool admits(const ComplexScore& complex, const CandidateScore& candidate) {
    const float gain = candidate.objective_with - complex.objective();
    if (gain < 0.0f) return false;
    for (ProteinId member : complex.members()) {
        const float swap_gain = candidate.objective_with - complex.objective_swapped(member, candidate);
        if (swap_gain < 0.0f) return false;
    }
    return true;
}

}  // namespace

Complexes grow_complexes(const DegreeGroups& groups, const std::vector<std::vector<ProteinId>>& seeds,
                         const Network& network, const GoAnnotations& go, const Exponents& exponents,
                         Transcript& transcript) {
    Complexes result;
    result.membership = std::make_unique<Membership>(network.protein_count());
    result.new_complexes.reserve(seeds.size());

    std::vector<float> gains;
    std::vector<ProteinId> candidates;
    CandidateScore candidate;
    for (std::size_t g = 0; g < seeds.size(); ++g) {
        ComplexScore& complex = result.new_complexes.emplace_back(network, go, exponents, *result.membership,
                                                                  static_cast<std::int32_t>(g));
        for (ProteinId p : seeds[g]) complex.append(p);

        // Pass 1: every other member of the group, gained against the seed.
        gains.clear();
        candidates.clear();
        for (ProteinId x : groups.complexes[g]) {
            if (std::find(seeds[g].begin(), seeds[g].end(), x) != seeds[g].end()) continue;
            const float gain = complex.gain(x);
            transcript.text("\n.... result: ");
            transcript.real(gain);
            gains.push_back(gain);
            candidates.push_back(x);
        }

        // Pass 2: in trial order, against the complex as it grows.
        for (ProteinId x : trial_order(gains, candidates)) {
            complex.measure(x, candidate);
            if (admits(complex, candidate)) {
                complex.append(x);
            } else {
                result.outlier.push_back(x);
            }
        }
    }

    transcript.text("\n\n _____COMPLEX IDENTIFICATION WITH THE HELP OF OBJECTIVE FUNCTION_________\n");
    for (std::size_t g = 0; g < result.new_complexes.size(); ++g) {
        transcript.text("\n complexes ");
        transcript.integer(static_cast<std::int64_t>(g));
        transcript.text(": ");
        for (ProteinId p : result.new_complexes[g].members()) {
            transcript.text("\t");
            transcript.integer(p);
        }
    }
    transcript.text("\n\nOUTLIER :");
    for (ProteinId p : result.outlier) {
        transcript.text("\t");
        transcript.integer(p);
    }
    return result;
}

}  // namespace ppi
