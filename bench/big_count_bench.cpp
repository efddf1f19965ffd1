// BigCount hot paths and quotient_to_float. Each benchmark processes a batch
// of kBatch operations per iteration; items_per_second is per operation.
#include "objective/big_count.hpp"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using ppi::BigCount;
using u64 = std::uint64_t;

constexpr int kBatch = 1024;

std::vector<u64> random_words(u64 lo, u64 hi, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<u64> dist(lo, hi);
    std::vector<u64> v(kBatch);
    for (auto& x : v) x = dist(rng);
    return v;
}

BigCount power_of_two(int e) {
    BigCount x(1);
    for (int i = 0; i < e; ++i) x.multiply(2);
    return x;
}

// acc += a * b with word-sized a, b and sum (the common case).
void BM_AddProduct_Small(benchmark::State& state) {
    const auto a = random_words(1, 1000, 1);
    const auto b = random_words(1, 64, 2);
    std::vector<BigCount> factors(a.begin(), a.end());
    BigCount acc;
    for (auto _ : state) {
        acc.assign(0);
        for (int i = 0; i < kBatch; ++i) acc.add_product(factors[i], b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_AddProduct_Small);

// Reference: the same loop on a plain uint64.
void BM_AddProduct_RawU64(benchmark::State& state) {
    const auto a = random_words(1, 1000, 1);
    const auto b = random_words(1, 64, 2);
    for (auto _ : state) {
        u64 acc = 0;
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(acc += a[i] * b[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_AddProduct_RawU64);

// acc += a * b with a ~ 2^150 (big accumulator, big factor).
void BM_AddProduct_Big150(benchmark::State& state) {
    const BigCount a = [] {
        BigCount x = power_of_two(150);
        x.add(BigCount(0x123456789abcdefULL));
        return x;
    }();
    const auto b = random_words(1, 64, 3);
    BigCount acc;
    for (auto _ : state) {
        acc.assign(0);  // reused: keeps its storage
        for (int i = 0; i < kBatch; ++i) acc.add_product(a, b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_AddProduct_Big150);

// big acc (~2^150) += word * word (128-bit product into limbs).
void BM_AddProduct_WordsIntoBig(benchmark::State& state) {
    const auto a = random_words(u64{1} << 62, ~u64{0}, 4);
    const auto b = random_words(u64{1} << 62, ~u64{0}, 5);
    std::vector<BigCount> factors(a.begin(), a.end());
    const BigCount start = power_of_two(150);
    BigCount acc;
    for (auto _ : state) {
        acc = start;
        for (int i = 0; i < kBatch; ++i) acc.add_product(factors[i], b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_AddProduct_WordsIntoBig);

// The real pattern: per shared term, a product of 30 multiplicities
// (reaching ~2^150) added to the total. One item = one multiply.
void BM_ProductOfMultiplicities(benchmark::State& state) {
    const auto m = random_words(16, 48, 6);
    BigCount product, total;
    for (auto _ : state) {
        total.assign(0);
        for (int t = 0; t < kBatch; t += 32) {
            product.assign(m[t]);
            for (int k = 1; k < 30; ++k) product.multiply(m[t + k]);
            total.add(product);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * (kBatch / 32) * 30);
}
BENCHMARK(BM_ProductOfMultiplicities);

// Baseline: the same 2^150 add_product directly on mpz_t (what Impl costs
// on top of GMP's own call).
void BM_Baseline_MpzAddmul150(benchmark::State& state) {
    mpz_t a, acc;
    mpz_init(a);
    mpz_init2(acc, 256);
    mpz_ui_pow_ui(a, 2, 150);
    mpz_add_ui(a, a, 0x123456789abcdefULL);
    const auto b = random_words(1, 64, 3);
    for (auto _ : state) {
        mpz_set_ui(acc, 0);
        for (int i = 0; i < kBatch; ++i) mpz_addmul_ui(acc, a, b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    mpz_clear(a);
    mpz_clear(acc);
}
BENCHMARK(BM_Baseline_MpzAddmul150);

// Baseline: "own limbs" lower bound, fixed inline limb arrays with GMP's
// mpn kernels and no size bookkeeping at all.
void BM_Baseline_OwnLimbs150(benchmark::State& state) {
    mp_limb_t a[3] = {0x123456789abcdefULL, 0, mp_limb_t{1} << 22};  // 2^150 + c
    const auto b = random_words(1, 64, 3);
    mp_limb_t acc[4];
    for (auto _ : state) {
        acc[0] = acc[1] = acc[2] = acc[3] = 0;
        for (int i = 0; i < kBatch; ++i) acc[3] += mpn_addmul_1(acc, a, 3, b[i]);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Baseline_OwnLimbs150);

// quotient_to_float: counts and divisors below 2^53 (double fast path).
void BM_Quotient_U64Below2p53(benchmark::State& state) {
    const auto c = random_words(0, (u64{1} << 53) - 1, 7);
    const auto d = random_words(1, 1000, 8);
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += ppi::quotient_to_float(c[i], d[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Quotient_U64Below2p53);

// quotient_to_float: full 64-bit counts and divisors (integer round-to-odd).
void BM_Quotient_U64Full(benchmark::State& state) {
    const auto c = random_words(u64{1} << 60, ~u64{0}, 9);
    const auto d = random_words(1, ~u64{0}, 10);
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += ppi::quotient_to_float(c[i], d[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Quotient_U64Full);

// quotient_to_float: counts ~2^120 and ~2^150 over divisors >= 2^30 (finite).
void BM_Quotient_Big(benchmark::State& state) {
    const auto m = random_words(1, ~u64{0}, 11);
    const auto d = random_words(u64{1} << 30, ~u64{0}, 12);
    const int bits = static_cast<int>(state.range(0));
    std::vector<BigCount> counts;
    for (int i = 0; i < kBatch; ++i) {
        BigCount x = power_of_two(bits - 64);
        x.multiply(m[i] | (u64{1} << 63));
        counts.push_back(x);
    }
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += ppi::quotient_to_float(counts[i], d[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Quotient_Big)->Arg(120)->Arg(150);

}  // namespace
