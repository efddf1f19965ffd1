#include "io/line_ends.hpp"

#include <algorithm>
#include <cstring>

namespace ppi {

bool bare_cr_to_lf(FileBytes& text) noexcept {
    if (text.empty() || std::memchr(text.data(), '\n', text.size()) != nullptr) return false;
    if (std::memchr(text.data(), '\r', text.size()) == nullptr) return false;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return true;
}

}  // namespace ppi
