// Walking the white-space-delimited words of an input's text, and showing
// names in messages. Parsers work on the bytes, never on files; the bytes come
// from read_file (io/input_file.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "io/input_file.hpp"

namespace ppi {

// Editors on Windows put EF BB BF before the first byte of a UTF-8 file; left
// in, it would silently become part of the first name. Only a mark at the
// very start is dropped: anywhere else those bytes are data.
void drop_byte_order_mark(FileBytes& bytes);

// White space as the C library's isspace() sees it in the "C" locale.
constexpr bool is_space(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The same as a table, for the tokenizer's inner loops.
struct SpaceTable {
    bool space[256];
    constexpr SpaceTable() : space{} {
        for (int c = 0; c < 256; ++c) space[c] = is_space(static_cast<char>(c));
    }
    constexpr bool operator()(char c) const noexcept { return space[static_cast<unsigned char>(c)]; }
};
inline constexpr SpaceTable kSpace{};

// Iterates the white-space-delimited words of a text.
class WordReader {
public:
    explicit WordReader(std::string_view text) noexcept : text_(text) {}

    // The next word, or an empty view at the end of the text.
    std::string_view next() noexcept {
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        std::size_t pos = pos_;
        while (pos < size && kSpace(data[pos])) ++pos;
        const std::size_t start = pos;
        // Words end at white space, and every white-space byte is below 0x21:
        // test eight bytes at a time for such a byte, then look closer.
        for (;;) {
            while (pos + 8 <= size) {
                std::uint64_t word;
                std::memcpy(&word, data + pos, 8);
                // High bit set in each byte below 0x21 (the lowest flag is exact).
                const std::uint64_t low = (word - 0x2121212121212121ULL) & ~word & 0x8080808080808080ULL;
                if (low != 0) {
                    pos += static_cast<std::size_t>(__builtin_ctzll(low)) / 8;
                    break;
                }
                pos += 8;
            }
            while (pos < size && !kSpace(data[pos]) && static_cast<unsigned char>(data[pos]) >= 0x21) ++pos;
            if (pos >= size || kSpace(data[pos])) break;
            ++pos;  // a control byte that is part of the word
        }
        pos_ = pos;
        return text_.substr(start, pos - start);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// 1-based line number of a position inside text (worked out only on failure).
std::size_t line_of(std::string_view text, const char* position) noexcept;

// A name as it may appear in a message: long names are cut, and every byte
// that is not printable ASCII or part of a valid UTF-8 character (control
// bytes, stray bytes of a binary file) is shown as \xNN, so that a message
// can never send control sequences to a terminal.
std::string printable_name(std::string_view name);

// The same escaping without the cut, for whole paths, option values and
// message lines: what is already printable (such as printable_name's own
// output) stays as it is.
std::string printable_text(std::string_view text);

}  // namespace ppi
