#include "export/html_heat_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "export/html_escape.hpp"

namespace ppi {

namespace {

constexpr double kCellWidth = 52.0;
constexpr double kCellHeight = 28.0;
constexpr double kLeft = 96.0;   // row labels and the row axis
constexpr double kTop = 44.0;    // the column axis and column labels
constexpr std::size_t kLegendSteps = 6;

struct Rgb {
    double r, g, b;
};

// Stops of the ramp (viridis at 0, 1/4, 1/2, 3/4 and 1).
constexpr std::array<Rgb, 5> kStops = {{{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};

void append_number(std::string& out, double value) {
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%.1f", value);
    out.append(digits, static_cast<std::size_t>(length));
}

// Where a value stands on the scale, from 0 to 1; 1 when the scale is one
// point (every figure equal).
double position(double value, const HeatScale& scale) {
    if (!(scale.max > scale.min)) return 1.0;
    return std::clamp((value - scale.min) / (scale.max - scale.min), 0.0, 1.0);
}

std::string figure(double value) {
    if (std::isnan(value)) return "NA";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.3f", value);
    return digits;
}

// A swatch with its figure: white on the dark half of the ramp.
void append_swatch(std::string& out, double x, double y, double value, const HeatScale& scale) {
    out += "<rect x=\"";
    append_number(out, x);
    out += "\" y=\"";
    append_number(out, y);
    out += "\" width=\"";
    append_number(out, kCellWidth - 2);
    out += "\" height=\"";
    append_number(out, kCellHeight - 2);
    out += "\" fill=\"";
    out += std::isnan(value) ? std::string("#e4e7e9") : heat_colour(value, scale);
    out += "\"/><text x=\"";
    append_number(out, x + (kCellWidth - 2) / 2);
    out += "\" y=\"";
    append_number(out, y + kCellHeight / 2 + 3);
    out += "\" text-anchor=\"middle\"";
    if (!std::isnan(value) && position(value, scale) < 0.55) out += " class=\"on-dark\"";
    out += ">";
    out += figure(value);
    out += "</text>";
}

void open_svg(std::string& out, std::string_view title, double width, double height) {
    out += "<svg class=\"chart heat\" viewBox=\"0 0 ";
    append_number(out, width);
    out += ' ';
    append_number(out, height);
    out += "\" width=\"";
    append_number(out, width);
    out += "\" height=\"";
    append_number(out, height);
    out += "\" role=\"img\" aria-label=\"";
    append_html_text(out, title);
    out += "\"><title>";
    append_html_text(out, title);
    out += "</title>";
}

}  // namespace

std::string heat_colour(double value, const HeatScale& scale) {
    const double at = position(value, scale) * static_cast<double>(kStops.size() - 1);
    const std::size_t low = std::min(static_cast<std::size_t>(at), kStops.size() - 2);
    const double t = at - static_cast<double>(low);
    const Rgb& a = kStops[low];
    const Rgb& b = kStops[low + 1];
    auto channel = [t](double from, double to) { return static_cast<unsigned>(std::lround(from + (to - from) * t)); };
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channel(a.r, b.r) & 0xffu, channel(a.g, b.g) & 0xffu,
                  channel(a.b, b.b) & 0xffu);
    return colour;
}

std::string heat_map(std::string_view title, std::string_view row_axis, const std::vector<std::string>& row_labels,
                     std::string_view column_axis, const std::vector<std::string>& column_labels,
                     const std::vector<HeatCell>& cells, const HeatScale& scale) {
    const double width = kLeft + kCellWidth * static_cast<double>(column_labels.size()) + 8;
    const double height = kTop + kCellHeight * static_cast<double>(row_labels.size()) + 8;
    std::string out;
    out.reserve(512 + cells.size() * 400);
    open_svg(out, title, width, height);
    // The column axis above its labels, the row axis above the row labels.
    out += "<text class=\"label\" x=\"";
    append_number(out, kLeft + kCellWidth * static_cast<double>(column_labels.size()) / 2);
    out += "\" y=\"14\" text-anchor=\"middle\">";
    append_html_text(out, column_axis);
    out += "</text><text class=\"label\" x=\"4\" y=\"";
    append_number(out, kTop - 6);
    out += "\">";
    append_html_text(out, row_axis);
    out += "</text>";
    for (std::size_t c = 0; c < column_labels.size(); ++c) {
        out += "<text x=\"";
        append_number(out, kLeft + kCellWidth * static_cast<double>(c) + (kCellWidth - 2) / 2);
        out += "\" y=\"";
        append_number(out, kTop - 6);
        out += "\" text-anchor=\"middle\">";
        append_html_text(out, column_labels[c]);
        out += "</text>";
    }
    for (std::size_t r = 0; r < row_labels.size(); ++r) {
        out += "<text x=\"4\" y=\"";
        append_number(out, kTop + kCellHeight * static_cast<double>(r) + kCellHeight / 2 + 3);
        out += "\">";
        append_html_text(out, row_labels[r]);
        out += "</text>";
    }
    for (const HeatCell& cell : cells) {
        out += "<g class=\"cell";
        if (!cell.marks.empty()) {
            out += ' ';
            append_html_text(out, cell.marks);
        }
        out += "\"><title>";
        append_html_text(out, cell.tip);
        out += "</title>";
        append_swatch(out, kLeft + kCellWidth * static_cast<double>(cell.column),
                      kTop + kCellHeight * static_cast<double>(cell.row), cell.value, scale);
        out += "</g>";
    }
    out += "</svg>";
    return out;
}

std::string heat_legend(std::string_view label, const HeatScale& scale) {
    const double width = kLeft + kCellWidth * static_cast<double>(kLegendSteps) + 8;
    std::string out;
    open_svg(out, label, width, kCellHeight + 8);
    out += "<text class=\"label\" x=\"4\" y=\"";
    append_number(out, kCellHeight / 2 + 3);
    out += "\">";
    append_html_text(out, label);
    out += "</text>";
    for (std::size_t step = 0; step < kLegendSteps; ++step) {
        const double value =
            scale.min + (scale.max - scale.min) * static_cast<double>(step) / static_cast<double>(kLegendSteps - 1);
        append_swatch(out, kLeft + kCellWidth * static_cast<double>(step), 0.0, value, scale);
    }
    out += "</svg>";
    return out;
}

}  // namespace ppi
