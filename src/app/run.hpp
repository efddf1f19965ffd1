// One run of the program: read the inputs, run the phases in order, write
// the results. Exit statuses: 0 success, 1 bad input or a failed write.
#pragma once

#include <cstdio>
#include <string>

namespace ppi {

struct RunOptions {
    std::string ppi_path = "ppi.txt";
    std::string go_path = "go.txt";
    std::string reference_path = "truecomplex.txt";
    std::string output_path = "results.txt";
    std::string tsv_path;  // empty: no table
    bool quiet = false;
    bool warnings = true;
    bool unique_annotations = false;
};

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the whole pipeline; the transcript goes to `out`, messages to `err`.
int run(const RunOptions& options, std::FILE* out, std::FILE* err);

}  // namespace ppi
