#include "export/html_escape.hpp"

#include <cstdint>

namespace ppi {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence starting at text[at], 0 when the bytes
// there are no valid sequence (overlong forms, surrogates and values above
// U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const auto continuation = [&](std::size_t k) { return at + k < text.size() && (byte(k) & 0xC0) == 0x80; };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

void append_html_text(std::string& out, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        switch (c) {
        case '&': out += "&amp;"; ++at; continue;
        case '<': out += "&lt;"; ++at; continue;
        case '>': out += "&gt;"; ++at; continue;
        case '"': out += "&quot;"; ++at; continue;
        case '\'': out += "&#39;"; ++at; continue;
        default: break;
        }
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) {
            if (c == '\t' || c == '\n') {
                out += c;
            } else {
                out += kReplacement;
            }
            ++at;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text, at);
        if (length == 0) {
            out += kReplacement;
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
}

std::string html_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_html_text(out, text);
    return out;
}

std::string json_for_script(std::string_view json) {
    // Runs between the three characters go in whole: the document is
    // megabytes of mostly plain text.
    std::string out;
    out.reserve(json.size() + json.size() / 64);
    std::size_t run = 0;
    for (std::size_t k = 0; k < json.size(); ++k) {
        const char c = json[k];
        if (c != '<' && c != '>' && c != '&') continue;
        out.append(json.data() + run, k - run);
        out += c == '<' ? "\\u003c" : c == '>' ? "\\u003e" : "\\u0026";
        run = k + 1;
    }
    out.append(json.data() + run, json.size() - run);
    return out;
}

namespace {

// Appends `bytes` with every byte but letters, digits and those of `kept`
// percent-encoded.
void append_percent_encoded(std::string& out, std::string_view bytes, std::string_view kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           kept.find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
}

}  // namespace

void append_url_segment(std::string& out, std::string_view text) { append_percent_encoded(out, text, "-._~"); }

std::string data_url(std::string_view media_type, std::string_view bytes) {
    std::string out = "data:";
    out += media_type;
    out += ',';
    out.reserve(out.size() + bytes.size() + bytes.size() / 4);
    append_percent_encoded(out, bytes, "-._~!$*+,;=:@/()");
    return out;
}

}  // namespace ppi
