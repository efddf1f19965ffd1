// Replays the fuzz seed corpus (fuzz/corpus/<target>/) and every finding of
// the fuzzers (fuzz/regressions/<target>/, one file per finding, named after
// what it guards) through the checks the fuzz targets run, so that a fixed
// finding stays fixed in every build, the sanitizer build included.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/checks.hpp"
#include "fuzz/download_checks.hpp"
#include "fuzz/input_checks.hpp"
#include "fuzz/network_checks.hpp"
#include "fuzz/shape_checks.hpp"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;  // the fuzz target, and its directory under fuzz/corpus and fuzz/regressions
    void (*check)(ppi::fuzz::Bytes);
};

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, SeedsAndFindingsPassTheChecks) {
    const fs::path fuzz = fs::path(PPI_SOURCE_DIR) / "fuzz";
    int replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fuzz / kind / GetParam().name;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::vector<std::uint8_t> bytes = read_bytes(entry.path());
            EXPECT_NO_THROW(GetParam().check(bytes)) << entry.path();
            ++replayed;
        }
    }
    // The seed corpus is part of the repository: an empty replay means a wrong path.
    EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         testing::Values(Target{"ppi_reader_fuzz", ppi::fuzz::check_ppi_reader},
                                         Target{"go_reader_fuzz", ppi::fuzz::check_go_reader},
                                         Target{"reference_reader_fuzz", ppi::fuzz::check_reference_reader},
                                         Target{"whole_run_fuzz", ppi::fuzz::check_whole_run},
                                         Target{"input_decoder_fuzz", ppi::fuzz::check_input_decoder},
                                         Target{"gaf_reader_fuzz", ppi::fuzz::check_gaf_reader},
                                         Target{"catalogue_reader_fuzz", ppi::fuzz::check_catalogue_reader},
                                         Target{"alias_reader_fuzz", ppi::fuzz::check_alias_reader},
                                         Target{"biogrid_reader_fuzz", ppi::fuzz::check_biogrid_reader},
                                         Target{"mitab_reader_fuzz", ppi::fuzz::check_mitab_reader},
                                         Target{"string_reader_fuzz", ppi::fuzz::check_string_reader},
                                         Target{"shape_reader_fuzz", ppi::fuzz::check_shape_reader}),
                         [](const testing::TestParamInfo<Target>& param) { return std::string(param.param.name); });

}  // namespace
