// What the system's own device entries are (/dev/full, /dev/null, /dev/stdout
// and their kin), so that the suite can tell when one changed while it ran:
// the tests run as root, and a writer that renames over a device or a link
// would replace the machine's own. The global environment in
// system_paths_guard.cpp takes them before the tests and fails the run
// loudly if any of them changed after.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ppi::testing {

inline const std::vector<std::string>& guarded_system_paths() {
    static const std::vector<std::string> paths = {"/dev/full",  "/dev/null",   "/dev/zero", "/dev/stdin",
                                                   "/dev/stdout", "/dev/stderr", "/dev/fd"};
    return paths;
}

// One entry as lstat sees it: its type, and what it leads to (the device
// numbers of a device, the text of a link).
struct PathState {
    std::string path;
    std::string shape;
    bool operator==(const PathState&) const = default;
};

inline PathState state_of(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return {path, "missing"};
    char numbers[64];
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        std::snprintf(numbers, sizeof numbers, "%s device %u,%u", S_ISCHR(info.st_mode) ? "character" : "block",
                      major(info.st_rdev), minor(info.st_rdev));
        return {path, numbers};
    }
    if (S_ISLNK(info.st_mode)) {
        std::string target(4096, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return {path, "link to '" + target + "'"};
    }
    if (S_ISREG(info.st_mode)) return {path, "regular file"};
    if (S_ISDIR(info.st_mode)) return {path, "directory"};
    if (S_ISFIFO(info.st_mode)) return {path, "FIFO"};
    if (S_ISSOCK(info.st_mode)) return {path, "socket"};
    return {path, "something else"};
}

inline std::vector<PathState> states_of(const std::vector<std::string>& paths) {
    std::vector<PathState> states;
    for (const std::string& path : paths) states.push_back(state_of(path));
    return states;
}

// One line per entry that is no longer what it was.
inline std::vector<std::string> changes_since(const std::vector<PathState>& before) {
    std::vector<std::string> changes;
    for (const PathState& former : before) {
        const PathState now = state_of(former.path);
        if (now != former) changes.push_back(former.path + ": " + former.shape + " before, " + now.shape + " now");
    }
    return changes;
}

}  // namespace ppi::testing
