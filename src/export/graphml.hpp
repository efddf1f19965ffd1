// The network as GraphML, the XML format that Cytoscape, Gephi, igraph and
// networkx read: every protein with its complex, every interaction once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "network/network.hpp"
#include "network/go_annotations.hpp"
#include "stats/complex_record.hpp"

namespace ppi {

// Nodes n<id> in protein id order with the attributes name, degree,
// annotated, complex (-1 for none) and status (member, final_outlier,
// ungrouped); undirected edges, each distinct pair once (a self pair as a
// loop), with inside (both ends in one complex) and complex (-1 unless
// inside). Names are escaped; bytes XML cannot carry become U+FFFD.
// The text goes to `put` in pieces of about 256 KB: on a network of a
// million interactions it is some 100 MB, which need not stand in memory.
void write_graphml(const RunRecord& record, const Network& network, const GoAnnotations& go,
                   const std::function<void(std::string_view)>& put);

// The same text whole.
std::string graphml_text(const RunRecord& record, const Network& network, const GoAnnotations& go);

}  // namespace ppi
