// The settings a tuning run compares: each is one choice of the detection
// settings and of how repeated annotations count, and the grid is the list
// of them, the default grid or one read from a table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "detection/settings.hpp"

namespace ppi {

// Complexes of fewer members are left out after a split into pieces.
inline constexpr std::size_t kPieceMinSize = 3;

struct TuningSetting {
    DetectionSettings detection;
    bool unique_annotations = false;
    // --split-pieces --min-size 3: the final complexes split into their
    // connected pieces, and pieces under kPieceMinSize members left out.
    bool split_pieces = false;

    bool operator==(const TuningSetting& other) const noexcept {
        return detection.min_degree == other.detection.min_degree &&
               detection.exponents.modularity == other.detection.exponents.modularity &&
               detection.exponents.overlap == other.detection.exponents.overlap &&
               detection.weights == other.detection.weights && unique_annotations == other.unique_annotations &&
               split_pieces == other.split_pieces;
    }
};

// Least degrees 4 to 12, a handful of exponent pairs (the method's own, each
// factor leaning more on modularity, and modularity alone), with and without
// unique annotations, with and without pieces: 180 settings, the program's
// default first; for a network with weights each of them again with
// --weights (360).
std::vector<TuningSetting> default_grid(bool weights = false);

// A tab-separated table with a header line naming its columns, any of
// min_degree, exponents (M,G), unique_annotations, split_pieces and weights
// (yes/no, true/false, 1/0); a column left out keeps the default in every row. Blank lines and
// lines starting with '#' are skipped. Throws InputError naming the file and
// line.
std::vector<TuningSetting> parse_grid(std::string_view text, std::string_view file_name);

// The options that select a setting on the command line, e.g.
// "--min-degree 6 --exponents 1,0.05 --weights --unique-annotations
// --split-pieces --min-size 3".
std::vector<std::string> setting_arguments(const TuningSetting& setting);

// The shortest decimal that reads back as the same double.
std::string shortest_decimal(double value);

}  // namespace ppi
