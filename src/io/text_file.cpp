#include "io/text_file.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ppi {

namespace {

bool continuation(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
    if (at >= text.size()) return false;
    auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// Length of the valid UTF-8 character at `at` that is safe to show (not a C1
// control, U+0080..U+009F, which some terminals obey), or 0.
std::size_t printable_character(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(text, at + 1, lead == 0xC2 ? 0xA0 : 0x80) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0 below A0) and no surrogates (ED above 9F).
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(text, at + 1, low, high) && continuation(text, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms (F0 below 90) and nothing above U+10FFFF.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(text, at + 1, low, high) && continuation(text, at + 2) && continuation(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

}  // namespace

void drop_byte_order_mark(FileBytes& bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (std::string_view(bytes.data(), bytes.size()).starts_with(mark)) {
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(mark.size()));
    }
}

std::size_t line_of(std::string_view text, const char* position) noexcept {
    auto end = static_cast<std::size_t>(position - text.data());
    return 1 + static_cast<std::size_t>(std::count(text.data(), text.data() + std::min(end, text.size()), '\n'));
}

namespace {

// Appends `text` up to about `end`: printable characters as they are, every
// other byte as \xNN. Returns where it stopped (a character is never split).
std::size_t append_printable(std::string& out, std::string_view text, std::size_t end) {
    std::size_t i = 0;
    while (i < text.size() && i < end) {
        const std::size_t length = printable_character(text, i);
        if (length != 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
        out += escaped;
        ++i;
    }
    return i;
}

}  // namespace

std::string printable_name(std::string_view name) {
    constexpr std::size_t shown = 60;
    std::string out;
    const std::size_t i = append_printable(out, name, shown);
    if (i < name.size()) out += "... (" + std::to_string(name.size()) + " bytes)";
    return out;
}

std::string printable_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_printable(out, text, text.size());
    return out;
}

}  // namespace ppi
