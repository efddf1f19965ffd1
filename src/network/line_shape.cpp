#include "network/line_shape.hpp"

#include "io/text_file.hpp"

namespace ppi {

LineShape odd_pair_lines(std::string_view text) noexcept {
    LineShape shape;
    std::size_t line = 1;
    std::size_t names = 0;
    bool in_name = false;
    auto end_line = [&] {
        if (names != 0 && names != 2) {
            if (shape.odd_lines++ == 0) shape.first_odd_line = line;
        }
        ++line;
        names = 0;
        in_name = false;
    };
    for (char c : text) {
        if (c == '\n') {
            end_line();
        } else if (is_space(c)) {
            in_name = false;
        } else if (!in_name) {
            in_name = true;
            ++names;
        }
    }
    end_line();
    return shape;
}

}  // namespace ppi
