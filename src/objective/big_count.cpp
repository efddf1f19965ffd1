#include "objective/big_count.hpp"

#include <gmp.h>

#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

// The code below moves 64-bit words in and out of GMP limbs.
static_assert(GMP_LIMB_BITS == 64 && GMP_NAIL_BITS == 0, "64-bit GMP limbs required");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559);

namespace ppi {

namespace {
using u128 = unsigned __int128;
inline int width(std::uint64_t x) noexcept { return static_cast<int>(std::bit_width(x)); }
}  // namespace

// Limb storage: a small header followed by `capacity` limbs in the same
// allocation (one indirection from the BigCount). Chosen over an mpz_t after
// measuring (bench/big_count_bench.cpp): add_product at 2^150 ~7.5 ns here
// against ~10.5 ns through mpz_addmul_ui, a 128-bit product into a big value
// ~7.5 against ~11 ns; the mpz entry points re-derive signs, sizes and
// capacity on every call. GMP's mpn kernels still do the limb arithmetic.
struct BigCount::Impl {
    mp_size_t size = 0;      // limbs in use while the owner is wide (>= 2, top limb != 0)
    mp_size_t capacity = 0;  // limbs allocated after the header

    mp_limb_t* limbs() noexcept { return reinterpret_cast<mp_limb_t*>(this + 1); }
    const mp_limb_t* limbs() const noexcept {
        return reinterpret_cast<const mp_limb_t*>(this + 1);
    }

    // Memory comes from GMP's allocator (like all GMP numbers), so
    // mp_set_memory_functions governs and can observe it.
    static std::size_t bytes(mp_size_t capacity) noexcept {
        return sizeof(Impl) + static_cast<std::size_t>(capacity) * sizeof(mp_limb_t);
    }
    static Impl* create(mp_size_t capacity) {
        void* (*allocate)(std::size_t) = nullptr;
        mp_get_memory_functions(&allocate, nullptr, nullptr);
        Impl* impl = new (allocate(bytes(capacity))) Impl;  // GMP allocators never return null
        impl->capacity = capacity;
        return impl;
    }
    static void destroy(Impl* impl) noexcept {
        void (*deallocate)(void*, std::size_t) = nullptr;
        mp_get_memory_functions(nullptr, nullptr, &deallocate);
        deallocate(impl, bytes(impl->capacity));
    }
};
static_assert(sizeof(BigCount::Impl) % alignof(mp_limb_t) == 0);
static_assert(std::is_trivially_destructible_v<BigCount::Impl>);

namespace {

// 256 bits up front: typical big counts (2^120..2^250) never grow.
constexpr mp_size_t kInitialLimbs = 4;

// Room for `need` limbs in big (allocated or grown as needed), preserving
// the first `keep` limbs. Returns the limbs.
mp_limb_t* reserve(BigCount::Impl*& big, mp_size_t need, mp_size_t keep) {
    if (big != nullptr && big->capacity >= need) return big->limbs();
    mp_size_t capacity = big == nullptr ? kInitialLimbs : 2 * big->capacity;
    if (capacity < need) capacity = need;
    BigCount::Impl* grown = BigCount::Impl::create(capacity);
    if (big != nullptr) {
        if (keep > 0) {
            std::memcpy(grown->limbs(), big->limbs(),
                        static_cast<std::size_t>(keep) * sizeof(mp_limb_t));
        }
        grown->size = big->size;
        BigCount::Impl::destroy(big);
    }
    big = grown;
    return grown->limbs();
}

}  // namespace

// ---------------------------------------------------------------- lifetime

BigCount::BigCount(BigCount&& other) noexcept
    : word_(other.word_), big_(other.big_), wide_(other.wide_) {
    other.word_ = 0;
    other.big_ = nullptr;
    other.wide_ = false;
}

BigCount& BigCount::operator=(const BigCount& other) {
    if (this == &other) return *this;
    if (other.wide_) {
        copy_wide(other);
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

void BigCount::copy_wide(const BigCount& other) {
    const mp_size_t n = other.big_->size;
    mp_limb_t* r = reserve(big_, n, 0);
    std::memcpy(r, other.big_->limbs(), static_cast<std::size_t>(n) * sizeof(mp_limb_t));
    big_->size = n;
    wide_ = true;
}

void BigCount::release() noexcept { Impl::destroy(big_); }

void BigCount::spill(std::uint64_t high, std::uint64_t low) {
    mp_limb_t* r = reserve(big_, 2, 0);
    r[0] = low;
    r[1] = high;
    big_->size = 2;
    wide_ = true;
}

// ---------------------------------------------------------------- queries

std::uint64_t BigCount::low_word() const noexcept { return big_->limbs()[0]; }

int BigCount::bit_length() const noexcept {
    if (!wide_) return width(word_);
    const mp_size_t n = big_->size;
    return static_cast<int>(64 * (n - 1)) + width(big_->limbs()[n - 1]);
}

std::string BigCount::to_string() const {
    if (!wide_) return std::to_string(word_);
    mpz_t view;
    const mpz_srcptr z = mpz_roinit_n(view, big_->limbs(), big_->size);
    std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, z);
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool operator==(const BigCount& a, const BigCount& b) noexcept {
    // A wide value is >= 2^64, so representations decide unequal values.
    if (a.wide_ != b.wide_) return false;
    if (!a.wide_) return a.word_ == b.word_;
    const mp_size_t n = a.big_->size;
    return n == b.big_->size && mpn_cmp(a.big_->limbs(), b.big_->limbs(), n) == 0;
}

// ---------------------------------------------------------------- arithmetic
// The *_slow functions take every case the inline fast paths in the header
// do not: a word overflowing, or a wide operand.

void BigCount::add_product_slow(const BigCount& factor_a, std::uint64_t factor_b) {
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
        // wide += up to two limbs
        const mp_size_t n = big_->size;  // >= 2
        mp_limb_t* r = reserve(big_, n + 1, n);
        const mp_limb_t addend[2] = {static_cast<mp_limb_t>(product),
                                     static_cast<mp_limb_t>(product >> 64)};
        const mp_limb_t carry = addend[1] == 0 ? mpn_add_1(r, r, n, addend[0])
                                               : mpn_add(r, r, n, addend, 2);
        r[n] = carry;
        big_->size = n + (carry != 0);
        return;
    }
    if (factor_b == 0) return;
    if (&factor_a == this) {  // x += x * b, i.e. x *= b + 1
        if (factor_b != std::numeric_limits<std::uint64_t>::max()) {
            multiply_slow(factor_b + 1);
        } else {  // x * 2^64: shift up one limb
            const mp_size_t n = big_->size;
            mp_limb_t* r = reserve(big_, n + 1, n);
            std::memmove(r + 1, r, static_cast<std::size_t>(n) * sizeof(mp_limb_t));
            r[0] = 0;
            big_->size = n + 1;
        }
        return;
    }
    const mp_size_t xn = factor_a.big_->size;
    const mp_limb_t* x = factor_a.big_->limbs();
    if (!wide_) {  // word + x * b
        mp_limb_t* r = reserve(big_, xn + 1, 0);
        r[xn] = mpn_mul_1(r, x, xn, factor_b);
        mpn_add_1(r, r, xn + 1, word_);  // no carry out: the sum fits xn + 1 limbs
        big_->size = r[xn] != 0 ? xn + 1 : xn;
        wide_ = true;
        return;
    }
    const mp_size_t n = big_->size;
    const mp_size_t m = n > xn ? n : xn;
    mp_limb_t* r = reserve(big_, m + 1, n);
    for (mp_size_t i = n; i < xn; ++i) r[i] = 0;
    mp_limb_t carry = mpn_addmul_1(r, x, xn, factor_b);
    if (m > xn && carry != 0) carry = mpn_add_1(r + xn, r + xn, m - xn, carry);
    r[m] = carry;
    big_->size = m + (carry != 0);
}

void BigCount::add_slow(const BigCount& value) {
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
        const mp_size_t n = big_->size;
        mp_limb_t* r = reserve(big_, n + 1, n);
        const mp_limb_t carry = mpn_add_1(r, r, n, value.word_);
        r[n] = carry;
        big_->size = n + static_cast<mp_size_t>(carry);
        return;
    }
    const mp_size_t xn = value.big_->size;
    if (!wide_) {
        mp_limb_t* r = reserve(big_, xn + 1, 0);
        const mp_limb_t* x = value.big_->limbs();
        const mp_limb_t carry = mpn_add_1(r, x, xn, word_);
        r[xn] = carry;
        big_->size = xn + static_cast<mp_size_t>(carry);
        wide_ = true;
        return;
    }
    const mp_size_t n = big_->size;
    const mp_size_t m = n > xn ? n : xn;
    mp_limb_t* r = reserve(big_, m + 1, n);
    const mp_limb_t* x = value.big_->limbs();  // after reserve: value may be *this
    // In-place (identical) operands are allowed by the mpn functions.
    const mp_limb_t carry = n >= xn ? mpn_add(r, r, n, x, xn) : mpn_add(r, x, xn, r, n);
    r[m] = carry;
    big_->size = m + static_cast<mp_size_t>(carry);
}

void BigCount::multiply_slow(std::uint64_t factor) {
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
    const mp_size_t n = big_->size;
    mp_limb_t* r = reserve(big_, n + 1, n);
    const mp_limb_t carry = mpn_mul_1(r, r, n, factor);
    r[n] = carry;
    big_->size = n + (carry != 0);
}

void BigCount::divide_exact_slow(std::uint64_t divisor) {
    if (!wide_) {
        word_ /= divisor;
        return;
    }
    if (divisor == 1) return;
    mp_limb_t* r = big_->limbs();
    mp_size_t n = big_->size;
    mpn_divexact_1(r, r, n, divisor);
    while (n > 0 && r[n - 1] == 0) --n;
    if (n <= 1) {  // back in one word (the invariant: wide => >= 2^64)
        word_ = n == 1 ? r[0] : 0;
        wide_ = false;
    } else {
        big_->size = n;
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
    return quotient_of_limbs(count.big_->limbs(), static_cast<std::size_t>(count.big_->size),
                             count.bit_length(), divisor);
}

}  // namespace ppi
