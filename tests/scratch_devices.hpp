// Stand-ins for the system's /dev/null and /dev/full, made in a test's own
// scratch directory: a test hands the program these, never the system's
// entries, which a broken writer would replace (the suite runs as root).
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace ppi::testing {

// The numbers of the memory devices on Linux (major 1).
constexpr unsigned kNullDeviceMinor = 3;  // /dev/null: takes everything
constexpr unsigned kZeroDeviceMinor = 5;  // /dev/zero: reads give zero bytes without end
constexpr unsigned kFullDeviceMinor = 7;  // /dev/full: every write fails with ENOSPC

// Makes a character device with those numbers at `path`; the reason when it
// cannot (mknod needs root, and not every container allows it), for
// GTEST_SKIP.
inline std::optional<std::string> make_memory_device(const std::filesystem::path& path, unsigned minor) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
        return std::string("cannot make device nodes here (mknod: ") + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

}  // namespace ppi::testing
