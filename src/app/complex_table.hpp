// The table of the final complexes that spreadsheets, R or Cytoscape load:
// one tab-separated row per complex with its size, scores and member names.
#pragma once

#include <string>

#include "detection/complexes.hpp"
#include "network/network.hpp"
#include "objective/go_annotations.hpp"

namespace ppi {

// A header line, then per complex g: g, size, objective (the detection's
// own score of the complex), modularity, GO overlap ("NA" when a member has
// no annotation) and the member names in order of entry joined by commas.
// Figures are single-precision values printed with "%.9g", which reads back
// to the same value; every line ends with a newline.
std::string complex_table_tsv(const Complexes& complexes, const Network& network, const GoAnnotations& go);

}  // namespace ppi
