#include "export/xml_text.hpp"

#include <cstdint>

#include "export/utf8_text.hpp"

namespace ppi {

namespace {

bool allowed_in_xml(std::uint32_t code) {
    if (code < 0x20) return code == 0x09 || code == 0x0A || code == 0x0D;
    return code != 0xFFFE && code != 0xFFFF;
}

// Bytes that stand for themselves: printable ASCII other than the markup characters.
bool plain_in_xml(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte >= 0x20 && byte < 0x80 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

}  // namespace

void append_xml_text(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Runs of plain bytes (all of a typical protein name) are copied whole.
        std::size_t plain_end = i;
        while (plain_end < text.size() && plain_in_xml(text[plain_end])) ++plain_end;
        if (plain_end > i) {
            out.append(text.data() + i, plain_end - i);
            i = plain_end;
            continue;
        }
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; ++i; continue;
            case '<': out += "&lt;"; ++i; continue;
            case '>': out += "&gt;"; ++i; continue;
            case '"': out += "&quot;"; ++i; continue;
            case '\'': out += "&apos;"; ++i; continue;
            // As references, so that a reader's normalisation keeps them as they are.
            case '\t': out += "&#9;"; ++i; continue;
            case '\n': out += "&#10;"; ++i; continue;
            case '\r': out += "&#13;"; ++i; continue;
            default: break;
        }
        std::uint32_t code = 0;
        const std::size_t length = utf8_sequence(text.substr(i), code);
        if (length == 0) {
            out += kReplacementCharacter;  // one replacement per byte that starts no valid sequence
            ++i;
        } else if (!allowed_in_xml(code)) {
            out += kReplacementCharacter;
            i += length;
        } else {
            out.append(text.data() + i, length);
            i += length;
        }
    }
}

}  // namespace ppi
