// The settings a tuning run compares: each is one choice of the detection
// settings and of how repeated annotations count, and the grid is the list
// of them, the default grid or one read from a table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "detection/settings.hpp"

namespace ppi {

struct TuningSetting {
    DetectionSettings detection;
    bool unique_annotations = false;

    bool operator==(const TuningSetting& other) const noexcept {
        return detection.min_degree == other.detection.min_degree &&
               detection.exponents.modularity == other.detection.exponents.modularity &&
               detection.exponents.overlap == other.detection.exponents.overlap &&
               unique_annotations == other.unique_annotations;
    }
};

// Least degrees 4 to 12, a handful of exponent pairs (the method's own, each
// factor leaning more on modularity, and modularity alone), with and without
// unique annotations: 90 settings, the program's default first.
std::vector<TuningSetting> default_grid();

// A tab-separated table with a header line naming its columns, any of
// min_degree, exponents (M,G) and unique_annotations (yes/no, true/false,
// 1/0); a column left out keeps the default in every row. Blank lines and
// lines starting with '#' are skipped. Throws InputError naming the file and
// line.
std::vector<TuningSetting> parse_grid(std::string_view text, std::string_view file_name);

// The options that select a setting on the command line, e.g.
// "--min-degree 6 --exponents 1,0.05 --unique-annotations".
std::vector<std::string> setting_arguments(const TuningSetting& setting);

// The shortest decimal that reads back as the same double.
std::string shortest_decimal(double value);

}  // namespace ppi
