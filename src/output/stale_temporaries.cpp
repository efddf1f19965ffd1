#include "output/stale_temporaries.hpp"

#include <cctype>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/temporary_files.hpp"

namespace ppi {

namespace {

bool temporary_name(std::string_view name) {
    const std::string_view prefix = kTemporaryPrefix;
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Whether the entry is a file left behind, judged on what `fd` has open.
bool left_behind(int fd, const struct stat& info, std::chrono::seconds min_age) {
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) return false;
    if (std::time(nullptr) - info.st_ctim.tv_sec < min_age.count()) return false;
    // A live run holds its lock; the lock taken here goes with the descriptor.
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

int remove_stale_temporaries(const std::string& directory, std::chrono::seconds min_age) {
    const int directory_fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd < 0) return 0;
    DIR* entries = fdopendir(directory_fd);
    if (entries == nullptr) {
        close(directory_fd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(entries)) {
        if (!temporary_name(entry->d_name)) continue;
        // O_NOFOLLOW: a link by that name is never followed; O_NONBLOCK: a
        // FIFO by that name does not wait for a writer.
        const int fd = openat(directory_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        struct stat named {};
        // The name must still lead to the file judged when it is removed.
        if (fstat(fd, &info) == 0 && left_behind(fd, info, min_age) &&
            fstatat(directory_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
            named.st_ino == info.st_ino && unlinkat(directory_fd, entry->d_name, 0) == 0) {
            ++removed;
        }
        close(fd);
    }
    closedir(entries);
    return removed;
}

}  // namespace ppi
