#include "objective/big_count.hpp"

#include <gmp.h>

#include <bit>
#include <cstring>
#include <limits>

// The code below moves 64-bit words in and out of GMP limbs and passes
// uint64 values to the mpz_*_ui functions (which take unsigned long).
static_assert(GMP_LIMB_BITS == 64 && GMP_NAIL_BITS == 0, "64-bit GMP limbs required");
static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "unsigned long must be 64-bit");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559);

namespace ppi {

namespace {
using u128 = unsigned __int128;
inline int width(std::uint64_t x) noexcept { return static_cast<int>(std::bit_width(x)); }
}  // namespace

struct BigCount::Impl {
    mpz_t value;
    // Room for 256 bits up front: typical big counts (2^120..2^200) never
    // reallocate.
    Impl() { mpz_init2(value, 256); }
    ~Impl() { mpz_clear(value); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
};

// ---------------------------------------------------------------- lifetime

BigCount::BigCount() noexcept = default;

BigCount::BigCount(std::uint64_t value) noexcept : word_(value) {}

BigCount::BigCount(const BigCount& other) : word_(other.word_) {
    if (other.wide_) {
        mpz_set(acquire()->value, other.big_->value);
        wide_ = true;
    }
}

BigCount::BigCount(BigCount&& other) noexcept
    : word_(other.word_), big_(other.big_), wide_(other.wide_) {
    other.word_ = 0;
    other.big_ = nullptr;
    other.wide_ = false;
}

BigCount& BigCount::operator=(const BigCount& other) {
    if (this == &other) return *this;
    if (other.wide_) {
        mpz_set(acquire()->value, other.big_->value);
        wide_ = true;
    } else {
        word_ = other.word_;
        wide_ = false;
    }
    return *this;
}

BigCount& BigCount::operator=(BigCount&& other) noexcept {
    if (this == &other) return *this;
    // Take the other's storage; leave it zero, holding our old cache.
    Impl* const mine = big_;
    word_ = other.word_;
    big_ = other.big_;
    wide_ = other.wide_;
    other.word_ = 0;
    other.big_ = mine;
    other.wide_ = false;
    return *this;
}

BigCount::~BigCount() { delete big_; }

// ---------------------------------------------------------------- helpers

BigCount::Impl* BigCount::acquire() {
    if (big_ == nullptr) big_ = new Impl();
    return big_;
}

void BigCount::spill(std::uint64_t high, std::uint64_t low) {
    mpz_ptr z = acquire()->value;
    mp_limb_t* limbs = mpz_limbs_write(z, 2);
    limbs[0] = low;
    limbs[1] = high;
    mpz_limbs_finish(z, 2);
    wide_ = true;
}

void BigCount::widen() {
    mpz_set_ui(acquire()->value, word_);
    wide_ = true;
}

// ---------------------------------------------------------------- queries

void BigCount::assign(std::uint64_t value) noexcept {
    word_ = value;
    wide_ = false;  // keep big_ as a cache
}

bool BigCount::is_zero() const noexcept { return !wide_ && word_ == 0; }

bool BigCount::is_small() const noexcept { return !wide_; }

std::uint64_t BigCount::small() const noexcept {
    // Exact when is_small(); otherwise the value modulo 2^64.
    return wide_ ? mpz_getlimbn(big_->value, 0) : word_;
}

int BigCount::bit_length() const noexcept {
    if (wide_) return static_cast<int>(mpz_sizeinbase(big_->value, 2));
    return width(word_);
}

std::string BigCount::to_string() const {
    if (!wide_) return std::to_string(word_);
    std::string text(mpz_sizeinbase(big_->value, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, big_->value);
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool operator==(const BigCount& a, const BigCount& b) noexcept {
    // A wide value is >= 2^64, so representations decide unequal values.
    if (a.wide_ != b.wide_) return false;
    if (!a.wide_) return a.word_ == b.word_;
    return mpz_cmp(a.big_->value, b.big_->value) == 0;
}

// ---------------------------------------------------------------- arithmetic

void BigCount::add_product(const BigCount& factor_a, std::uint64_t factor_b) {
    if (!factor_a.wide_) {
        // Read the factor before touching *this (it may be *this).
        const u128 product = static_cast<u128>(factor_a.word_) * factor_b;
        if (!wide_) {
            // (2^64-1)^2 + (2^64-1) < 2^128: no overflow of the 128-bit sum.
            const u128 sum = product + word_;
            const auto high = static_cast<std::uint64_t>(sum >> 64);
            if (high == 0) {
                word_ = static_cast<std::uint64_t>(sum);
            } else {
                spill(high, static_cast<std::uint64_t>(sum));
            }
            return;
        }
        // Wide += up to 128 bits, in place on the limbs.
        mpz_ptr z = big_->value;
        const auto size = static_cast<mp_size_t>(mpz_size(z));  // >= 2
        mp_limb_t* limbs = mpz_limbs_modify(z, size + 1);
        const mp_limb_t addend[2] = {static_cast<mp_limb_t>(product),
                                     static_cast<mp_limb_t>(product >> 64)};
        limbs[size] = mpn_add(limbs, limbs, size, addend, 2);
        mpz_limbs_finish(z, size + 1);
        return;
    }
    if (factor_b == 0) return;
    if (!wide_) widen();  // factor_a is wide, so it is not *this
    mpz_addmul_ui(big_->value, factor_a.big_->value, factor_b);
}

void BigCount::add(const BigCount& value) {
    if (!value.wide_) {
        if (!wide_) {
            std::uint64_t sum;
            if (!__builtin_add_overflow(word_, value.word_, &sum)) {
                word_ = sum;
            } else {
                spill(1, sum);
            }
            return;
        }
        mpz_add_ui(big_->value, big_->value, value.word_);
        return;
    }
    if (!wide_) {
        const std::uint64_t mine = word_;
        mpz_add_ui(acquire()->value, value.big_->value, mine);
        wide_ = true;
        return;
    }
    mpz_add(big_->value, big_->value, value.big_->value);
}

void BigCount::multiply(std::uint64_t factor) {
    if (!wide_) {
        const u128 product = static_cast<u128>(word_) * factor;
        const auto high = static_cast<std::uint64_t>(product >> 64);
        if (high == 0) {
            word_ = static_cast<std::uint64_t>(product);
        } else {
            spill(high, static_cast<std::uint64_t>(product));
        }
        return;
    }
    if (factor == 0) {
        assign(0);
        return;
    }
    mpz_mul_ui(big_->value, big_->value, factor);
}

void BigCount::divide_exact(std::uint64_t divisor) {
    if (!wide_) {
        word_ /= divisor;
        return;
    }
    if (divisor == 1) return;
    mpz_ptr z = big_->value;
    mpz_divexact_ui(z, z, divisor);
    if (mpz_size(z) <= 1) {  // back in one word: keep the invariant wide => >= 2^64
        word_ = mpz_getlimbn(z, 0);  // 0 when the size is 0
        wide_ = false;
    }
}

// ---------------------------------------------------------------- rounding

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// FLT_MAX + half an ulp = 2^128 - 2^103: from here on (ties included, since
// FLT_MAX has an odd significand) the nearest-even rounding is +infinity.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// 2^e as a double, exact for e in the normal range.
inline double power_of_two(int e) noexcept {
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + e) << 52);
}

// (high:low) / divisor where the quotient fits 64 bits (high < divisor).
inline std::uint64_t divide_128(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) noexcept {
#if defined(__x86_64__)
    std::uint64_t quotient;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return quotient;
#else
    const u128 numerator = (static_cast<u128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(numerator / divisor);
    remainder = low - quotient * divisor;  // mod 2^64, exact since remainder < divisor
    return quotient;
#endif
}

// count / divisor, count given by little-endian limbs (the top one nonzero)
// with bit length bits >= 1, divisor >= 1.
//
// With m = bit_width(divisor) and s = 52 + m - bits, A = floor(count * 2^s)
// has exactly 52 + m <= 116 bits, so Q = floor(A / divisor) lies in
// [2^51, 2^53). Setting Q's low bit when anything was discarded (shifted-out
// bits or a remainder) rounds to odd; Q * 2^-s is then an exact double and
// the hardware's single round-to-nearest-even to float is the correct
// rounding of the exact quotient (53 >= 24 + 2 bits).
template <typename Limb>
float quotient_of_limbs(const Limb* limbs, std::size_t size, int bits,
                        std::uint64_t divisor) noexcept {
    static_assert(sizeof(Limb) == sizeof(std::uint64_t));
    const int m = width(divisor);
    // quotient > 2^(bits-1-m) >= 2^128: certainly infinite.
    if (bits - 1 - m >= 128) return kInfinity;
    const int s = 52 + m - bits;  // in [-76, 115]
    std::uint64_t high, low;
    bool sticky = false;
    if (s >= 0) {
        // bits <= 52 + m - s: the count fits in two limbs.
        const u128 count = (static_cast<u128>(size > 1 ? limbs[1] : 0) << 64) | limbs[0];
        const u128 shifted = count << s;
        high = static_cast<std::uint64_t>(shifted >> 64);
        low = static_cast<std::uint64_t>(shifted);
    } else {
        const int k = -s;  // bits dropped below the window
        const std::size_t index = static_cast<std::size_t>(k) / 64;
        const int shift = k % 64;
        auto limb = [&](std::size_t i) -> std::uint64_t { return i < size ? limbs[i] : 0; };
        u128 window = ((static_cast<u128>(limb(index + 1)) << 64) | limb(index)) >> shift;
        if (shift != 0) window |= static_cast<u128>(limb(index + 2)) << (128 - shift);
        high = static_cast<std::uint64_t>(window >> 64);
        low = static_cast<std::uint64_t>(window);
        if (shift != 0 && (limbs[index] & ((std::uint64_t{1} << shift) - 1)) != 0) sticky = true;
        for (std::size_t i = 0; i < index && !sticky; ++i) sticky = limbs[i] != 0;
    }
    std::uint64_t remainder;
    std::uint64_t q = divide_128(high, low, divisor, remainder);
    if (sticky || remainder != 0) q |= 1;
    const double value = static_cast<double>(q) * power_of_two(-s);  // exact
    if (value >= kFloatOverflow) return kInfinity;
    return static_cast<float>(value);
}

}  // namespace

float quotient_to_float(std::uint64_t count, std::uint64_t divisor) noexcept {
    constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
    if ((count | divisor) < kExactInDouble) {
        // Both exact in double; double rounding is innocuous for division
        // when 53 >= 2 * 24 + 2.
        return static_cast<float>(static_cast<double>(count) / static_cast<double>(divisor));
    }
    if (count == 0) return 0.0f;
    return quotient_of_limbs(&count, 1, width(count), divisor);
}

float quotient_to_float(const BigCount& count, std::uint64_t divisor) {
    if (count.is_small()) return quotient_to_float(count.small(), divisor);
    // A wide value is >= 2^64, so it has at least two limbs.
    const mpz_srcptr z = count.big_->value;
    return quotient_of_limbs(mpz_limbs_read(z), mpz_size(z),
                             static_cast<int>(mpz_sizeinbase(z, 2)), divisor);
}

}  // namespace ppi
