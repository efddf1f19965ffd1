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
    // Representation: while !wide_ the value is word_; when wide_ it is
    // big_->value and is always >= 2^64 (so is_small() == !wide_ exactly).
    // big_ may stay allocated while !wide_: it is a cache that lets a reused
    // object (assign(), shrinking divide_exact()) go big again without
    // allocating. Nothing allocates while the value fits one word.
    Impl* acquire();                          // big_, allocated if needed
    void spill(std::uint64_t high, std::uint64_t low);  // high:low >= 2^64
    void widen();                             // copy word_ into big_, set wide_

    std::uint64_t word_ = 0;  // the value while !wide_
    Impl* big_ = nullptr;     // arbitrary-precision storage (GMP mpz), cached
    bool wide_ = false;       // the value lives in big_ (and is >= 2^64)
};

// count / divisor (divisor >= 1) rounded once to the nearest single-precision
// value, ties to even; +infinity when it lies beyond the float range.
float quotient_to_float(const BigCount& count, std::uint64_t divisor);
float quotient_to_float(std::uint64_t count, std::uint64_t divisor) noexcept;

}  // namespace ppi
