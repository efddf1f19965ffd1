// libFuzzer target: a whole run in memory on three small files cut from the
// input at "%%" lines (see check_whole_run).
#include <cstdio>
#include <cstdlib>

#include "fuzz/checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ppi::fuzz::check_whole_run({data, size});
    } catch (const ppi::fuzz::CheckFailure& failure) {
        // The message first: libFuzzer then reports the abort as a finding.
        std::fprintf(stderr, "%s\n", failure.what());
        std::abort();
    }
    return 0;
}
