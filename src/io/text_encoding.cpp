#include "io/text_encoding.hpp"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

struct Converter {
    iconv_t handle;
    explicit Converter(const char* from) : handle(iconv_open("UTF-8", from)) {}
    ~Converter() {
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

std::string located(const std::string& name, std::string_view text, const char* at) {
    return name + ":" + std::to_string(line_of(text, at));
}

// glibc's iconv turns UTF-16 (without its mark) into UTF-8. Each 16-bit unit
// becomes at most 3 bytes (a surrogate pair, two units, becomes 4).
FileBytes utf16_to_utf8(std::string_view units, const char* encoding, const std::string& name) {
    Converter converter(encoding);
    if (converter.handle == reinterpret_cast<iconv_t>(-1)) {
        throw InputError(name + ": cannot decode UTF-16 (" + std::strerror(errno) + ")");
    }
    FileBytes text(units.size() / 2 * 3 + 4);
    char* in = const_cast<char*>(units.data());
    std::size_t in_left = units.size();
    char* out = text.data();
    std::size_t out_left = text.size();
    if (iconv(converter.handle, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
        const int reason = errno;
        const std::string_view done(text.data(), static_cast<std::size_t>(out - text.data()));
        const std::string where = located(name, done, done.data() + done.size());
        if (reason == EINVAL) {
            throw InputError(where + ": the UTF-16 text ends inside a character (the file is cut short)");
        }
        throw InputError(where + ": invalid UTF-16 (a surrogate without its partner)");
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

// Whether the NUL bytes of the first kilobytes fall on every other byte, as
// in ASCII text saved as UTF-16; then the message can say so.
bool looks_like_utf16(std::string_view text) {
    const std::size_t sample = std::min<std::size_t>(text.size(), 4096) & ~std::size_t{1};
    if (sample == 0) return false;
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < sample; ++i) {
        if (text[i] == '\0') ++(i % 2 == 0 ? even : odd);
    }
    const std::size_t half = sample / 2;
    return (even == 0 && odd * 4 >= half * 3) || (odd == 0 && even * 4 >= half * 3);
}

}  // namespace

void decode_to_utf8(FileBytes& bytes, const std::string& name) {
    drop_byte_order_mark(bytes);
    const std::string_view stored(bytes.data(), bytes.size());
    if (stored.starts_with("\xFF\xFE")) {
        bytes = utf16_to_utf8(stored.substr(2), "UTF-16LE", name);
    } else if (stored.starts_with("\xFE\xFF")) {
        bytes = utf16_to_utf8(stored.substr(2), "UTF-16BE", name);
    }
    const std::string_view text(bytes.data(), bytes.size());
    if (text.empty()) return;  // memchr may not be given the null data of an empty vector
    const char* nul = static_cast<const char*>(std::memchr(text.data(), '\0', text.size()));
    if (nul == nullptr) return;
    if (looks_like_utf16(text)) {
        throw InputError(located(name, text, nul) +
                         ": NUL byte: the file looks like UTF-16 text without a byte-order mark; save it as UTF-8 "
                         "(or as UTF-16 with the mark)");
    }
    throw InputError(located(name, text, nul) +
                     ": NUL byte: the file looks like binary data, not text (or UTF-16 without a byte-order mark)");
}

}  // namespace ppi
