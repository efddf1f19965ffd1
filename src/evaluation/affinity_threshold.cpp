#include "evaluation/affinity_threshold.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace ppi {

namespace {

using u128 = unsigned __int128;

// A non-negative integer of up to kLimbs 64-bit limbs, low limb first. The
// largest value formed is 10^scale · shared², and the scale of a threshold
// in (0, 1] written as a double's shortest decimal is at most 340 (16 digits
// after the point of a value down to 5e-324): 10^340 < 2^1130, times
// shared² < 2^128, stays below 2^1258, inside 20 limbs.
class Wide {
public:
    static constexpr std::size_t kLimbs = 20;

    explicit Wide(std::uint64_t value) noexcept {
        limbs_[0] = value;
        length_ = value == 0 ? 0 : 1;
    }

    void multiply(std::uint64_t factor) noexcept {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < length_; ++i) {
            const u128 product = static_cast<u128>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (factor == 0) {
            length_ = 0;
        } else if (carry != 0) {
            limbs_[length_++] = carry;
        }
    }

    friend bool operator>=(const Wide& a, const Wide& b) noexcept {
        if (a.length_ != b.length_) return a.length_ > b.length_;
        for (std::size_t i = a.length_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
        }
        return true;
    }

private:
    std::array<std::uint64_t, kLimbs> limbs_{};
    std::size_t length_ = 0;  // limbs in use; the top one is never zero
};

// 10^0 .. 10^19, the powers of ten that fit one limb.
constexpr int kPowerSteps = 19;
constexpr std::array<std::uint64_t, kPowerSteps + 1> kPowersOfTen = [] {
    std::array<std::uint64_t, kPowerSteps + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

}  // namespace

AffinityThreshold::AffinityThreshold(double threshold) {
    std::array<char, 64> text{};
    auto written = std::to_chars(text.data(), text.data() + text.size(), threshold);
    decimal_.assign(text.data(), written.ptr);

    if (std::isnan(threshold) || threshold > 1.0) {
        kind_ = Kind::never;
        return;
    }
    if (threshold <= 0.0) {
        kind_ = Kind::any_overlap;
        return;
    }
    // Shortest round-trip digits in the form d[.ddd]e±x: digits_ collects
    // every digit, the scale counts those after the point less the exponent.
    written = std::to_chars(text.data(), text.data() + text.size(), threshold, std::chars_format::scientific);
    const char* c = text.data();
    int fraction_digits = 0;
    bool after_point = false;
    for (; c != written.ptr && *c != 'e'; ++c) {
        if (*c == '.') {
            after_point = true;
            continue;
        }
        digits_ = digits_ * 10 + static_cast<std::uint64_t>(*c - '0');
        if (after_point) ++fraction_digits;
    }
    int exponent = 0;
    ++c;  // 'e'
    if (*c == '+') ++c;
    std::from_chars(c, written.ptr, exponent);
    scale_ = fraction_digits - exponent;  // >= 0 because the threshold is at most 1
    kind_ = Kind::ratio;
}

bool AffinityThreshold::reached(std::uint64_t shared, std::uint64_t predicted_size,
                                std::uint64_t reference_size) const noexcept {
    if (shared == 0) return false;
    switch (kind_) {
    case Kind::never:
        return false;
    case Kind::any_overlap:
        return true;
    case Kind::ratio:
        break;
    }
    // shared² / (|P|·|R|) >= digits / 10^scale  <=>  10^scale · shared² >= digits · |P| · |R|
    Wide left(shared);
    left.multiply(shared);
    for (int left_over = scale_; left_over > 0; left_over -= kPowerSteps) {
        left.multiply(kPowersOfTen[static_cast<std::size_t>(left_over < kPowerSteps ? left_over : kPowerSteps)]);
    }
    Wide right(digits_);
    right.multiply(predicted_size);
    right.multiply(reference_size);
    return left >= right;
}

}  // namespace ppi
