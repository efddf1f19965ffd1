#include "objective/objective.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "objective/modularity.hpp"
#include "objective/overlap.hpp"

namespace ppi {

namespace {
constexpr double kModularityExponent = 0.8;
constexpr double kOverlapExponent = 0.2;
}  // namespace

// pow of a single-precision value widened to double, remembered by the
// value's bits: detection asks for the same few thousand quotients over and
// over, and a remembered result is the very result pow gives.
class PowerMemo {
public:
    explicit PowerMemo(double exponent) : exponent_(exponent) {}

    double operator()(float base) {
        std::uint32_t key;
        std::memcpy(&key, &base, sizeof key);
        Entry& entry = entries_[(key * 2654435761u) >> (32 - kBits)];
        if (!entry.filled || entry.key != key) {
            entry = Entry{key, true, std::pow(static_cast<double>(base), exponent_)};
        }
        return entry.value;
    }

private:
    static constexpr int kBits = 12;
    struct Entry {
        std::uint32_t key = 0;
        bool filled = false;
        double value = 0.0;
    };
    double exponent_;
    std::array<Entry, std::size_t{1} << kBits> entries_{};
};

// One per thread, so that scoring stays free of shared mutable state.
thread_local PowerMemo modularity_power(kModularityExponent);
thread_local PowerMemo overlap_power(kOverlapExponent);

// pow(+0, y) is +0 for every y > 0 that is not an odd integer, so a zero
// factor needs no call; and a finite non-negative factor times +0 is +0.
// Both shortcuts give the same bits as the full formula, NaN and infinity
// included (they are taken only for finite values).
float objective_value(float modularity, float overlap) {
    const auto widened_modularity = static_cast<double>(modularity);
    if (overlap == 0.0f && std::isfinite(modularity) && modularity >= 0.0f) return 0.0f;
    const double network_factor = widened_modularity == 0.0 ? 0.0 : modularity_power(modularity);
    if (overlap == kUnannotated) return static_cast<float>(network_factor);
    return static_cast<float>(network_factor * overlap_power(overlap));
}

float obj_func(std::span<const ProteinId> members, const Network& network, const GoAnnotations& go) {
    const float overlap = overlap_func(members, go);
    const float modularity = mod_func(members, network);
    return objective_value(modularity, overlap);
}

float add_gain(std::span<const ProteinId> list, ProteinId x, const Network& network, const GoAnnotations& go) {
    std::vector<ProteinId> with(list.begin(), list.end());
    with.push_back(x);
    const float with_x = obj_func(with, network, go);
    const float without_x = obj_func(list, network, go);
    return with_x - without_x;
}

}  // namespace ppi
