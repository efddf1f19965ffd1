// Reading a whole input file into memory in one go, and walking its
// white-space-delimited words. Parsers work on the bytes, never on files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ppi {

// The bytes of a file. A std::vector keeps its buffer when moved, so views of
// names taken from it stay valid for as long as the owner lives.
using FileBytes = std::vector<char>;

// Reads the whole file; throws InputError naming the file and the reason.
FileBytes read_file(const std::string& path);

// Whether the file exists at all (a missing optional input is not an error).
bool file_exists(const std::string& path);

// White space as the C library's isspace() sees it in the "C" locale.
constexpr bool is_space(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Iterates the white-space-delimited words of a text.
class WordReader {
public:
    explicit WordReader(std::string_view text) noexcept : text_(text) {}

    // The next word, or an empty view at the end of the text.
    std::string_view next() noexcept {
        std::size_t pos = pos_;
        while (pos < text_.size() && is_space(text_[pos])) ++pos;
        std::size_t start = pos;
        while (pos < text_.size() && !is_space(text_[pos])) ++pos;
        pos_ = pos;
        return text_.substr(start, pos - start);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// 1-based line number of a position inside text (worked out only on failure).
std::size_t line_of(std::string_view text, const char* position) noexcept;

// A name as it may appear in a message: long names are cut, odd bytes escaped.
std::string printable_name(std::string_view name);

}  // namespace ppi
