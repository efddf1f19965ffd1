#include "network/text_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "network/input_error.hpp"

namespace ppi {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

[[noreturn]] void fail(const std::string& path, int error_number) {
    throw InputError("cannot read '" + path + "': " + std::strerror(error_number));
}

}  // namespace

FileBytes read_file(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) fail(path, errno);
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode)) fail(path, EISDIR);

    FileBytes bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read in blocks until the end, so files whose size is not known up front
    // (pipes, /proc) read as well as regular ones.
    std::size_t filled = 0;
    for (;;) {
        if (bytes.size() - filled < 65536) bytes.resize(std::max<std::size_t>(bytes.size() * 2, filled + 65536));
        std::size_t got = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file.get());
        filled += got;
        if (got == 0) break;
    }
    if (std::ferror(file.get())) fail(path, errno ? errno : EIO);
    bytes.resize(filled);
    bytes.shrink_to_fit();
    return bytes;
}

bool file_exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::size_t line_of(std::string_view text, const char* position) noexcept {
    auto end = static_cast<std::size_t>(position - text.data());
    return 1 + static_cast<std::size_t>(std::count(text.data(), text.data() + std::min(end, text.size()), '\n'));
}

std::string printable_name(std::string_view name) {
    constexpr std::size_t shown = 60;
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < shown; ++i) {
        auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (name.size() > shown) out += "... (" + std::to_string(name.size()) + " bytes)";
    return out;
}

}  // namespace ppi
