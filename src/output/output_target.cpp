#include "output/output_target.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "output/output_error.hpp"

namespace ppi {

namespace {

[[noreturn]] void fail(const std::string& path, int error_number) {
    throw OutputError("cannot write '" + path + "': " + std::strerror(error_number));
}

// The text of a symbolic link, whatever its length.
std::string link_text(const std::string& link, const std::string& shown) {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) fail(shown, errno);
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

bool written_in_place(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); }

OutputTarget in_place(const std::string& path, mode_t mode) {
    OutputTarget target;
    target.kind = OutputTarget::Kind::in_place;
    target.path = path;
    target.mode = mode;
    target.is_socket = S_ISSOCK(mode);
    return target;
}

OutputTarget descriptor_target(const std::string& path, int descriptor) {
    OutputTarget target;
    target.kind = OutputTarget::Kind::in_place;
    target.path = path;
    target.descriptor = descriptor;
    return target;
}

}  // namespace

std::string directory_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int descriptor_path_number(const std::string& path) {
    for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(prefix)) continue;
        const std::string_view digits = std::string_view(path).substr(prefix.size());
        int number = -1;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc() && end == digits.data() + digits.size() && number >= 0) return number;
    }
    return -1;
}

OutputTarget resolve_output_target(const std::string& path) {
    if (const int descriptor = descriptor_path_number(path); descriptor >= 0) return descriptor_target(path, descriptor);

    // Where the path finally leads, links followed by the system.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) fail(path, EISDIR);
        if (written_in_place(info.st_mode)) return in_place(path, info.st_mode);
    } else if (errno != ENOENT) {
        fail(path, errno);  // a loop of links, a component that is no directory, ...
    }

    // A regular file or nothing: find the name to replace by following the
    // links one by one, as the system does, so that the temporary file goes
    // into the directory of the file itself and the links stay links.
    std::string current = path;
    for (int hops = 0;; ++hops) {
        if (const int descriptor = descriptor_path_number(current); descriptor >= 0) {
            return descriptor_target(path, descriptor);
        }
        struct stat link {};
        if (lstat(current.c_str(), &link) != 0) {
            if (errno != ENOENT) fail(path, errno);
            OutputTarget target;  // nothing there yet: it is created
            target.path = current;
            return target;
        }
        if (!S_ISLNK(link.st_mode)) {
            if (S_ISDIR(link.st_mode)) fail(path, EISDIR);
            if (written_in_place(link.st_mode)) return in_place(path, link.st_mode);
            OutputTarget target;
            target.path = current;
            target.exists = true;
            target.mode = link.st_mode;
            target.owner = link.st_uid;
            target.group = link.st_gid;
            return target;
        }
        // The system gives up after 40 links; so does this.
        if (hops == 40) fail(path, ELOOP);
        std::string next = link_text(current, path);
        // A relative link leads from the link's own directory.
        if (!next.starts_with('/') && current.find('/') != std::string::npos) {
            const std::string directory = directory_of(current);
            next = (directory == "/" ? directory : directory + "/") + next;
        }
        current = std::move(next);
    }
}

}  // namespace ppi
