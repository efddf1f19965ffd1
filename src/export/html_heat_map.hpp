// Heat maps as inline SVG: a table of cells coloured by a figure on one
// scale, each cell showing its figure and carrying a hover text. Static
// markup, like the report's other charts: it shows without scripts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ppi {

struct HeatCell {
    std::size_t row = 0;
    std::size_t column = 0;
    double value = 0.0;       // NaN: no figure (drawn grey, shown "NA")
    std::string tip;          // hover text (escaped when written)
    std::string marks;        // extra classes of the cell, e.g. "best"
};

// The range the colours span; a value outside is drawn at its end.
struct HeatScale {
    double min = 0.0;
    double max = 1.0;
};

// The colour of a value on the scale (a perceptually even ramp from dark
// violet through teal to yellow), as "#rrggbb".
std::string heat_colour(double value, const HeatScale& scale);

// One panel: rows and columns labelled, each cell a <g class="cell ...">
// holding its <title>, its square and its figure (three decimals). Cells
// that share a row and column are drawn in order, the last on top.
std::string heat_map(std::string_view title, std::string_view row_axis, const std::vector<std::string>& row_labels,
                     std::string_view column_axis, const std::vector<std::string>& column_labels,
                     const std::vector<HeatCell>& cells, const HeatScale& scale);

// A key to the colours: a few steps from the scale's low end to its high end.
std::string heat_legend(std::string_view label, const HeatScale& scale);

}  // namespace ppi
