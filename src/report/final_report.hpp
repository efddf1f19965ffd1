// The final complexes: listed by protein id on the transcript and written by
// name to the results file.
#pragma once

#include <string>
#include <vector>

#include "network/network.hpp"

namespace ppi {

class Transcript;

// The results file: per complex two newlines, then a tab before each member
// name; no final newline; empty without complexes.
std::string results_text(const std::vector<std::vector<ProteinId>>& complexes, const Network& network);

// Prints the FINAL COMPLEXES section and writes the results file atomically
// (throws OutputError when it cannot).
void report_final_complexes(const std::vector<std::vector<ProteinId>>& complexes,
                            const std::vector<ProteinId>& final_outliers, const Network& network,
                            const std::string& results_path, Transcript& transcript);

}  // namespace ppi
