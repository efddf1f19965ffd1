// BigCount and quotient_to_float against GMP's C++ interface as an
// independent oracle.
#include "objective/big_count.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using ppi::BigCount;
using ppi::quotient_to_float;
using u64 = std::uint64_t;

// Expected result of every quotient at or above the float overflow threshold, and the upper stop
// of the oracle's candidate search.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr u64 kMax64 = std::numeric_limits<u64>::max();

// Exact 2^e as a GMP integer; the tests use it for word boundaries such as 2^64, where a BigCount
// stops fitting one word, and for the float overflow threshold.
mpz_class pow2(unsigned long e) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, e);
    return r;
}

// Imports v as one 64-bit word (order -1, native endianness, no nail bits), so all 64 bits arrive
// whatever the width of the unsigned long that the mpz_class constructors take.
mpz_class mpz_of(u64 v) {
    mpz_class r;
    mpz_import(r.get_mpz_t(), 1, -1, sizeof v, 0, 0, &v);
    return r;
}

// Exports v into a single word. For zero, mpz_export writes nothing, which is why r starts at 0. A
// value of 2^64 or more would need more words than r holds, so callers check the bound first.
u64 u64_of(const mpz_class& v) {  // v < 2^64
    u64 r = 0;
    mpz_export(&r, nullptr, -1, sizeof r, 0, 0, v.get_mpz_t());
    return r;
}

// Builds a BigCount of the value from 32-bit chunks (multiply/add).
BigCount big_of(const mpz_class& v) {
    // Splits v into 32-bit chunks, least significant first, then rebuilds it from the top down as
    // r = r * 2^32 + chunk. For v = 2^32 + 5 the chunks are 5 and 1: r becomes 0 * 2^32 + 1 = 1,
    // then 1 * 2^32 + 5. Zero gives no chunks and stays the default value. Going through multiply
    // and add gives a second construction path, so equality is also tested across different
    // operation histories.
    std::vector<u64> chunks;
    for (mpz_class rest = v; rest != 0; rest >>= 32) chunks.push_back(u64_of(rest & 0xffffffffu));
    BigCount r;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        r.multiply(u64{1} << 32);
        r.add(BigCount(*it));
    }
    return r;
}

// Everything observable about x must match ref.
::testing::AssertionResult same(const BigCount& x, const mpz_class& ref) {
    // The expected is_small is exactly "below 2^64". mpz_sizeinbase reports 1 for zero, so zero is
    // mapped to bit length 0 by hand.
    const bool fits = ref < pow2(64);
    const int bits = ref == 0 ? 0 : static_cast<int>(mpz_sizeinbase(ref.get_mpz_t(), 2));
    // The decimal string covers the whole value. The checks after it cover the cheaper accessors,
    // which could disagree with it.
    if (x.to_string() != ref.get_str())
        return ::testing::AssertionFailure() << x.to_string() << " != " << ref.get_str();
    if (x.bit_length() != bits)
        return ::testing::AssertionFailure() << "bit_length " << x.bit_length() << " != " << bits;
    if (x.is_small() != fits) return ::testing::AssertionFailure() << "is_small wrong for " << ref;
    // small() is read only when the value fits one word.
    if (fits && x.small() != u64_of(ref)) return ::testing::AssertionFailure() << "small() wrong";
    if (x.is_zero() != (ref == 0)) return ::testing::AssertionFailure() << "is_zero wrong";
    return ::testing::AssertionSuccess();
}

// ------------------------------------------------------------ BigCount

TEST(BigCount, BasicsAndBoundary) {
    BigCount x;
    EXPECT_TRUE(same(x, 0));
    // kMax64 is the last value that fits one word, so the add below is the first carry out of it.
    x.assign(kMax64);
    EXPECT_TRUE(same(x, mpz_of(kMax64)));
    x.add(BigCount(1));  // 2^64: spills
    EXPECT_TRUE(same(x, pow2(64)));
    x.divide_exact(2);  // 2^63: back in one word
    EXPECT_TRUE(same(x, pow2(63)));
    // Equality must hold between a value that came back down from two words and one built small
    // from the start.
    EXPECT_EQ(x, BigCount(u64{1} << 63));

    BigCount y(kMax64);
    y.add_product(BigCount(kMax64), kMax64);  // (2^64-1) * 2^64
    // With M = 2^64 - 1, M + M * M = M * (M + 1) = M * 2^64. The low word ends up zero and the
    // high word holds M.
    EXPECT_TRUE(same(y, mpz_of(kMax64) * pow2(64)));
    // Multiplying a two-word value by zero must give a value equal to the default-constructed
    // zero.
    y.multiply(0);
    EXPECT_TRUE(same(y, 0));
    EXPECT_EQ(y, BigCount());

    BigCount p(3);
    // 3^101 is about 160.1 bits, so it needs 161 bits, that is three words, and crosses both word
    // boundaries on the way up.
    for (int i = 0; i < 100; ++i) p.multiply(3);  // 3^101
    mpz_class p_ref;
    mpz_ui_pow_ui(p_ref.get_mpz_t(), 3, 101);
    EXPECT_TRUE(same(p, p_ref));
    EXPECT_EQ(p, big_of(p_ref));
    // p_ref + 1 differs only in the lowest bit, so equality must compare the words themselves, not
    // only the length.
    EXPECT_FALSE(p == big_of(p_ref + 1));
    EXPECT_FALSE(p == big_of(p_ref + pow2(192)));  // same low limbs, longer
    // Exact division undoes the hundred multiplications and brings the value back to one word.
    for (int i = 0; i < 100; ++i) p.divide_exact(3);
    EXPECT_TRUE(same(p, 3));
    EXPECT_EQ(p, BigCount(3));
}

TEST(BigCount, CopyMoveAssign) {
    // 2^150 + 12345 needs three words, so the copies and moves below exercise big storage.
    const mpz_class v = pow2(150) + 12345;
    BigCount a = big_of(v);
    // The copy must own its storage: the change to b below must leave a untouched.
    BigCount b(a);
    EXPECT_TRUE(same(b, v));
    b.add(BigCount(1));  // independent of a
    EXPECT_TRUE(same(a, v));
    EXPECT_TRUE(same(b, v + 1));
    BigCount c(7);
    c = a;  // small <- big
    EXPECT_TRUE(same(c, v));
    c = BigCount(9);  // big <- small (move)
    EXPECT_TRUE(same(c, 9));
    c = c;  // self-assignment
    EXPECT_TRUE(same(c, 9));
    BigCount d(std::move(b));
    EXPECT_TRUE(same(d, v + 1));
    EXPECT_TRUE(same(b, 0));  // moved-from is zero and reusable
    // The moved-from value serves as the target of an add: 0 + (v + 1) * 2.
    b.add_product(d, 2);
    EXPECT_TRUE(same(b, 2 * (v + 1)));
    // A move into a target that already holds big storage; afterwards d must again read as zero.
    a = std::move(d);
    EXPECT_TRUE(same(a, v + 1));
    EXPECT_TRUE(same(d, 0));
    d.add_product(a, 3);
    EXPECT_TRUE(same(d, 3 * (v + 1)));
    a.assign(5);  // reuse after being big
    EXPECT_TRUE(same(a, 5));
    EXPECT_EQ(a, BigCount(5));
}

// Random 64-bit operands concentrated where the bugs live.
u64 random_operand(std::mt19937_64& rng) {
    // Cases 4 and 5 fall to the default, so a third of the operands are plain random words. The
    // rest are 0 to 16, the top 17 values, single powers of two, or random words cut by a random
    // shift, which reaches every width.
    switch (rng() % 6) {
        case 0: return rng() % 17;
        case 1: return kMax64 - rng() % 17;
        case 2: return u64{1} << (rng() % 64);
        case 3: return rng() >> (rng() % 64);
        default: return rng();
    }
}

// Random sequences of operations on a few registers (so that operands alias
// the target), compared with mpz_class after every step.
TEST(BigCount, RandomSequencesMatchGmp) {
    // A fixed seed replays the same sequences on every run, so a failure's sequence and step
    // numbers stay reproducible.
    std::mt19937_64 rng(20240601);
    // With three registers, i and j coincide a third of the time, so operands often alias their
    // target.
    constexpr int kRegisters = 3;
    long up_crossings = 0, down_crossings = 0, aliased = 0;
    for (int sequence = 0; sequence < 20000; ++sequence) {
        BigCount reg[kRegisters];
        mpz_class ref[kRegisters];
        // Each sequence runs 5 to 44 steps, starting from three zero registers.
        const int steps = 5 + static_cast<int>(rng() % 40);
        for (int step = 0; step < steps; ++step) {
            const int i = static_cast<int>(rng() % kRegisters);
            const int j = static_cast<int>(rng() % kRegisters);
            // Read before the operation, so the crossing counters below see this step's own
            // transition.
            const bool was_small = reg[i].is_small();
            const u64 v = random_operand(rng);
            // Of the nine outcomes, add_product and exact division get two each and the other
            // operations one each.
            switch (rng() % 9) {
                case 0:
                case 1:
                    reg[i].add_product(reg[j], v);
                    ref[i] += ref[j] * mpz_of(v);
                    aliased += i == j;
                    break;
                case 2:
                    reg[i].add(reg[j]);
                    ref[i] += ref[j];
                    break;
                case 3:
                    reg[i].add(BigCount(v));
                    ref[i] += mpz_of(v);
                    break;
                case 4:
                    reg[i].multiply(v);
                    ref[i] *= mpz_of(v);
                    break;
                case 5:
                case 6: {  // make divisible by v, then divide
                    // A zero operand becomes divisor 1. The register is first raised to the next
                    // multiple of d, which keeps divide_exact exact. For example, 10 with d = 4
                    // has remainder 2, so 2 is added to give 12, and 12 / 4 = 3.
                    const u64 d = v == 0 ? 1 : v;
                    const mpz_class r = ref[i] % mpz_of(d);
                    if (r != 0) {
                        reg[i].add(BigCount(d - u64_of(r)));
                        ref[i] += mpz_of(d) - r;
                    }
                    reg[i].divide_exact(d);
                    ref[i] /= mpz_of(d);
                    break;
                }
                case 7:
                    // Copy assignment, which is self-assignment when i equals j.
                    reg[i] = reg[j];
                    ref[i] = ref[j];
                    break;
                default:
                    // About a third of these steps assign a word, a third move in a copy of
                    // another register, and a third load a value just below a multiple of 2^64.
                    if (rng() % 3 == 0) {
                        reg[i].assign(v);
                        ref[i] = mpz_of(v);
                    } else if (rng() % 2 == 0) {
                        // Moving from a copy leaves reg[j] intact and keeps a self-move out of the
                        // test when i equals j.
                        BigCount tmp(reg[j]);
                        reg[i] = std::move(tmp);
                        ref[i] = ref[j];
                    } else {  // next to a limb boundary: carries ripple through all-ones limbs
                        // 2^64, 2^128, 2^192 or 2^256, minus 0, 1 or 2.
                        ref[i] = pow2(64 * (1 + rng() % 4)) - rng() % 3;
                        reg[i] = big_of(ref[i]);
                    }
                    break;
            }
            up_crossings += was_small && !reg[i].is_small();
            down_crossings += !was_small && reg[i].is_small();
            // Checked after every step, so a failure names the first wrong operation.
            ASSERT_TRUE(same(reg[i], ref[i])) << "sequence " << sequence << " step " << step;
            if (ref[i] > pow2(600)) {  // keep sizes realistic
                reg[i].assign(0);
                ref[i] = 0;
            }
        }
        // At the end, equality must agree with GMP for every pair of registers and against the
        // same value rebuilt through big_of.
        for (int k = 0; k < kRegisters; ++k) {
            ASSERT_TRUE(same(reg[k], ref[k]));
            for (int l = 0; l < kRegisters; ++l)
                ASSERT_EQ(reg[k] == reg[l], ref[k] == ref[l]);
            ASSERT_EQ(reg[k], big_of(ref[k]));  // equality across construction paths
        }
    }
    // The boundary must really be crossed often, in both directions.
    EXPECT_GT(up_crossings, 10000);
    EXPECT_GT(down_crossings, 5000);
    // The aliased count covers add_product only, the one operation here that takes another
    // register and a factor.
    EXPECT_GT(aliased, 5000);
}

// BigCount takes its limb storage from GMP's allocator, so counting GMP
// allocations (and reallocations) sees it.
class CountGmpAllocations {
public:
    // Saves GMP's current allocator and resets the count. It then installs wrappers that count
    // each allocation and reallocation before passing it on; frees pass through uncounted. The
    // wrappers are captureless lambdas, which convert to the plain function pointers GMP takes, so
    // the count and the saved functions must be static.
    CountGmpAllocations() {
        mp_get_memory_functions(&alloc_, &realloc_, &free_);
        count_ = 0;
        mp_set_memory_functions([](size_t n) { return ++count_, alloc_(n); },
                                [](void* p, size_t o, size_t n) { return ++count_, realloc_(p, o, n); },
                                free_);
    }
    // Restores the saved functions, so counting ends with the scope.
    ~CountGmpAllocations() { mp_set_memory_functions(alloc_, realloc_, free_); }
    long count() const { return count_; }

private:
    // Static because the captureless wrappers cannot reach an instance.
    static inline long count_ = 0;
    static inline void* (*alloc_)(size_t) = nullptr;
    static inline void* (*realloc_)(void*, size_t, size_t) = nullptr;
    static inline void (*free_)(void*, size_t) = nullptr;
};

TEST(BigCount, HotPathsDoNotAllocateOnceWarm) {
    BigCount big_factor(1);
    // Five multiplications by 2^30 give 2^150, a three-word factor.
    for (int i = 0; i < 5; ++i) big_factor.multiply(u64{1} << 30);  // 2^150
    BigCount acc, product, small;
    // Each pass adds a small product and a big product to acc. It then rebuilds product as (2^30 +
    // m)^5, which passes 2^64 during the multiplications, and adds it to acc.
    auto run = [&] {
        acc.assign(0);
        for (u64 m = 1; m <= 1000; ++m) {
            acc.add_product(BigCount(m), m);  // small
            acc.add_product(big_factor, m);   // big
            product.assign(1);
            for (int k = 0; k < 5; ++k) product.multiply((u64{1} << 30) + m);
            acc.add(product);
        }
    };
    {
        CountGmpAllocations first;
        // A count of exactly two means acc and product each take storage once and keep it, with no
        // reallocation as they grow during the pass.
        run();
        EXPECT_EQ(first.count(), 2);  // the first spill of acc and of product
    }
    {
        CountGmpAllocations reused;  // assign() kept the storage
        run();
        // small receives the sum of m * m for m up to 1000, which is 1000 * 1001 * 2001 / 6 =
        // 333,833,500. That stays one word, so no allocation is expected.
        for (u64 m = 1; m <= 1000; ++m) small.add_product(BigCount(m), m);
        EXPECT_EQ(reused.count(), 0);
    }
    EXPECT_TRUE(small.is_small());
}

// ------------------------------------------------------------ quotient_to_float

// Independent oracle: nearest float by exact rational comparison of the
// candidates around a first approximation; ties to the even significand.
float oracle_quotient(const mpz_class& count, u64 divisor) {
    // Zero returns at once, before the rational is built.
    if (count == 0) return 0.0f;
    mpq_class q(count, mpz_of(divisor));
    // GMP requires an mpq_class built from a numerator and a denominator to be canonicalized
    // before arithmetic; this also cancels common factors.
    q.canonicalize();
    // FLT_MAX is 2^128 - 2^104, and half its ulp is 2^103. From FLT_MAX plus half an ulp onward,
    // round-to-nearest gives infinity. The exact tie goes there too, because FLT_MAX's significand
    // is odd.
    const mpq_class overflow = mpq_class(pow2(128) - pow2(103));
    if (q >= overflow) return kInf;
    // The double approximation, rounded again to float, can land an ulp away from the right float,
    // so the exact search around it settles the answer.
    const float guess = static_cast<float>(q.get_d());
    float lo = guess, hi = guess;
    // Two steps each way give a window of five candidates: lo, three between, and hi.
    for (int k = 0; k < 2; ++k) {
        lo = std::nextafter(lo, 0.0f);
        hi = std::nextafter(hi, kInf);
    }
    float best = lo;
    mpq_class best_error = abs(q - mpq_class(static_cast<double>(lo)));
    // Candidates are visited in increasing order, with infinity excluded. A candidate replaces the
    // best when it is strictly nearer, or equally near with an even significand, so of two tied
    // neighbours the even one wins.
    for (float c = std::nextafter(lo, kInf); c <= hi && c != kInf; c = std::nextafter(c, kInf)) {
        const mpq_class error = abs(q - mpq_class(static_cast<double>(c)));
        // The lowest bit of a float's bit pattern is the lowest bit of its significand.
        const bool even = (std::bit_cast<std::uint32_t>(c) & 1) == 0;
        if (error < best_error || (error == best_error && even)) {
            best = c;
            best_error = error;
        }
    }
    // The answer must not sit at the edge of the searched window.
    EXPECT_TRUE(best != lo && best != hi) << count << "/" << divisor;
    return best;
}

// One table row: an exact numerator, a 64-bit divisor, and the correctly rounded float.
struct QuotientCase {
    mpz_class count;
    u64 divisor;
    float expected;
};

TEST(QuotientToFloat, HandDerivedTable) {
    // Floats above 2^24 are 2 apart, so 2^24 + 1 is an exact tie and rounds to the even 2^24. 2^24
    // + 3 ties between 2^24 + 2, which has an odd significand, and 2^24 + 4, so it rounds up.
    const mpz_class tie24 = pow2(24) + 1;                 // halfway: 2^24 | 2^24+2
    const mpz_class tie24_up = pow2(24) + 3;              // halfway: 2^24+2 | 2^24+4
    // The largest finite float: 24 one bits moved to the top of the range.
    const mpz_class flt_max = (pow2(24) - 1) * pow2(104);
    const mpz_class overflow = (pow2(25) - 1) * pow2(103);  // FLT_MAX + half ulp
    // An odd divisor near 2^63, which gives exact ties through a divisor that is not a power of
    // two.
    const u64 odd = (u64{1} << 63) - 25;
    const u64 two63 = u64{1} << 63;
    // Shifted ties work the same way. (2^24 + 1) * 2^39 / 2^63 = 1 + 2^-24, which is half an ulp
    // above 1 and rounds to 1. Adding 1 to the count leaves a sticky remainder, which rounds up to
    // 1 + 2^-23.
    const std::vector<QuotientCase> cases = {
        {0, 1, 0.0f},
        {0, two63, 0.0f},
        {1, 1, 1.0f},
        {1, 3, 0x1.555556p-2f},
        {2, 9, 0x1.c71c72p-3f},
        {mpz_class(3) << 40, 3, 0x1p40f},
        {1, two63, 0x1p-63f},
        {1, kMax64, 0x1p-64f},
        {mpz_of(kMax64), two63, 2.0f},         // 2 - 2^-63
        {mpz_of(kMax64), kMax64, 1.0f},
        {mpz_of(kMax64), 1, 0x1p64f},
        {pow2(64), 1, 0x1p64f},
        // ties to even, both directions, with word-sized and big counts
        {tie24, 1, 0x1p24f},
        {tie24_up, 1, 0x1.000004p24f},
        {tie24 << 39, two63, 1.0f},
        {tie24_up << 39, two63, 0x1.000004p0f},
        {(tie24 << 39) + 1, two63, 0x1.000002p0f},
        {(tie24_up << 39) - 1, two63, 0x1.000002p0f},
        {tie24 << 40, 1, 0x1p64f},
        {tie24_up << 40, 1, 0x1.000004p64f},
        {tie24 * odd, odd, 0x1p24f},
        {tie24 * odd + 1, odd, 0x1.000002p24f},
        {tie24 * odd - 1, odd, 0x1p24f},
        {tie24_up * odd - 1, odd, 0x1.000002p24f},
        {tie24 << 100, 1, 0x1p124f},
        {(tie24 << 100) + 1, 1, 0x1.000002p124f},  // only the sticky bit decides
        {(tie24_up << 100) - 1, 1, 0x1.000002p124f},
        // the overflow boundary
        {flt_max, 1, std::numeric_limits<float>::max()},
        {overflow - 1, 1, std::numeric_limits<float>::max()},
        {overflow, 1, kInf},
        {overflow + 1, 1, kInf},
        {overflow * 3 - 1, 3, std::numeric_limits<float>::max()},
        {overflow * 3, 3, kInf},
        {overflow * two63 - 1, two63, std::numeric_limits<float>::max()},
        {overflow * two63, two63, kInf},
        {pow2(128), 1, kInf},
        {pow2(128), 2, 0x1p127f},
        {pow2(129), 2, kInf},
        {pow2(190), two63, 0x1p127f},
        {pow2(191), two63, kInf},
        {pow2(1000), kMax64, kInf},
        // huge numerators
        {pow2(150), 3, kInf},
        {pow2(150), u64{3} << 40, 0x1.555556p108f},
        {pow2(150) - 1, 1, kInf},
        {pow2(120) * 2, 9, 0x1.c71c72p117f},
    };
    // Each row is checked through the BigCount overload and through the oracle. It is also checked
    // through the 64-bit overload when the count fits one word.
    for (const auto& c : cases) {
        const BigCount count = big_of(c.count);
        EXPECT_EQ(quotient_to_float(count, c.divisor), c.expected) << c.count << "/" << c.divisor;
        EXPECT_EQ(oracle_quotient(c.count, c.divisor), c.expected) << c.count << "/" << c.divisor;
        if (c.count < pow2(64)) {
            EXPECT_EQ(quotient_to_float(u64_of(c.count), c.divisor), c.expected)
                << c.count << "/" << c.divisor;
        }
    }
}

TEST(QuotientToFloat, RandomAgainstExactOracle) {
    std::mt19937_64 rng(77);
    gmp_randclass gmp_rng(gmp_randinit_default);
    gmp_rng.seed(77);
    // Draws a divisor of exactly 1 to max_bits bits. The top bit is set and the lower bits are
    // random, so the result is never zero; for 3 bits it lies in 4..7.
    auto random_divisor = [&](unsigned max_bits) {
        const unsigned bits = 1 + static_cast<unsigned>(rng() % max_bits);
        const u64 top = u64{1} << (bits - 1);
        return top | (rng() & (top - 1));
    };
    // The exact oracle sets the expected value, and both overloads must match it.
    auto check = [&](const mpz_class& count, u64 divisor) {
        const float expected = oracle_quotient(count, divisor);
        ASSERT_EQ(quotient_to_float(big_of(count), divisor), expected) << count << "/" << divisor;
        if (count < pow2(64)) {
            ASSERT_EQ(quotient_to_float(u64_of(count), divisor), expected) << count << "/" << divisor;
        }
    };
    for (int n = 0; n < 40000; ++n) {
        // Uniform-ish: random sizes up to ~2^200 over random divisors.
        const mpz_class count = gmp_rng.get_z_bits(1 + rng() % 200);
        check(count, random_divisor(64));
        // Word-sized counts, both overloads.
        check(mpz_of(rng() >> (rng() % 64)), random_divisor(64));
    }
    for (int n = 0; n < 20000; ++n) {
        // Exact halfway points M * 2^e (M odd, 25 bits) and their neighbours.
        const u64 m = (u64{1} << 24) | (rng() & ((u64{1} << 24) - 1)) | 1;
        const int e = static_cast<int>(rng() % 170) - 60;  // quotient 2^-36 .. 2^134
        mpz_class count;
        u64 divisor;
        // For e of 0 or more, the count is m * divisor * 2^e, so the quotient is exactly m * 2^e.
        if (e >= 0) {
            divisor = random_divisor(64);
            count = mpz_of(m) * mpz_of(divisor) * pow2(static_cast<unsigned long>(e));
        } else {
            // For negative e, the divisor carries the 2^-e. d0 has at most 64 + e bits, so d0
            // shifted by -e still fits 64 bits; for e = -10, d0 has at most 54 bits.
            const u64 d0 = random_divisor(static_cast<unsigned>(64 + e));
            divisor = d0 << -e;
            count = mpz_of(m) * mpz_of(d0);
        }
        check(count, divisor);
        // One above and one below the tie: only the sticky remainder decides the direction.
        check(count + 1, divisor);
        check(count - 1, divisor);
    }
}

}  // namespace
