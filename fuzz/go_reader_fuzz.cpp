// libFuzzer target: any bytes as "go.txt", over a fixed small network.
#include <cstdio>
#include <cstdlib>

#include "fuzz/checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ppi::fuzz::check_go_reader({data, size});
    } catch (const ppi::fuzz::CheckFailure& failure) {
        // The message first: libFuzzer then reports the abort as a finding.
        std::fprintf(stderr, "%s\n", failure.what());
        std::abort();
    }
    return 0;
}
