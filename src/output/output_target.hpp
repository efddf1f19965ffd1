// What an output path names, and so how it may be written: a file is replaced
// through a temporary file and a rename; a device, pipe or socket (and any
// /dev/fd or /proc/self/fd path) is written in place, since a rename would
// put a regular file where the device or pipe was.
#pragma once

#include <string>
#include <sys/types.h>

namespace ppi {

struct OutputTarget {
    enum class Kind {
        replace,   // a regular file, or nothing yet: temporary file, then rename
        in_place,  // a device, FIFO, socket or open descriptor: written directly
    };
    Kind kind = Kind::replace;
    // For `replace`, the path that is renamed over: the path itself, or the
    // file a chain of symbolic links leads to (the links stay). For
    // `in_place`, the path that is opened.
    std::string path;
    bool exists = false;     // `replace` only: whether a former file is there
    mode_t mode = 0;         // the former file's type and permission bits
    uid_t owner = 0;         // the former file's owner and group
    gid_t group = 0;
    bool is_socket = false;  // `in_place` only: reached by connecting, not by open()
    int descriptor = -1;     // `in_place` only: a /dev/fd/N or /proc/self/fd/N path names this open descriptor
};

// The output name that means standard output.
inline constexpr const char* kStandardOutputName = "-";

// Follows symbolic links (each relative to the link's own directory) to what
// the path finally names. A link that leads nowhere is followed through: the
// file it names is created. Throws OutputError "cannot write 'PATH': reason"
// for a directory, a loop of links, or a path that cannot be looked at.
OutputTarget resolve_output_target(const std::string& path);

// The directory that holds the path's entry: "." for a bare name.
std::string directory_of(const std::string& path);

// Whether the path names an open descriptor of this process by its
// /dev/fd/N or /proc/self/fd/N name, such as /dev/stdout or a shell's >(...);
// N, or -1.
int descriptor_path_number(const std::string& path);

}  // namespace ppi
