// Exact non-negative integers of any size, for the common-term count of a
// member list: a sum over shared terms of products of multiplicities.
// Machine words while they suffice, arbitrary precision beyond; never saturates.
#pragma once

#include <cstdint>
#include <string>

namespace ppi {

class BigCount {
public:
    BigCount() noexcept;
    explicit BigCount(std::uint64_t value) noexcept;
    BigCount(const BigCount& other);
    BigCount(BigCount&& other) noexcept;
    BigCount& operator=(const BigCount& other);
    BigCount& operator=(BigCount&& other) noexcept;
    ~BigCount();

    void assign(std::uint64_t value) noexcept;
    bool is_zero() const noexcept;
    // True while the value fits one machine word; small() is then exact.
    bool is_small() const noexcept;
    std::uint64_t small() const noexcept;

    // this += factor_a * factor_b (the fused step of a sum of products).
    void add_product(const BigCount& factor_a, std::uint64_t factor_b);
    // this += value
    void add(const BigCount& value);
    // this *= factor
    void multiply(std::uint64_t factor);
    // this /= divisor, where divisor (>= 1) divides this exactly.
    void divide_exact(std::uint64_t divisor);

    // Number of significant bits (0 for zero).
    int bit_length() const noexcept;
    std::string to_string() const;  // decimal

    friend bool operator==(const BigCount& a, const BigCount& b) noexcept;
    friend float quotient_to_float(const BigCount& count, std::uint64_t divisor);

    struct Impl;

private:
    // Representation: while !wide_ the value is word_; when wide_ it is held
    // in big_ (little-endian 64-bit limbs) and is always >= 2^64, so
    // is_small() == !wide_ exactly. big_ may stay allocated while !wide_: it
    // is a cache that lets a reused object (assign(), shrinking
    // divide_exact()) go big again without allocating. Nothing allocates
    // while the value fits one word; the word-sized cases are inline below.
    void add_product_slow(const BigCount& factor_a, std::uint64_t factor_b);
    void add_slow(const BigCount& value);
    void multiply_slow(std::uint64_t factor);
    void divide_exact_slow(std::uint64_t divisor);
    void spill(std::uint64_t high, std::uint64_t low);  // high:low >= 2^64
    void copy_wide(const BigCount& other);
    void release() noexcept;
    std::uint64_t low_word() const noexcept;

    std::uint64_t word_ = 0;  // the value while !wide_
    Impl* big_ = nullptr;     // limb storage, kept as a cache when !wide_
    bool wide_ = false;       // the value lives in big_ (and is >= 2^64)
};

// ---- inline word-sized fast paths (the overwhelmingly common case)

inline BigCount::BigCount() noexcept = default;
inline BigCount::BigCount(std::uint64_t value) noexcept : word_(value) {}
inline BigCount::BigCount(const BigCount& other) : word_(other.word_) {
    if (other.wide_) copy_wide(other);
}
inline BigCount::~BigCount() {
    if (big_ != nullptr) release();
}

inline void BigCount::assign(std::uint64_t value) noexcept {
    word_ = value;
    wide_ = false;  // keeps big_ as a cache
}
inline bool BigCount::is_zero() const noexcept { return !wide_ && word_ == 0; }
inline bool BigCount::is_small() const noexcept { return !wide_; }
// Exact when is_small(); otherwise the value modulo 2^64.
inline std::uint64_t BigCount::small() const noexcept { return wide_ ? low_word() : word_; }

inline void BigCount::add_product(const BigCount& factor_a, std::uint64_t factor_b) {
    std::uint64_t product, sum;
    if (!wide_ && !factor_a.wide_ && !__builtin_mul_overflow(factor_a.word_, factor_b, &product) &&
        !__builtin_add_overflow(word_, product, &sum)) {
        word_ = sum;
        return;
    }
    add_product_slow(factor_a, factor_b);
}
inline void BigCount::add(const BigCount& value) {
    std::uint64_t sum;
    if (!wide_ && !value.wide_ && !__builtin_add_overflow(word_, value.word_, &sum)) {
        word_ = sum;
        return;
    }
    add_slow(value);
}
inline void BigCount::multiply(std::uint64_t factor) {
    std::uint64_t product;
    if (!wide_ && !__builtin_mul_overflow(word_, factor, &product)) {
        word_ = product;
        return;
    }
    multiply_slow(factor);
}
inline void BigCount::divide_exact(std::uint64_t divisor) {
    if (!wide_) {
        word_ /= divisor;
        return;
    }
    divide_exact_slow(divisor);
}

// count / divisor (divisor >= 1) rounded once to the nearest single-precision
// value, ties to even; +infinity when it lies beyond the float range.
float quotient_to_float(const BigCount& count, std::uint64_t divisor);
float quotient_to_float(std::uint64_t count, std::uint64_t divisor) noexcept;

}  // namespace ppi
