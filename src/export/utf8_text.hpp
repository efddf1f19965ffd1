// UTF-8 as Unicode defines it, for the writers whose formats carry only
// Unicode text (JSON, XML): names from input files are arbitrary bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ppi {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at the start of `text` (Unicode's
// table 3-7: no overlong forms, no surrogates, nothing above U+10FFFF), or 0
// when it is not one. Sets `code` to its code point.
std::size_t utf8_sequence(std::string_view text, std::uint32_t& code);

// Whether all of `text` is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// Appends `text` with each byte that starts no well-formed sequence replaced
// by U+FFFD (one per byte, so the damage stays visible at its place).
void append_valid_utf8(std::string& out, std::string_view text);

}  // namespace ppi
