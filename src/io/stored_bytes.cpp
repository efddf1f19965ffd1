#include "io/stored_bytes.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "io/size_text.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

[[noreturn]] void fail(const std::string& path, int error_number) {
    throw InputError("cannot read '" + path + "': " + std::strerror(error_number));
}

}  // namespace

FileBytes read_stored_bytes(const std::string& path, std::uint64_t limit) {
    // Standard input is read like any file, and left open.
    const bool standard_input = path == kStandardInputName;
    std::unique_ptr<std::FILE, FileCloser> opened(standard_input ? nullptr : std::fopen(path.c_str(), "rb"));
    std::FILE* const file = standard_input ? stdin : opened.get();
    if (!file) fail(path, errno);
    // fopen() opens a directory for reading; only the first read would fail.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) fail(path, EISDIR);

    // Room for the whole file as stat sees it and one byte more, so that a
    // regular file is read in one go and the end shows without moving the
    // buffer. Files whose size is not known up front (pipes, devices, /proc)
    // or that grow meanwhile read as well: the buffer then doubles, up to
    // one byte past the limit, which tells a stream that holds more.
    const std::uint64_t announced = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    const std::uint64_t most = std::max(announced, limit);
    FileBytes bytes(announced > 0 ? static_cast<std::size_t>(announced) + 1
                                  : static_cast<std::size_t>(std::min<std::uint64_t>(65536, most + 1)));
    std::size_t filled = 0;
    errno = 0;  // so that a read error without an errno value reads as EIO, not as a stale value
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > most) {
                throw InputError(path + ": holds more than " + size_text(limit) +
                                 " (the limit on input whose size is not known up front, such as a pipe or a "
                                 "device; a larger one is set with --max-input-size)");
            }
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{bytes.size()} * 2, most + 1)));
        }
        std::size_t got = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
        filled += got;
        if (got == 0) break;
    }
    if (std::ferror(file)) fail(path, errno ? errno : EIO);
    bytes.resize(filled);
    return bytes;
}

}  // namespace ppi
