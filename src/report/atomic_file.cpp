#include "report/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "report/output_error.hpp"

namespace ppi {

namespace {

[[noreturn]] void fail(const std::string& path, int error_number) {
    throw OutputError("cannot write '" + path + "': " + std::strerror(error_number));
}

std::string directory_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A new, uniquely named file next to path; returns its descriptor.
int open_temporary(const std::string& path, std::string& temporary) {
    std::string pattern = directory_of(path) + "/.ppi-complexes-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) fail(path, errno);
    temporary.assign(name.data());
    return fd;
}

}  // namespace

void check_writable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) fail(path, EISDIR);
    std::string temporary;
    int fd = open_temporary(path, temporary);
    close(fd);
    unlink(temporary.c_str());
}

void write_file_atomically(const std::string& path, std::string_view content) {
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) fail(path, EISDIR);

    std::string temporary;
    int fd = open_temporary(path, temporary);
    auto give_up = [&](int error_number) {
        close(fd);
        unlink(temporary.c_str());
        fail(path, error_number);
    };
    // Keep the permissions of the file being replaced; a new file gets the
    // usual mode under the umask, as fopen would give it.
    mode_t mode = 0666;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    if (fchmod(fd, mode) != 0) give_up(errno);

    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            give_up(errno);
        }
        // A regular file never takes nothing; should it, looping would never end.
        if (written == 0) give_up(ENOSPC);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (fsync(fd) != 0) give_up(errno);
    if (close(fd) != 0) {
        int error_number = errno;
        unlink(temporary.c_str());
        fail(path, error_number);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        int error_number = errno;
        unlink(temporary.c_str());
        fail(path, error_number);
    }
}

}  // namespace ppi
