#include "fuzz/input_checks.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "io/input_file.hpp"
#include "io/input_error.hpp"

namespace ppi::fuzz {

namespace {

void require(bool holds, const char* what) {
    if (!holds) throw CheckFailure(std::string("fuzz check failed: ") + what);
}

bool starts_with_bytes(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The gzip data unpacked the plain way: zlib's inflate, one member after
// another, the next starting where the last ended. Nothing when zlib finds
// the data damaged, cut short, followed by other bytes, or over the limit.
std::optional<std::string> plain_gunzip(std::string_view data) {
    std::string text;
    std::size_t at = 0;
    char buffer[1 << 14];
    do {
        if (data.size() - at < 2 || static_cast<unsigned char>(data[at]) != 0x1F ||
            static_cast<unsigned char>(data[at + 1]) != 0x8B) {
            return std::nullopt;
        }
        z_stream stream{};
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        stream.avail_in = static_cast<uInt>(data.size() - at);
        int status = Z_OK;
        while (status == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            status = inflate(&stream, Z_NO_FLUSH);
            text.append(buffer, sizeof buffer - stream.avail_out);
            if (text.size() > kDecodedLimit) status = Z_MEM_ERROR;
        }
        at += stream.total_in;
        inflateEnd(&stream);
        if (status != Z_STREAM_END) return std::nullopt;
    } while (at < data.size());
    return text;
}

// Text as the readers get it: bare CR line ends (a CR and no LF anywhere)
// become LF; any other text stays as it is.
std::string with_line_feeds(std::string_view text) {
    std::string lines(text);
    if (lines.find('\n') == std::string::npos) std::replace(lines.begin(), lines.end(), '\r', '\n');
    return lines;
}

}  // namespace

void check_input_decoder(Bytes data) {
    const std::string_view stored(reinterpret_cast<const char*>(data.data()), data.size());
    std::optional<std::string> text;
    try {
        InputLimits limits;
        limits.max_decompressed_bytes = kDecodedLimit;
        const FileBytes decoded = decode_input(FileBytes(stored.begin(), stored.end()), "input", "", limits);
        text.emplace(decoded.begin(), decoded.end());
    } catch (const InputError&) {
    }
    if (text) require(text->find('\0') == std::string::npos, "a NUL byte in the decoded text");

    const bool gzip = starts_with_bytes(stored, "\x1F\x8B");
    const bool marked = starts_with_bytes(stored, "\xEF\xBB\xBF") || starts_with_bytes(stored, "\xFF\xFE") ||
                        starts_with_bytes(stored, "\xFE\xFF");
    const bool other_format = starts_with_bytes(stored, "PK") || starts_with_bytes(stored, "\xD0\xCF\x11\xE0") ||
                              starts_with_bytes(stored, "\xFD" "7zXZ") || starts_with_bytes(stored, "BZh") ||
                              starts_with_bytes(stored, "\x28\xB5\x2F\xFD");
    const bool has_nul = stored.find('\0') != std::string_view::npos;
    if (!gzip && !marked && !other_format) {
        // Plain bytes: refused only for a NUL byte, and otherwise handed over
        // unchanged, but for bare CR line ends (a CR and no LF anywhere),
        // which become LF.
        require(text.has_value() != has_nul, "plain bytes refused without a NUL byte, or accepted with one");
        if (text) require(*text == with_line_feeds(stored), "plain bytes changed");
        return;
    }
    if (!gzip) return;
    const std::optional<std::string> plain = plain_gunzip(stored);
    if (!plain) {
        require(!text.has_value(), "gzip data that zlib refuses was accepted");
        return;
    }
    // The unpacked bytes go on to the text decoding: compare when that keeps them as they are.
    const bool plain_text = !starts_with_bytes(*plain, "\xEF\xBB\xBF") && !starts_with_bytes(*plain, "\xFF\xFE") &&
                            !starts_with_bytes(*plain, "\xFE\xFF") && plain->find('\0') == std::string::npos;
    if (plain_text) {
        require(text.has_value(), "gzip data that zlib unpacks was refused");
        require(*text == with_line_feeds(*plain), "gzip data unpacked unlike zlib");
    }
}

}  // namespace ppi::fuzz
