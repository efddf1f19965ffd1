// The final complexes: listed by protein id on the transcript, and the text
// of the results file, by name.
#pragma once

#include <string>
#include <vector>

#include "network/network.hpp"

namespace ppi {

class Transcript;

// The results file: per complex two newlines, then a tab before each member
// name; no final newline; empty without complexes.
std::string results_text(const std::vector<std::vector<ProteinId>>& complexes, const Network& network);

// Prints the FINAL COMPLEXES section. The results file is written with the
// other outputs at the end of the run (output/atomic_file.hpp).
void report_final_complexes(const std::vector<std::vector<ProteinId>>& complexes,
                            const std::vector<ProteinId>& final_outliers, Transcript& transcript);

}  // namespace ppi
