// Lines of a pair file that do not hold exactly two names. Pairs are taken
// two at a time across lines, so such lines are valid; this separate,
// line-aware pass only feeds a warning and runs only when warnings are on.
#pragma once

#include <cstddef>
#include <string_view>

namespace ppi {

struct LineShape {
    // Lines with one name or more than two; blank lines are not counted.
    std::size_t odd_lines = 0;
    std::size_t first_odd_line = 0;  // 1-based; 0 when there is none
};

// Lines end at '\n'; names are separated by white space as the loaders see
// it, so a carriage return before the line end is white space too.
LineShape odd_pair_lines(std::string_view text) noexcept;

}  // namespace ppi
