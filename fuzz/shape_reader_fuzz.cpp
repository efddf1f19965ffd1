// libFuzzer target: any bytes as an interaction or annotation file of
// another shape (weighted, CSV, titled, GAF without version, term first).
#include <cstdio>
#include <cstdlib>

#include "fuzz/shape_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ppi::fuzz::check_shape_reader({data, size});
    } catch (const ppi::fuzz::CheckFailure& failure) {
        // The message first: libFuzzer then reports the abort as a finding.
        std::fprintf(stderr, "%s\n", failure.what());
        std::abort();
    }
    return 0;
}
